#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The style the program draws with: the one the user asked for (the
// toolkit's -style option, or QT_STYLE_OVERRIDE), else Fusion, which the
// forms' pixel sizes are laid out for.
QString chosenStyleName(const QStringList &arguments, const QByteArray &styleOverride);
