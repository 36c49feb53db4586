/*
 * Builds one UPDATE or one SELECT whose WHERE clause finds the row by id and compares its columns,
 * so restoreColumns() checks and writes in a single statement, with no gap for another program to
 * write in. Names are quoted into the SQL while values are bound, so the lists must agree in count
 * and order.
 */
#include "columnsrestore.h"
#include "sqlitestatement.h"
#include "sqlname.h"

#include <sqlite3.h>

namespace {

void bindValue(SqliteStatement &statement, int place, const RowStore::Value &value)
{
    if (value)
        statement.bindUtf8(place, *value);
    else
        statement.bindNull(place);
}

} // namespace

bool restoreColumns(sqlite3 *db, const QString &table, const QString &rowIdName, qint64 rowId, const QStringList &names,
                    const std::vector<RowStore::Value> &expected, const std::vector<RowStore::Value> &values,
                    bool whatever)
{
    QStringList assignments, conditions;
    for (const QString &name : names) {
        assignments << quoted(name) + QStringLiteral("=?");
        // IS matches NULL with NULL, where = would not, so a column that held no value still
        // compares equal.
        conditions << quoted(name) + QStringLiteral(" IS ?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                      .arg(quoted(table), assignments.join(QLatin1Char(',')), quoted(rowIdName));
    if (!whatever && !conditions.isEmpty())
        sql += QStringLiteral(" AND ") + conditions.join(QStringLiteral(" AND "));
    SqliteStatement update(db, sql.toUtf8());
    // Places follow the order of the question marks: with two columns, the new values take 1 and
    // 2, the row id 3 and the expected values 4 and 5.
    int place = 1;
    for (const RowStore::Value &value : values)
        bindValue(update, place++, value);
    update.bind(place++, rowId);
    if (!whatever)
        for (const RowStore::Value &value : expected)
            bindValue(update, place++, value);
    update.run();
    // SQLite counts the rows that WHERE matched, so putting back equal values still returns true.
    return sqlite3_changes(db) > 0;
}

bool rowStillHolds(sqlite3 *db, const QString &table, const QString &rowIdName, qint64 rowId, const QStringList &names,
                   const std::vector<RowStore::Value> &values)
{
    QStringList conditions;
    for (const QString &name : names)
        conditions << quoted(name) + QStringLiteral(" IS ?");
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2=?").arg(quoted(table), quoted(rowIdName));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" AND ") + conditions.join(QStringLiteral(" AND "));
    SqliteStatement select(db, sql.toUtf8());
    select.bind(1, rowId);
    int place = 2;
    for (const RowStore::Value &value : values)
        bindValue(select, place++, value);
    return select.step();
}
