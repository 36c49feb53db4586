/*
 * Turns an SQLite result code, the system error behind it and SQLite's message into one text for
 * the user. Locks, a moved file and the file-size limit are sorted out first, because they need
 * the extended code or the system error; the other cases go by the primary code in describe().
 * SQLite's own message is added in brackets only when it reads in the interface language.
 */
#include "sqlitefailure.h"

#include "base/systemreason.h"

#include <QCoreApplication>
#include <cerrno>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// A write failed for the file-size limit: SQLite may have passed on the
// system's EFBIG, or a write of its own since (rolling back) may have
// taken its place, so a limit in force counts too.
bool fileSizeLimited(int systemErrno)
{
    // If the limit cannot be read, it counts as absent and EFBIG alone decides.
    rlimit limit{};
    return systemErrno == EFBIG || (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY);
}

// Takes the primary code, without the extended bits, or the cases below would not match.
QString describe(int code, const QString &detail)
{
    QString what;
    switch (code) {
    case SQLITE_FULL:
        what = QCoreApplication::translate(
            "Database", "На диске не хватает места для базы контактов. Освободите место и сохраните ещё раз.");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        what = QCoreApplication::translate(
            "Database", "Файл базы контактов нельзя изменить (он или его папка только для чтения). Изменения не "
                        "сохранены.");
        break;
    case SQLITE_MISMATCH:
        what = QCoreApplication::translate(
            "Database", "Значение не подходит к типу поля в базе контактов. Исправьте его или отмените правку.");
        break;
    case SQLITE_CONSTRAINT:
        what = QCoreApplication::translate(
            "Database", "Значение нарушает правило таблицы контактов (например, такой номер уже есть). "
                        "Исправьте его или отмените правку.");
        break;
    case SQLITE_TOOBIG:
        what = QCoreApplication::translate(
            "Database", "Значение слишком велико для базы контактов. Сократите его или отмените правку.");
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        what = QCoreApplication::translate(
            "Database", "Не удаётся прочитать или записать файл базы контактов. Проверьте, доступен ли он, "
                        "и попробуйте ещё раз.");
        break;
    case SQLITE_ERROR:
        // SQLITE_ERROR covers many failures, so the message has to tell them apart. "no such
        // column: x" and "table t has no column named x" both mean that the table has changed;
        // SQLite does not translate these texts.
        if (detail.startsWith(QLatin1String("no such")) || detail.contains(QLatin1String("has no column"))) {
            what = QCoreApplication::translate(
                "Database", "Другая программа изменила таблицу контактов: в ней нет таблицы или поля, с которыми "
                            "работает Nomirad. Перезапустите Nomirad.");
            break;
        }
        // Any other SQL error gets the general sentence.
        [[fallthrough]];
    default:
        what = QCoreApplication::translate("Database", "Ошибка базы контактов.");
        break;
    }
    // SQLite's own words follow where the user reads them; in Russian only
    // when they are Russian (a rule's name), else they go to the log.
    if (detail.isEmpty() || !readsInInterfaceLanguage(detail))
        return what;
    // Both texts go in with one arg() call, so a "%1" or "%2" inside SQLite's message is not taken
    // for a place to fill.
    return QStringLiteral("%1 (%2)").arg(what, detail);
}

} // namespace

QString databaseBusyMessage()
{
    return QCoreApplication::translate("Database",
                                       "База контактов занята другой программой. Попробуйте ещё раз через минуту.");
}

QString sqliteFailureMessage(int extendedCode, int systemErrno, const QString &detail)
{
    // The low byte of an extended code is the primary one: SQLITE_IOERR_WRITE, 778, gives 10,
    // which is SQLITE_IOERR.
    const int code = extendedCode & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return databaseBusyMessage();
    // Compared in full and before describe(), since its low byte is SQLITE_READONLY and the user
    // would be told about a read-only file instead.
    if (extendedCode == SQLITE_READONLY_DBMOVED)
        return QCoreApplication::translate(
            "Database", "Файл базы контактов удалён или заменён другим, пока был открыт здесь. Изменения не "
                        "сохранены.");
    // Under such a limit the disk may have room and the file may be reachable, so the advice
    // describe() gives for these two codes would mislead.
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && fileSizeLimited(systemErrno))
        return QCoreApplication::translate(
            "Database", "Файл базы контактов достиг предела размера файлов, заданного для этой программы "
                        "(ulimit -f). Изменения не сохранены, набранное осталось в окне: сократите значение "
                        "или запустите Nomirad без этого предела.");
    return describe(code, detail);
}
