#pragma once
#include "sqlitestatement.h"

#include <QElapsedTimer>

// One write to the file, all or nothing: BEGIN IMMEDIATE when made, ROLLBACK
// when it goes out of scope uncommitted. With `waitMs`, all waits for
// another program's lock, the start's and the commit's, end together at one
// deadline; without, the connection's own busy timeout holds.
class SqliteTransaction {
public:
    explicit SqliteTransaction(sqlite3 *db, SqliteFailure failure = {}, int waitMs = 0);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void commit();

private:
    static int waitForLock(void *self, int);

    sqlite3 *m_db;
    SqliteFailure m_failure;
    QElapsedTimer m_deadline;
    int m_waitMs;
    bool m_open = false;
};

// One snapshot of the file for a long read, and one lock taken rather than
// one a statement: BEGIN when made, ended when it goes out of scope.
class SqliteReadSnapshot {
public:
    explicit SqliteReadSnapshot(sqlite3 *db, const SqliteFailure &failure = {});
    ~SqliteReadSnapshot();
    SqliteReadSnapshot(const SqliteReadSnapshot &) = delete;
    SqliteReadSnapshot &operator=(const SqliteReadSnapshot &) = delete;

private:
    sqlite3 *m_db;
};
