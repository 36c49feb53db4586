/*
 * Holds the lock for one write, or the snapshot for one long read, for as long as an object lives.
 * A write takes its lock in the constructor, and commit() must be called before the object dies or
 * the destructor rolls the work back. One clock, started before BEGIN, bounds the waits of both
 * BEGIN and COMMIT.
 */
#include "sqlitetransaction.h"

#include <sqlite3.h>

SqliteTransaction::SqliteTransaction(sqlite3 *db, SqliteFailure failure, int waitMs)
    : m_db(db), m_failure(std::move(failure)), m_waitMs(waitMs)
{
    if (m_waitMs > 0) {
        m_deadline.start();
        sqlite3_busy_handler(m_db, &SqliteTransaction::waitForLock, this);
    }
    try {
        sqliteExecute(m_db, "BEGIN IMMEDIATE", m_failure);
    } catch (...) {
        // No destructor runs: the handler must not outlive this object.
        if (m_waitMs > 0)
            sqlite3_busy_timeout(m_db, m_waitMs);
        throw;
    }
    m_open = true;
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (m_waitMs > 0)
        sqlite3_busy_timeout(m_db, m_waitMs); // back to the connection's own wait
}

void SqliteTransaction::commit()
{
    // If this throws, m_open stays true and the destructor still rolls back.
    sqliteExecute(m_db, "COMMIT", m_failure);
    m_open = false;
}

int SqliteTransaction::waitForLock(void *self, int)
{
    auto *t = static_cast<SqliteTransaction *>(self);
    // The clock also runs during the work between: with 3000 ms, a COMMIT that meets a lock 2000
    // ms after the start waits about 1000 more.
    if (t->m_deadline.elapsed() >= t->m_waitMs)
        return 0; // give up: the caller reports the lock
    sqlite3_sleep(5);
    return 1;
}

SqliteReadSnapshot::SqliteReadSnapshot(sqlite3 *db, const SqliteFailure &failure) : m_db(db)
{
    sqliteExecute(m_db, "BEGIN", failure);
}

SqliteReadSnapshot::~SqliteReadSnapshot()
{
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}
