#include "optionsdialog.h"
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

void OptionsDialog::showOptions(const Options &options)
{
    for (Option option : AllOptions)
        box(option)->setChecked(options[option]);
}

void OptionsDialog::observe(const Options &options)
{
    connect(&options, &Options::changed, this, [this](Option option, bool on) { box(option)->setChecked(on); });
}
