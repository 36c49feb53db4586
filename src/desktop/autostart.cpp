/*
 * Makes the program start with the desktop session by writing an entry to the user's autostart
 * folder, and stops that by deleting it. Both ways find the file through entryPath(), and both
 * throw an AppError with the reason in words when the system refuses. Paths are escaped before
 * they enter the entry: the program by the rules for a command line, the working folder by those
 * for a plain string.
 */
#include "autostart.h"
#include "base/apperror.h"
#include "base/systemreason.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QCoreApplication>

namespace Autostart {

namespace {

// A desktop-file string: backslash, blanks at the start and line breaks escaped.
QString desktopString(const QString &text)
{
    QString escaped;
    // Only a blank at the very start is escaped. Once \s stands there the result is no longer
    // empty, so two leading blanks become \s and a plain blank.
    for (QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u' ' && escaped.isEmpty())
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/Nomirad.desktop");
}

QString desktopExec(const QString &program)
{
    // An argument with a reserved character goes in double quotes, where ",
    // `, $ and \ take a backslash; % is doubled for the field codes. The
    // whole value is then a desktop-file string, where \ is doubled again.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString arg = program;
    bool quote = false;
    for (QChar c : arg)
        quote = quote || reserved.contains(c);
    // The percent sign alone calls for no quotes: /opt/50%/x becomes /opt/50%%/x.
    if (quote) {
        QString escaped;
        for (QChar c : arg) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                escaped += u'\\';
            escaped += c;
        }
        arg = u'"' + escaped + u'"';
    }
    arg.replace(QStringLiteral("%"), QStringLiteral("%%"));
    // Backslashes are doubled first, or those that the next two replacements add would be doubled
    // too. A program /opt/a$b is quoted as "/opt/a\$b" and ends up as "/opt/a\\$b".
    return arg.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
        .replace(QStringLiteral("\n"), QStringLiteral("\\n"))
        .replace(QStringLiteral("\t"), QStringLiteral("\\t"));
}

void enable(const QString &directory, const QString &workingDirectory)
{
    const QString path = entryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString program = QDir(directory).filePath(QStringLiteral("Nomirad"));
    // Writes to a temporary file that takes the entry's place only on commit, so a failed write
    // leaves an earlier entry whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The three values go in through one arg() call: with chained calls, a %2 or %3 inside a
        // path would be taken for a place to fill.
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Nomirad\n"
                                             "Comment=Personal contacts directory\n"
                                             "Exec=%1 %2\n"
                                             "Path=%3\n"
                                             "Icon=nomirad\n"
                                             "Terminal=false\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(desktopExec(program), StartedWithSession, desktopString(workingDirectory));
        file.write(entry.toUtf8());
        // Also fails when an earlier write did, so the result of write() need not be checked. A
        // failed open and a failed commit both go on to the throw below.
        if (file.commit())
            return;
    }
    throw AppError(QCoreApplication::translate("Desktop", "Не удаётся записать файл автозапуска %1: %2.")
                       .arg(QDir::toNativeSeparators(path), systemReasonInWords(file.errorString())));
}

void disable()
{
    const QString path = entryPath();
    QFile file(path);
    // No entry means autostart is already off, which counts as success.
    if (file.exists() && !file.remove())
        throw AppError(QCoreApplication::translate("Desktop", "Не удаётся удалить файл автозапуска %1: %2.")
                           .arg(QDir::toNativeSeparators(path), systemReasonInWords(file.errorString())));
}

} // namespace Autostart
