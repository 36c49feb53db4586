#pragma once
#include <QString>

// An identifier in double quotes, its own quotes doubled.
inline QString quoted(const QString &identifier)
{
    QString name = identifier;
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
