#pragma once
// The SQL helpers of the data set, shared by its reading and writing halves.
#include "dataset.h"
#include "connection.h"
#include "dataerror.h"
#include "rowstore.h"
#include "sqlitestatement.h"
#include "sqlitetransaction.h"
#include "sqlname.h"

#include <QScopeGuard>
#include <sqlite3.h>

// A statement failed because the table's columns are not the ones bound:
// another program changed the table while it was open here.
class DataSet::StaleColumns : public DataError {
public:
    using DataError::DataError;
};

template <typename Work>
auto DataSet::withColumnsAsTheyStand(Work work) -> decltype(work())
{
    try {
        return work();
    } catch (const StaleColumns &) {
        if (!rebindColumns())
            throw;
    }
    return work();
}

// A statement on the data set's file: its failures are the data set's.
class DataSet::Statement : public SqliteStatement {
public:
    Statement(const DataSet &owner, const QString &sql)
        : SqliteStatement(owner.m_connection->handle(), sql.toUtf8(), [&owner](sqlite3 *) { owner.failSql(); })
    {
    }

    using SqliteStatement::bind;
    void bind(int index, const RowStore::Value &value)
    {
        if (value)
            bindUtf8(index, *value);
        else
            bindNull(index);
    }
    // The values of the current result row, `count` columns from `first`,
    // as UTF-8 text (a null pointer for NULL), valid until the next step.
    std::vector<std::pair<const char *, int>> values(int first, int count) const
    {
        std::vector<std::pair<const char *, int>> row(static_cast<size_t>(count), {nullptr, 0});
        const int columns = std::min(first + count, columnCount());
        for (int c = first; c < columns; ++c) {
            if (isNull(c))
                continue;
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(handle(), c));
            row[size_t(c - first)] = {text ? text : "", text ? sqlite3_column_bytes(handle(), c) : 0};
        }
        return row;
    }
    // A statement kept for reuse must let go of its read lock after each use.
    [[nodiscard]] auto resetWhenDone()
    {
        return qScopeGuard([this] { reset(); });
    }
    sqlite3_stmt *get() const { return handle(); }
};

// One write to the data set's file, all or nothing: everything is read back
// before the commit, and what the user is told is what the commit did. All
// waits for another program's lock together end at one deadline, the
// connection's busy timeout from the start.
class DataSet::Transaction : public SqliteTransaction {
public:
    Transaction(const DataSet &owner, int busyTimeoutMs)
        : SqliteTransaction(
            owner.m_connection->handle(), [&owner](sqlite3 *) { owner.failSql(); }, busyTimeoutMs)
    {
    }
};
