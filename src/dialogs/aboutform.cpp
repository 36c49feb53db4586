/*
 * Sets the object name and title of an otherwise empty dialog.
 */
#include "aboutform.h"

TAboutForm::TAboutForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("О программе.."));
}
