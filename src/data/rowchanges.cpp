/*
 * Collects row ids through SQLite's update hook and detects other connections' commits by
 * comparing data_version with the value taken at restart. Closing the connection ends the watch,
 * and changedElsewhere then answers true until a restart finds an open handle.
 */
#include "rowchanges.h"
#include "connection.h"
#include "sqlitestatement.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

// Moves on whenever another connection commits to the file.
qint64 dataVersion(sqlite3 *db)
{
    return sqliteNumber(db, "PRAGMA data_version", -1);
}

} // namespace

RowChanges::RowChanges(Connection *connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    connect(connection, &Connection::aboutToClose, this, [this] { stopWatching(); });
}

RowChanges::~RowChanges()
{
    stopWatching();
}

void RowChanges::stopWatching()
{
    if (m_watching && m_connection->handle())
        sqlite3_update_hook(m_connection->handle(), nullptr, nullptr);
    m_watching = false;
}

void RowChanges::restart(const QString &table)
{
    const std::lock_guard lock(m_guard);
    m_table = table.toUtf8();
    m_rows.clear();
    m_watching = m_connection->handle() != nullptr;
    if (m_watching)
        sqlite3_update_hook(m_connection->handle(), &RowChanges::rowWritten, this);
    m_dataVersion = dataVersion(m_connection->handle());
}

void RowChanges::rowWritten(void *self, int, const char *, const char *table, long long rowId)
{
    auto *changes = static_cast<RowChanges *>(self);
    const std::lock_guard lock(changes->m_guard);
    // The hook fires for the connection's other tables too, and SQLite table names ignore ASCII
    // case. It runs before the commit, so a write later rolled back leaves its id here.
    if (sqlite3_stricmp(table, changes->m_table.constData()) == 0)
        changes->m_rows.push_back(rowId);
}

std::vector<qint64> RowChanges::changedRows() const
{
    std::vector<qint64> rows;
    {
        const std::lock_guard lock(m_guard);
        rows = m_rows;
    }
    // unique drops only adjacent duplicates, hence the sort: 7, 3, 7 becomes 3, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool RowChanges::changedElsewhere()
{
    // When the version could not be read (-1), the answer is true, since a change cannot be ruled
    // out.
    return !m_watching || m_dataVersion < 0 || dataVersion(m_connection->handle()) != m_dataVersion;
}
