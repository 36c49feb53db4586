/*
 * Decides whether the arguments ask for words on the terminal, and makes those words. The caller
 * asks asksForTerminalAnswer() first, since terminalAnswer() gives the help for any arguments
 * without a version option. The help is translated when called, so the translations must be
 * installed before it.
 */
#include "commandline.h"

#include <QCoreApplication>

namespace {

QString help()
{
    return QCoreApplication::translate("CommandLine",
                                       "Использование: Nomirad [-iconic] [файл]\n"
                                       "Справочник контактов в области уведомлений.\n"
                                       "\n"
                                       "  файл         открыть эту базу контактов (SQLite или файл Access)\n"
                                       "  -iconic      запуститься со свёрнутым окном\n"
                                       "  --help, -h   показать эту справку\n"
                                       "  --version    показать версию\n");
}

} // namespace

namespace {

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("-v");
}

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

} // namespace

bool asksForTerminalAnswer(const QStringList &arguments)
{
    // The first argument is the program's own name; after "--" come files.
    for (const QString &argument : arguments.mid(1)) {
        // After "--" an argument is a file even if it looks like an option: for -- --help the
        // answer is false.
        if (argument == QLatin1String("--"))
            return false;
        if (isVersion(argument) || isHelp(argument))
            return true;
    }
    return false;
}

QString terminalAnswer(const QStringList &arguments)
{
    // The version wins over the help wherever it stands: --help --version prints the version.
    for (const QString &argument : arguments.mid(1))
        if (isVersion(argument))
            return QStringLiteral("Nomirad %1\n").arg(QStringLiteral(NOMIRAD_VERSION));
    return help();
}
