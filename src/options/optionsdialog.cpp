#include "optionsdialog.h"
#include "languagechoice.h"
#include "options.h"
#include "ui_optionsdialog.h"

#include <QCheckBox>

OptionsDialog::OptionsDialog(QWidget *parent) : FixedDialog(parent), m_ui(std::make_unique<Ui::OptionsDialog>())
{
    m_ui->setupUi(this);
    fixLayout();
    m_ui->autoRunBox->setText(autostartCaption());
    for (const Language &language : Languages)
        m_ui->languageList->addItem(QString::fromUtf8(language.ownName), QLatin1String(language.code));
    connect(m_ui->okButton, &QPushButton::clicked, this, &OptionsDialog::okClicked);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &OptionsDialog::cancelClicked);
}

OptionsDialog::~OptionsDialog() = default;

QCheckBox *OptionsDialog::box(Option option) const
{
    return findChild<QCheckBox *>(QLatin1String(describe(option).boxName));
}

void OptionsDialog::showOptions(const Options &options, const LanguageChoice &language)
{
    for (Option option : AllOptions)
        box(option)->setChecked(options[option]);
    showLanguage(language.chosen());
}

void OptionsDialog::showLanguage(const QString &code)
{
    m_ui->languageList->setCurrentIndex(m_ui->languageList->findData(code));
}

void OptionsDialog::observe(const Options &options, const LanguageChoice &language)
{
    connect(&options, &Options::changed, this, [this](Option option, bool on) { box(option)->setChecked(on); });
    connect(&language, &LanguageChoice::changed, this, &OptionsDialog::showLanguage);
}

QString OptionsDialog::pickedLanguage() const
{
    return m_ui->languageList->currentData().toString();
}
