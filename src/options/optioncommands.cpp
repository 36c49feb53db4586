/*
 * Carries the user's edits from the dialog or the tray into the option, language and sort objects,
 * which store and announce them. The dialog's buttons are wired here through the error boundary's
 * wrapper. Nothing is undone when a later write fails.
 */
#include "optioncommands.h"
#include "desktop/errorboundary.h"
#include "languagechoice.h"
#include "options.h"
#include "optionsdialog.h"
#include "sortchoice.h"

#include <QCheckBox>

OptionCommands::OptionCommands(Options &options, LanguageChoice &language, SortChoice &sort, OptionsDialog *dialog,
                               QObject *parent)
    : QObject(parent), m_options(options), m_language(language), m_sort(sort), m_dialog(dialog)
{
    connect(dialog, &OptionsDialog::okClicked, this, ErrorBoundary::guarded([this] { ok(); }));
    connect(dialog, &OptionsDialog::cancelClicked, this, ErrorBoundary::guarded([this] { cancel(); }));
}

void OptionCommands::ok()
{
    // OK stores all nine, changed or not, so the autostart entry is
    // written afresh every time.
    for (Option option : AllOptions)
        m_options.set(option, m_dialog->box(option)->isChecked());
    // Each of these calls can throw, so accept() is reached, and the dialog closed, only after all
    // the writes have succeeded.
    m_language.choose(m_dialog->pickedLanguage());
    m_sort.choose(m_dialog->pickedOrder());
    m_dialog->accept();
}

void OptionCommands::cancel()
{
    // The dialog object lives on between showings, so the abandoned edits are overwritten with the
    // values in force before it closes.
    m_dialog->showOptions(m_options, m_language, m_sort);
    m_dialog->done(QDialog::Rejected);
}

void OptionCommands::toggleFromTray(Option option)
{
    m_options.set(option, !m_options[option]);
    if (option == Option::closetray)
        emit minimizeToTrayTaken(m_dialog->box(Option::minimizetray)->isChecked());
}
