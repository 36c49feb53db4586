/*
 * Opens an SQLite file with the flags asked for, sets the connection up and, if wanted, reads the
 * schema to prove that the file is a database. A failure at either point is put into words while
 * the connection still holds its error, then the connection is closed and SqliteOpenFailure
 * thrown. SqliteFile closes a connection that did open.
 */
#include "sqlitefile.h"
#include "base/systemreason.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>
#include <sqlite3.h>

namespace {

QString openFailureInWords(int extendedCode, int systemErrno)
{
    switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
        return QCoreApplication::translate("Database", "это не база SQLite, или файл повреждён");
    case SQLITE_CORRUPT:
        return QCoreApplication::translate("Database", "файл повреждён");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QCoreApplication::translate("Database", "файл занят другой программой");
    case SQLITE_PERM:
    case SQLITE_READONLY:
        // The permission text is used whatever the system error was, as these codes already name
        // the cause.
        return systemReasonInWords(QString::fromLocal8Bit(std::strerror(EACCES)));
    case SQLITE_NOMEM:
        return QCoreApplication::translate("Database", "не хватает памяти");
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // The system's reason is more exact when there is one; zero means SQLite recorded none.
        if (systemErrno != 0)
            return systemReasonInWords(QString::fromLocal8Bit(std::strerror(systemErrno)));
        return QCoreApplication::translate("Database", "файл не открывается");
    default:
        // The full extended code is shown, not just the low byte used for the choice above.
        return QCoreApplication::translate("Database", "ошибка SQLite (код %1)").arg(extendedCode);
    }
}

} // namespace

sqlite3 *openSqliteDatabase(const QString &path, const SqliteOpening &how)
{
    // SQLITE_OPEN_CREATE is left out, so a missing file is an error rather than a new empty
    // database.
    const int flags = (how.writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY)
                      | (how.sharedAcrossThreads ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
    sqlite3 *db = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails; it holds the details and
    // still has to be closed. It is null when there was no memory for it, and then the result code
    // is all there is.
    if (opened != SQLITE_OK) {
        const QString why =
            openFailureInWords(db ? sqlite3_extended_errcode(db) : opened, db ? sqlite3_system_errno(db) : 0);
        sqlite3_close_v2(db);
        throw SqliteOpenFailure(why);
    }
    // Set before the schema is read, so that read waits for a lock too.
    if (how.busyTimeoutMs > 0)
        sqlite3_busy_timeout(db, how.busyTimeoutMs);
    // A column named in double quotes must be a column: without this, SQLite
    // reads the name of one another program dropped as a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // sqlite3_open_v2 may succeed without reading the file, so a file that is no database shows
    // itself only at a first query like this one.
    if (how.readSchemaNow
        && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Worded before closing, as the codes are read from the connection.
        const QString why = openFailureInWords(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
        sqlite3_close_v2(db);
        throw SqliteOpenFailure(why);
    }
    return db;
}

SqliteFile::~SqliteFile()
{
    sqlite3_close_v2(m_db); // any statement left is finalized with it
}
