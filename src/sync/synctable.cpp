#include "synctable.h"
#include "base/apperror.h"
#include "data/sqlitefailure.h"

#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

QString textOf(sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

QByteArray bytesOf(sqlite3_stmt *statement, int column)
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
    return QByteArray(data, sqlite3_column_bytes(statement, column));
}

void bindText(sqlite3_stmt *statement, int place, const QString &text)
{
    if (text.isNull()) {
        sqlite3_bind_null(statement, place);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindBytes(sqlite3_stmt *statement, int place, const QByteArray &bytes)
{
    sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

SyncTable::SyncTable(sqlite3 *db) : m_db(db) {}
SyncTable::~SyncTable() = default;

bool SyncTable::existsIn(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name='NomiradSync'", -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

void SyncTable::create()
{
    const char *sql = "CREATE TABLE IF NOT EXISTS NomiradSync(ID INTEGER PRIMARY KEY, href TEXT NOT NULL UNIQUE, "
                      "etag TEXT, card BLOB NOT NULL, fields TEXT NOT NULL, theirEtag TEXT, theirCard BLOB);"
                      "CREATE TABLE IF NOT EXISTS NomiradSyncState(name TEXT PRIMARY KEY, value TEXT);";
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw AppError(sqliteFailureMessage(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
                                            QString::fromUtf8(sqlite3_errmsg(m_db))));
}

sqlite3_stmt *SyncTable::prepare(const char *sql) const
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw AppError(sqliteFailureMessage(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
                                            QString::fromUtf8(sqlite3_errmsg(m_db))));
    return statement;
}

namespace {
void finish(sqlite3 *db, sqlite3_stmt *statement)
{
    const int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE && step != SQLITE_ROW)
        throw AppError(sqliteFailureMessage(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                                            QString::fromUtf8(sqlite3_errmsg(db))));
}
} // namespace

QString SyncTable::state(const QString &name) const
{
    Statement statement(prepare("SELECT value FROM NomiradSyncState WHERE name=?"), sqlite3_finalize);
    bindText(statement.get(), 1, name);
    return sqlite3_step(statement.get()) == SQLITE_ROW ? textOf(statement.get(), 0) : QString();
}

void SyncTable::setState(const QString &name, const QString &value)
{
    sqlite3_stmt *statement = prepare("INSERT OR REPLACE INTO NomiradSyncState(name,value) VALUES(?,?)");
    bindText(statement, 1, name);
    bindText(statement, 2, value);
    finish(m_db, statement);
}

void SyncTable::forgetAll()
{
    finish(m_db, prepare("DELETE FROM NomiradSync"));
    finish(m_db, prepare("DELETE FROM NomiradSyncState"));
}

std::optional<SyncTable::Entry> SyncTable::one(const char *where, const std::function<void(sqlite3_stmt *)> &bind) const
{
    const QByteArray sql =
        QByteArray("SELECT ID,href,etag,card,fields,theirEtag,theirCard FROM NomiradSync WHERE ") + where;
    Statement statement(prepare(sql.constData()), sqlite3_finalize);
    bind(statement.get());
    if (sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    sqlite3_stmt *s = statement.get();
    return Entry{sqlite3_column_int64(s, 0),
                 textOf(s, 1),
                 textOf(s, 2),
                 bytesOf(s, 3),
                 textOf(s, 4),
                 textOf(s, 5),
                 bytesOf(s, 6)};
}

std::optional<SyncTable::Entry> SyncTable::byHref(const QString &href) const
{
    return one("href=?", [&](sqlite3_stmt *s) { bindText(s, 1, href); });
}

std::optional<SyncTable::Entry> SyncTable::byRow(qint64 rowId) const
{
    return one("ID=?", [&](sqlite3_stmt *s) { sqlite3_bind_int64(s, 1, rowId); });
}

QHash<qint64, SyncTable::Entry> SyncTable::entries() const
{
    QHash<qint64, Entry> all;
    Statement statement(prepare("SELECT ID,href,etag,fields,theirEtag FROM NomiradSync"), sqlite3_finalize);
    sqlite3_stmt *s = statement.get();
    while (sqlite3_step(s) == SQLITE_ROW) {
        const qint64 rowId = sqlite3_column_int64(s, 0);
        all.insert(rowId, Entry{rowId, textOf(s, 1), textOf(s, 2), {}, textOf(s, 3), textOf(s, 4), {}});
    }
    return all;
}

QList<qint64> SyncTable::conflictRows() const
{
    QList<qint64> rows;
    Statement statement(prepare("SELECT ID FROM NomiradSync WHERE theirEtag IS NOT NULL"), sqlite3_finalize);
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        rows << sqlite3_column_int64(statement.get(), 0);
    return rows;
}

void SyncTable::put(const Entry &entry)
{
    sqlite3_stmt *statement =
        prepare("INSERT OR REPLACE INTO NomiradSync(ID,href,etag,card,fields,theirEtag,theirCard) "
                "VALUES(?,?,?,?,?,?,?)");
    sqlite3_bind_int64(statement, 1, entry.rowId);
    bindText(statement, 2, entry.href);
    bindText(statement, 3, entry.etag);
    bindBytes(statement, 4, entry.card);
    bindText(statement, 5, entry.fields);
    bindText(statement, 6, entry.theirEtag);
    if (entry.inConflict())
        bindBytes(statement, 7, entry.theirCard);
    else
        sqlite3_bind_null(statement, 7);
    finish(m_db, statement);
}

void SyncTable::remove(qint64 rowId)
{
    sqlite3_stmt *statement = prepare("DELETE FROM NomiradSync WHERE ID=?");
    sqlite3_bind_int64(statement, 1, rowId);
    finish(m_db, statement);
}
