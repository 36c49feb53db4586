/*
 * Wraps a prepared SQLite statement from compiling to finalizing. Values are bound to places
 * counted from 1, step() moves to a row, and the readers take its columns, counted from 0. A
 * statement that has been stepped must be reset before values are bound again. Failures in
 * preparing and stepping go through fail(), to the caller's handler or else to an AppError, while
 * sqliteNumber answers a failure with its fallback.
 */
#include "sqlitestatement.h"
#include "base/apperror.h"
#include "sqlitefailure.h"

#include <sqlite3.h>

void throwSqliteFailure(sqlite3 *db)
{
    throw AppError(sqliteFailureMessage(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                                        QString::fromUtf8(sqlite3_errmsg(db))));
}

SqliteStatement::SqliteStatement(sqlite3 *db, QByteArrayView sql, SqliteFailure failure)
    : m_db(db), m_failure(std::move(failure))
{
    // When this fails SQLite leaves the statement null, so throwing from the constructor, which
    // skips the destructor, leaks nothing.
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

// The source is left with a null statement, which its destructor finalizes harmlessly.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_statement(std::exchange(other.m_statement, nullptr)), m_failure(std::move(other.m_failure))
{
}

void SqliteStatement::fail() const
{
    if (m_failure)
        m_failure(m_db);
    // Reached also when a handler returns instead of throwing, so fail() never returns.
    throwSqliteFailure(m_db);
}

void SqliteStatement::bind(int place, qint64 value)
{
    sqlite3_bind_int64(m_statement, place, value);
}

void SqliteStatement::bind(int place, const QString &text)
{
    if (text.isNull())
        bindNull(place);
    else
        bindUtf8(place, text.toUtf8());
}

void SqliteStatement::bindUtf8(int place, QByteArrayView text)
{
    // A null pointer would bind NULL, so an empty view passes "" with length 0. SQLite copies the
    // bytes at once, as bind() hands over a temporary.
    sqlite3_bind_text(m_statement, place, text.data() ? text.data() : "", int(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindBlob(int place, QByteArrayView bytes)
{
    sqlite3_bind_blob(m_statement, place, bytes.data() ? bytes.data() : "", int(bytes.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindBlobHeld(int place, QByteArrayView bytes)
{
    sqlite3_bind_blob(m_statement, place, bytes.data() ? bytes.data() : "", int(bytes.size()), SQLITE_STATIC);
}

void SqliteStatement::bindNull(int place)
{
    sqlite3_bind_null(m_statement, place);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void SqliteStatement::run()
{
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    // NULL comes back as no text at all, an empty value as empty text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its size.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)) : QString();
}

QByteArray SqliteStatement::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

qint64 sqliteNumber(sqlite3 *db, const char *sql, qint64 otherwise)
{
    sqlite3_stmt *statement = nullptr;
    qint64 number = otherwise;
    // A row holding NULL gives 0, not `otherwise`.
    if (db && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        number = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return number;
}

void sqliteExecute(sqlite3 *db, const char *sql, const SqliteFailure &failure)
{
    // Stops at the first statement that fails; those before it stay done unless a transaction
    // around them is rolled back.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    if (failure)
        failure(db);
    throwSqliteFailure(db);
}
