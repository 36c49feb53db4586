#pragma once
// The SQL helpers of the data set, shared by its reading and writing halves.
#include "dataset.h"
#include "connection.h"
#include "rowstore.h"

#include <sqlite3.h>

// An identifier in double quotes, its own quotes doubled.
inline QString quoted(const QString &identifier)
{
    QString name = identifier;
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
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
    sqlite3_stmt *get() const { return m_stmt; }
    sqlite3 *db() const { return m_owner.m_connection->handle(); }

private:
    const DataSet &m_owner;
    sqlite3_stmt *m_stmt = nullptr;
};

