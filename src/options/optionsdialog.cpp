/*
 * Shows the options, language and contact order in the form's widgets and reads the picks back,
 * storing nothing itself. The constructor fills the lists and disables what the session cannot do;
 * showOptions() then copies in the values in force, and observe() keeps the widgets following
 * later changes. Button clicks leave as signals for others to act on.
 */
#include "optionsdialog.h"
#include "languagechoice.h"
#include "optionavailability.h"
#include "options.h"
#include "ui_optionsdialog.h"
#include "desktop/pictures.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

OptionsDialog::OptionsDialog(QWidget *parent) : FixedDialog(parent), m_ui(std::make_unique<Ui::OptionsDialog>())
{
    m_ui->setupUi(this);
    fixLayout();
    m_ui->autoRunBox->setText(autostartCaption());
    // This has to follow setupUi(), which creates the boxes that box() looks up. A disabled box
    // still carries its option's value, so OK reads and stores that value like the others.
    for (Option option : AllOptions)
        if (const QString reason = unavailableReason(option); !reason.isEmpty()) {
            box(option)->setEnabled(false);
            box(option)->setToolTip(reason);
            box(option)->setAccessibleDescription(reason);
        }
    // The code travels as item data, so an item can be found by code even after its visible text
    // has changed.
    for (const Language &language : Languages)
        m_ui->languageList->addItem(QString::fromUtf8(language.ownName), QLatin1String(language.code));
    connect(m_ui->okButton, &QPushButton::clicked, this, &OptionsDialog::okClicked);
    m_ui->birthdayDaysBox->addItem(tr("только в тот же день"), 0);
    m_ui->birthdayDaysBox->addItem(tr("и за 1 день"), 1);
    m_ui->birthdayDaysBox->addItem(tr("и за 3 дня"), 3);
    m_ui->birthdayDaysBox->addItem(tr("и за 7 дней"), 7);
    // Index 1 is the entry for one day, the pick until showBirthdayDays() sets another.
    m_ui->birthdayDaysBox->setCurrentIndex(1);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &OptionsDialog::cancelClicked);
    m_ui->syncButton->setIcon(Pictures::icon(QStringLiteral("sync")));
    connect(m_ui->syncButton, &QToolButton::clicked, this, &OptionsDialog::syncClicked);
}

OptionsDialog::~OptionsDialog() = default;

QCheckBox *OptionsDialog::box(Option option) const
{
    // The lookup goes by object name at run time, so renaming a check box in the form means
    // changing its name in the option table as well.
    return findChild<QCheckBox *>(QLatin1String(describe(option).boxName));
}

void OptionsDialog::showOptions(const Options &options, const LanguageChoice &language, const SortChoice &sort)
{
    for (Option option : AllOptions)
        box(option)->setChecked(options[option]);
    // Set before showLanguage(), which needs it for the captions. Only the address is kept, so the
    // LanguageChoice must outlive its use by this dialog.
    m_language = &language;
    showLanguage(language.chosen());
    showOrder(sort.chosen());
}

QRadioButton *OptionsDialog::orderButton(ContactOrder order) const
{
    switch (order) {
    case ContactOrder::Alphabet:
        return m_ui->alphabeticalButton;
    case ContactOrder::Birthday:
        return m_ui->byDateButton;
    case ContactOrder::Position:
        break;
    }
    return m_ui->byPositionButton;
}

void OptionsDialog::showOrder(ContactOrder order)
{
    orderButton(order)->setChecked(true);
}

ContactOrder OptionsDialog::pickedOrder() const
{
    for (ContactOrder order : {ContactOrder::Alphabet, ContactOrder::Birthday})
        if (orderButton(order)->isChecked())
            return order;
    // Position is the answer when neither of the other two buttons is checked.
    return ContactOrder::Position;
}

void OptionsDialog::showLanguage(const QString &code)
{
    m_ui->languageList->setCurrentIndex(m_ui->languageList->findData(code));
    // All items are relabelled, not just the picked one, because a new choice can also take the
    // note off the previous one. Before the first showOptions() the plain names stay.
    if (m_language)
        for (const Language &language : Languages)
            m_ui->languageList->setItemText(m_ui->languageList->findData(QLatin1String(language.code)),
                                            m_language->caption(language));
}

void OptionsDialog::observe(const Options &options, const LanguageChoice &language, const SortChoice &sort)
{
    // Connecting copies no current values; the widgets change at the next announcement or
    // showOptions().
    connect(&sort, &SortChoice::changed, this, &OptionsDialog::showOrder);
    connect(&options, &Options::changed, this, [this](Option option, bool on) { box(option)->setChecked(on); });
    connect(&language, &LanguageChoice::changed, this, &OptionsDialog::showLanguage);
}

QString OptionsDialog::pickedLanguage() const
{
    return m_ui->languageList->currentData().toString();
}

void OptionsDialog::showBirthdayDays(int days)
{
    // Only 0, 1, 3 and 7 are in the list; for 5 findData() gives -1 and the current pick stays.
    if (const int at = m_ui->birthdayDaysBox->findData(days); at >= 0)
        m_ui->birthdayDaysBox->setCurrentIndex(at);
}

int OptionsDialog::pickedBirthdayDays() const
{
    return m_ui->birthdayDaysBox->currentData().toInt();
}
