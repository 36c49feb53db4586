#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// What is done when SQLite fails: throws. Without one, AppError with the
// database's failure in the user's words (sqliteFailureMessage).
using SqliteFailure = std::function<void(sqlite3 *)>;
[[noreturn]] void throwSqliteFailure(sqlite3 *db);

// One prepared statement, finalized when it goes out of scope. Every file
// that talks to SQLite does so through this and SqliteTransaction.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, QByteArrayView sql, SqliteFailure failure = {});
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&) = delete;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int place, qint64 value);
    // A null QString binds NULL.
    void bind(int place, const QString &text);
    void bindUtf8(int place, QByteArrayView text);
    void bindBlob(int place, QByteArrayView bytes);
    // Not copied: `bytes` must stay as they are until the statement has run
    // (a card with a photo is then held once, not twice).
    void bindBlobHeld(int place, QByteArrayView bytes);
    void bindNull(int place);

    // True for a row, false when done; throws on a failure.
    bool step();
    // Steps to the end and resets, for statements that return no rows.
    void run();
    // Ready to run again, bindings kept; lets go of the read lock.
    void reset();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const; // null for NULL
    // The column's UTF-8 bytes where SQLite keeps them, valid until the
    // next step or reset: nothing is copied.
    QByteArrayView utf8(int column) const;
    QByteArray blob(int column) const;
    int columnCount() const;

    sqlite3_stmt *handle() const { return m_statement; }
    sqlite3 *db() const { return m_db; }
    [[noreturn]] void fail() const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    SqliteFailure m_failure;
};

// The first column of the first row as a number, or `otherwise` when
// there is no database or it cannot be read (for pragmas watched quietly).
qint64 sqliteNumber(sqlite3 *db, const char *sql, qint64 otherwise);

// Runs SQL without results (several statements may follow each other).
void sqliteExecute(sqlite3 *db, const char *sql, const SqliteFailure &failure = {});
