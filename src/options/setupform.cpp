/*
 * Builds an otherwise empty dialog with an object name and title.
 */
#include "setupform.h"

TfmSetup::TfmSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(QStringLiteral("Настройки"));
}
