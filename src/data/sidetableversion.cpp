/*
 * Reads, writes and checks the layout number of a side table, kept as one row per table name in
 * NomiradSchema. Reading does not create that table; storing does. check() relies on stored() and
 * throws before the caller goes on to use a layout outside the known range.
 */
#include "sidetableversion.h"
#include "base/apperror.h"
#include "sqlitestatement.h"

#include <QCoreApplication>

namespace SideTableVersion {

namespace {

bool versionsKept(sqlite3 *db)
{
    return SqliteStatement(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='NomiradSchema'").step();
}

} // namespace

int stored(sqlite3 *db, const QString &table, int otherwise)
{
    // Asked first, because preparing a SELECT on a missing table fails and would throw instead of
    // giving the fallback.
    if (!versionsKept(db))
        return otherwise;
    SqliteStatement statement(db, "SELECT version FROM NomiradSchema WHERE name=?");
    statement.bind(1, table);
    return statement.step() ? int(statement.integer(0)) : otherwise;
}

void store(sqlite3 *db, const QString &table, int version)
{
    sqliteExecute(db, "CREATE TABLE IF NOT EXISTS NomiradSchema(name TEXT PRIMARY KEY, version INTEGER NOT NULL)");
    // The name is the primary key, so storing again replaces the earlier number instead of adding
    // a second row.
    SqliteStatement statement(db, "INSERT OR REPLACE INTO NomiradSchema(name,version) VALUES(?,?)");
    statement.bind(1, table);
    statement.bind(2, qint64(version));
    statement.run();
}

void check(sqlite3 *db, const QString &table, int known)
{
    // A table without a number counts as layout 1. If 2 is known, 1 and 2 pass, while 3 and 0
    // throw. An older layout is accepted as it is; nothing is converted here.
    const int version = stored(db, table, 1);
    if (version > known || version < 1)
        throw AppError(QCoreApplication::translate("Database",
                                                   "Таблица «%1» в этом файле записана другой версией Nomirad "
                                                   "(формат %2, эта версия знает формат %3): обновите Nomirad.")
                           .arg(table)
                           .arg(version)
                           .arg(known));
}

} // namespace SideTableVersion
