/*
 * Picks a style name from the arguments, then the environment's value, then the default.
 */
#include "stylechoice.h"

QString chosenStyleName(const QStringList &arguments, const QByteArray &styleOverride)
{
    // The command line wins over the environment, as in Qt itself.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        for (const QString &option : {QStringLiteral("-style"), QStringLiteral("--style")}) {
            // An option with no value after it, or an empty one, is passed over and the search
            // goes on; the first usable value wins.
            if (argument == option && i + 1 < arguments.size() && !arguments[i + 1].isEmpty())
                return arguments[i + 1];
            // "-style=Windows" gives "Windows": the 6 characters of the option and the equals sign
            // are cut off. A bare "-style=" does not count.
            if (argument.startsWith(option + QLatin1Char('=')) && argument.size() > option.size() + 1)
                return argument.mid(option.size() + 1);
        }
    }
    if (!styleOverride.trimmed().isEmpty())
        return QString::fromLocal8Bit(styleOverride.trimmed());
    return QStringLiteral("Fusion");
}
