/*
 * Keeps pairs of contact row ids in a side table of the database itself. The first add() makes
 * that table, so until then pairs() is empty and reading writes nothing. A layout number is stored
 * with it and checked on construction when the table exists.
 */
#include "notduplicates.h"
#include "sidetableversion.h"
#include "sqlitestatement.h"
#include "sqlname.h"

#include <algorithm>

namespace {
// The SQL texts below spell this name out again, so they must change together.
const char *const Table = "NomiradNotDuplicates";
constexpr int Layout = 1;

bool exists(sqlite3 *db)
{
    return SqliteStatement(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='NomiradNotDuplicates'").step();
}
} // namespace

NotDuplicates::NotDuplicates(sqlite3 *db) : m_db(db)
{
    if (exists(db))
        SideTableVersion::check(db, QLatin1String(Table), Layout);
}

QSet<QPair<qint64, qint64>> NotDuplicates::pairs() const
{
    QSet<QPair<qint64, qint64>> found;
    if (!exists(m_db))
        return found;
    SqliteStatement statement(m_db, "SELECT a,b FROM NomiradNotDuplicates");
    while (statement.step())
        found.insert({statement.integer(0), statement.integer(1)});
    return found;
}

void NotDuplicates::add(const std::vector<qint64> &group, const QString &contactTable)
{
    if (!exists(m_db)) {
        // Without the trigger, a new contact given a deleted one's row id would inherit its pairs.
        sqliteExecute(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS NomiradNotDuplicates(a INTEGER NOT NULL, b "
                                           "INTEGER NOT NULL, PRIMARY KEY(a,b));"
                                           "CREATE TRIGGER IF NOT EXISTS NomiradNotDuplicatesGone AFTER DELETE ON %1 "
                                           "BEGIN DELETE FROM NomiradNotDuplicates WHERE a=old.rowid OR b=old.rowid; "
                                           "END")
                                .arg(quoted(contactTable))
                                .toUtf8()
                                .constData());
        SideTableVersion::store(m_db, QLatin1String(Table), Layout);
    }
    SqliteStatement insert(m_db, "INSERT OR IGNORE INTO NomiradNotDuplicates(a,b) VALUES(?,?)");
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j) {
            // Smaller id first gives each pair one form, so the primary key catches repeats and
            // lookups in pairs() must use that order: group 7, 3, 5 stores (3,7), (5,7), (3,5).
            insert.bind(1, std::min(group[i], group[j]));
            insert.bind(2, std::max(group[i], group[j]));
            insert.run();
        }
}
