/*
 * Sets the object name and title of an otherwise empty dialog.
 */
#include "addform.h"

TfmAdd::TfmAdd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAdd"));
    setWindowTitle(QStringLiteral("Добавить"));
}
