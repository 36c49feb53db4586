#include "addcontactdialog.h"

AddContactDialog::AddContactDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("addContactDialog"));
    setWindowTitle(QStringLiteral("Добавить"));
}
