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
    connect(m_ui->okButton, &QPushButton::clicked, this, &OptionsDialog::okClicked);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &OptionsDialog::cancelClicked);
}

OptionsDialog::~OptionsDialog() = default;

QCheckBox *OptionsDialog::box(Option option) const
{
    return findChild<QCheckBox *>(QLatin1String(describe(option).boxName));
}

namespace {
// The language list's items, in its order.
const QStringList Languages = {QStringLiteral("ru"), QStringLiteral("en")};
} // namespace

void OptionsDialog::showOptions(const Options &options, const LanguageChoice &language)
{
    for (Option option : AllOptions)
        box(option)->setChecked(options[option]);
    m_ui->languageList->setCurrentIndex(int(Languages.indexOf(language.chosen())));
}

void OptionsDialog::observe(const Options &options, const LanguageChoice &language)
{
    connect(&options, &Options::changed, this, [this](Option option, bool on) { box(option)->setChecked(on); });
    connect(&language, &LanguageChoice::changed, this,
            [this](const QString &chosen) { m_ui->languageList->setCurrentIndex(int(Languages.indexOf(chosen))); });
}

QString OptionsDialog::pickedLanguage() const
{
    return Languages.value(m_ui->languageList->currentIndex(), Languages.first());
}
