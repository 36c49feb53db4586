#include "optionsdialog.h"
#include "ui_optionsdialog.h"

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
    switch (option) {
    case Option::AutoRun:
        return m_ui->autoRunBox;
    case Option::logon:
        return m_ui->logonBox;
    case Option::minimizetray:
        return m_ui->minimizeToTrayBox;
    case Option::closetray:
        return m_ui->closeToTrayBox;
    case Option::startminimize:
        return m_ui->startMinimizedBox;
    case Option::hidetask:
        return m_ui->hideTaskbarButtonBox;
    case Option::topwindow:
        return m_ui->stayOnTopBox;
    case Option::saveposition:
        return m_ui->savePositionBox;
    case Option::stic:
        return m_ui->stickyEdgesBox;
    }
    return nullptr;
}

void OptionsDialog::showOptions(const OptionFlags &options)
{
    for (Option option : AllOptions)
        box(option)->setChecked(options[option]);
}
