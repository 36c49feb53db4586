/*
 * Asks for a contact's name and puts it in a field of the table it was given. The OK and cancel
 * buttons run confirm() and cancel() through the error boundary, and only confirm() writes. The
 * table is not deleted here, so it must outlive the dialog.
 */
#include "addcontactdialog.h"
#include "data/unopenedtable.h"
#include "desktop/errorboundary.h"
#include "ui_addcontactdialog.h"

#include <QMessageBox>

AddContactDialog::AddContactDialog(UnopenedTable *table, QWidget *parent)
    : FixedDialog(parent), m_ui(std::make_unique<Ui::AddContactDialog>()), m_table(table)
{
    m_ui->setupUi(this);
    fixLayout();
    connect(m_ui->okButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { confirm(); }));
    connect(m_ui->cancelButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { cancel(); }));
}

AddContactDialog::~AddContactDialog() = default;

void AddContactDialog::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    m_ui->okButton->setFocus(); // the first control that can take it
}

void AddContactDialog::confirm()
{
    if (m_ui->nameEdit->text().isEmpty()) {
        // A box of its own, centred on the screen, not the program's error box.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), tr("Введи имя"), QMessageBox::Ok);
        box.exec();
        // The dialog stays open for another try, with nothing written.
        return;
    }
    // The write comes before accept(), so if it throws, the dialog is not closed as accepted.
    m_table->setFieldText(QStringLiteral("NikName"), m_ui->nameEdit->text());
    accept();
}

void AddContactDialog::cancel()
{
    done(QDialog::Rejected);
}
