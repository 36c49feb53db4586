#include "optioncommands.h"
#include "desktop/errorboundary.h"
#include "optioneffects.h"
#include "optionsdialog.h"
#include "optionstore.h"

#include <QCheckBox>

OptionCommands::OptionCommands(OptionFlags &options, OptionsDialog *dialog, OptionEffects &effects, QObject *parent)
    : QObject(parent), m_options(options), m_dialog(dialog), m_effects(effects)
{
    connect(dialog, &OptionsDialog::okClicked, this, ErrorBoundary::guarded([this] { ok(); }));
    connect(dialog, &OptionsDialog::cancelClicked, this, ErrorBoundary::guarded([this] { cancel(); }));
}

void OptionCommands::takeOverDialog()
{
    m_dialog->showOptions(m_options);
    m_effects.applyTaskbarRule();
}

void OptionCommands::applyImmediateEffect(Option option)
{
    switch (option) {
    case Option::minimizetray:
        m_effects.setMinimizeToTray(m_dialog->box(Option::minimizetray)->isChecked());
        break;
    case Option::hidetask:
        m_effects.applyTaskbarRule();
        break;
    case Option::topwindow:
        m_effects.applyStayOnTop();
        break;
    default:
        break;
    }
}

void OptionCommands::ok()
{
    // OK stores all nine and rewrites the autostart entry every time,
    // changed or not.
    // An option's mark and flag change once what they stand for is written:
    // a refused write leaves them showing what is true.
    const bool autoRun = m_dialog->box(Option::AutoRun)->isChecked();
    setAutostartEntry(autoRun);
    m_effects.showCheckMark(Option::AutoRun, autoRun);
    m_options.AutoRun = autoRun; // the entry is what starts the program
    writeOption(Option::AutoRun, autoRun);
    for (Option option : AllOptions) {
        if (option == Option::AutoRun)
            continue;
        const bool on = m_dialog->box(option)->isChecked();
        writeOption(option, on);
        m_options[option] = on;
        m_effects.showCheckMark(option, on);
        applyImmediateEffect(option);
    }
    m_dialog->accept();
}

void OptionCommands::cancel()
{
    m_dialog->showOptions(m_options);
    m_dialog->done(QDialog::Rejected);
}

void OptionCommands::toggleFromTray(Option option)
{
    if (option == Option::AutoRun) {
        toggleAutostartFromTray();
        return;
    }
    QCheckBox *box = m_dialog->box(option);
    const bool on = !box->isChecked();
    writeOption(option, on); // refused: nothing changes
    box->setChecked(on);
    m_options[option] = on;
    if (option == Option::closetray) // takes the minimize box, as the minimize item does
        m_effects.setMinimizeToTray(m_dialog->box(Option::minimizetray)->isChecked());
    else
        applyImmediateEffect(option);
    m_effects.showCheckMark(option, !m_effects.checkMark(option));
}

void OptionCommands::toggleAutostartFromTray()
{
    const bool on = !m_effects.checkMark(Option::AutoRun);
    setAutostartEntry(on); // refused: nothing changes
    m_effects.showCheckMark(Option::AutoRun, on);
    QCheckBox *box = m_dialog->box(Option::AutoRun);
    box->setChecked(!box->isChecked());
    m_options.AutoRun = on;
    writeOption(Option::AutoRun, on);
}
