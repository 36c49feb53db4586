#pragma once
// The SQL helpers of the data set, shared by its reading and writing halves.
#include "dataset.h"
#include "connection.h"
#include "dataerror.h"
#include "rowstore.h"
#include "sqlname.h"

#include <QElapsedTimer>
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

// One prepared statement, finalized when it goes out of scope.
class DataSet::Statement {
public:
    Statement(const DataSet &owner, const QString &sql) : m_owner(owner)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db(), text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            owner.failSql();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const RowStore::Value &value)
    {
        if (value)
            sqlite3_bind_text(m_stmt, index, value->constData(), int(value->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(m_stmt, index);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    // Returns true for a row, false when done; throws on an error.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        m_owner.failSql();
    }
    // The values of the current result row, `count` columns from `first`,
    // as UTF-8 text (a null pointer for NULL), valid until the next step.
    std::vector<std::pair<const char *, int>> values(int first, int count) const
    {
        std::vector<std::pair<const char *, int>> row(static_cast<size_t>(count), {nullptr, 0});
        const int columns = std::min(first + count, sqlite3_column_count(m_stmt));
        for (int c = first; c < columns; ++c) {
            if (sqlite3_column_type(m_stmt, c) == SQLITE_NULL)
                continue;
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c));
            row[size_t(c - first)] = {text ? text : "", text ? sqlite3_column_bytes(m_stmt, c) : 0};
        }
        return row;
    }
    // A statement kept for reuse must let go of its read lock after each use.
    [[nodiscard]] auto resetWhenDone()
    {
        return qScopeGuard([stmt = m_stmt] { sqlite3_reset(stmt); });
    }
    sqlite3_stmt *get() const { return m_stmt; }
    sqlite3 *db() const { return m_owner.m_connection->handle(); }

private:
    const DataSet &m_owner;
    sqlite3_stmt *m_stmt = nullptr;
};

// One write to the file, all or nothing: the lock is taken at the start,
// everything is read back before the commit, and what the user is told is
// what the commit did. All waits for another program's lock together end
// at one deadline, the connection's busy timeout from the start.
class DataSet::Transaction {
public:
    Transaction(const DataSet &owner, int busyTimeoutMs) : m_owner(owner), m_db(owner.m_connection->handle())
    {
        m_deadline.start();
        m_limitMs = busyTimeoutMs;
        sqlite3_busy_handler(m_db, &Transaction::waitForLock, this);
        exec("BEGIN IMMEDIATE");
        m_open = true;
    }
    ~Transaction()
    {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(m_db, m_limitMs); // back to the connection's own wait
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        exec("COMMIT");
        m_open = false;
    }

private:
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            m_owner.failSql();
    }
    static int waitForLock(void *self, int)
    {
        auto *t = static_cast<Transaction *>(self);
        if (t->m_deadline.elapsed() >= t->m_limitMs)
            return 0; // give up: the caller reports the lock
        sqlite3_sleep(5);
        return 1;
    }
    const DataSet &m_owner;
    sqlite3 *m_db;
    QElapsedTimer m_deadline;
    int m_limitMs = 0;
    bool m_open = false;
};
