#pragma once
#include "base/apperror.h"

#include <QString>

struct sqlite3;

// How a database file is opened.
struct SqliteOpening {
    bool writable = false;
    // How long a statement waits for another program's lock; 0: the caller
    // waits its own way (a busy handler).
    int busyTimeoutMs = 0;
    // One connection used from several threads (serialized), rather than
    // one thread's own.
    bool sharedAcrossThreads = false;
    // The schema is read at once, so a damaged or foreign file fails here
    // rather than at the first query; a caller that waits for locks its own
    // way reads it itself, after setting up that wait.
    bool readSchemaNow = true;
};

// SQLite could not open the file; the message is the reason alone, in the
// user's words («файл повреждён»), for the caller's own sentence.
class SqliteOpenFailure : public AppError {
public:
    using AppError::AppError;
};

// The one way the program opens an SQLite file: never creating it, by the
// name the file system knows it by, with double-quoted names read only as
// names. Throws SqliteOpenFailure and leaves nothing open when it cannot.
// The caller closes it with sqlite3_close_v2, or holds it in SqliteFile.
sqlite3 *openSqliteDatabase(const QString &path, const SqliteOpening &how);

// A connection of its holder's own, closed with it.
class SqliteFile {
public:
    SqliteFile(const QString &path, const SqliteOpening &how) : m_db(openSqliteDatabase(path, how)) {}
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db;
};
