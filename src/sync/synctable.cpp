/*
 * Ties contact rows to server cards in one SQLite table and keeps named sync values in another.
 * create() makes both tables and settles the layout version, and the other queries count on the
 * tables being there. Single entries are read through one() and entryOf(), which share a column
 * order, while put() writes whole entries. The connection is a plain pointer that is not closed
 * here, so it must outlive the object.
 */
#include "synctable.h"
#include "base/apperror.h"
#include "data/sqlitestatement.h"
#include "data/sqlname.h"

#include <QCoreApplication>

namespace {

// The layout of the two side tables; a file written by a later layout is
// left alone rather than misread.
constexpr int SchemaVersion = 1;
// forgetAll() spells this name out in its SQL, so the two must change together.
const QString SchemaKey = QStringLiteral("schemaVersion");

// Reads columns by position, in the order one() selects them; entries() selects fewer and builds
// its Entry itself.
SyncTable::Entry entryOf(const SqliteStatement &s)
{
    return {s.integer(0), s.text(1), s.text(2), s.blob(3), s.text(4), s.text(5), s.blob(6)};
}

} // namespace

SyncTable::SyncTable(sqlite3 *db) : m_db(db) {}
SyncTable::~SyncTable() = default;

bool SyncTable::existsIn(sqlite3 *db)
{
    // A database that cannot be queried counts as one without sync tables, so the caller gets an
    // answer and no exception.
    try {
        return SqliteStatement(db, "SELECT 1 FROM sqlite_master WHERE name='NomiradSync'").step();
    } catch (const AppError &) {
        return false;
    }
}

void SyncTable::create()
{
    sqliteExecute(m_db, "CREATE TABLE IF NOT EXISTS NomiradSync(ID INTEGER PRIMARY KEY, href TEXT NOT NULL UNIQUE, "
                        "etag TEXT, card BLOB NOT NULL, fields TEXT NOT NULL, theirEtag TEXT, theirCard BLOB);"
                        "CREATE TABLE IF NOT EXISTS NomiradSyncState(name TEXT PRIMARY KEY, value TEXT);");
    // The check comes before the version is written, so a file of another layout is refused with
    // its stored number untouched.
    checkSchema();
    if (state(SchemaKey).isNull())
        setState(SchemaKey, QString::number(SchemaVersion));
}

void SyncTable::checkSchema() const
{
    // Tables from before the version was written have the first layout.
    const QString stored = state(SchemaKey);
    // No stored value means layout 1. Text that is no number becomes 0 in toInt() and is refused
    // by the version < 1 test.
    const int version = stored.isNull() ? 1 : stored.toInt();
    if (version > SchemaVersion || version < 1)
        throw AppError(QCoreApplication::translate("Sync", "Данные синхронизации в этом файле записаны другой версией "
                                                           "Nomirad (формат %1, эта версия знает формат %2): "
                                                           "синхронизируйте файл той версией или обновите Nomirad.")
                           .arg(stored)
                           .arg(SchemaVersion));
}

void SyncTable::followDeletesIn(const QString &contactTable)
{
    // The trigger is stored in the database file, so it needs no running sync. The new number is
    // one below the smallest ID or zero: with entries 3 and 7, deleting contact 3 gives min(0, 3)
    // - 1 = -1, and deleting 7 then gives min(0, -1) - 1 = -2. Entries of deleted contacts thus
    // stay distinct and negative.
    sqliteExecute(m_db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS NomiradSyncRowGone AFTER DELETE ON %1 BEGIN "
                                       "UPDATE NomiradSync SET ID=(SELECT min(0, min(ID)) - 1 FROM NomiradSync) "
                                       "WHERE ID=old.rowid; END")
                            .arg(quoted(contactTable))
                            .toUtf8()
                            .constData());
}

QString SyncTable::state(const QString &name) const
{
    SqliteStatement statement(m_db, "SELECT value FROM NomiradSyncState WHERE name=?");
    statement.bind(1, name);
    // A name that was never set gives a null string, which create() and checkSchema() tell from a
    // stored value.
    return statement.step() ? statement.text(0) : QString();
}

void SyncTable::setState(const QString &name, const QString &value)
{
    SqliteStatement statement(m_db, "INSERT OR REPLACE INTO NomiradSyncState(name,value) VALUES(?,?)");
    statement.bind(1, name);
    statement.bind(2, value);
    statement.run();
}

void SyncTable::forgetAll()
{
    // The version row stays because the tables stay, and it still describes their layout.
    sqliteExecute(m_db, "DELETE FROM NomiradSync; DELETE FROM NomiradSyncState WHERE name<>'schemaVersion'");
}

std::optional<SyncTable::Entry> SyncTable::one(const char *where,
                                               const std::function<void(SqliteStatement &)> &bind) const
{
    // The condition is pasted into the SQL as it is, so callers pass fixed text with a placeholder
    // and give the value through `bind`.
    const QByteArray sql =
        QByteArray("SELECT ID,href,etag,card,fields,theirEtag,theirCard FROM NomiradSync WHERE ") + where;
    SqliteStatement statement(m_db, sql);
    bind(statement);
    if (!statement.step())
        return std::nullopt;
    return entryOf(statement);
}

std::optional<SyncTable::Entry> SyncTable::byHref(const QString &href) const
{
    return one("href=?", [&](SqliteStatement &s) { s.bind(1, href); });
}

std::optional<SyncTable::Entry> SyncTable::byRow(qint64 rowId) const
{
    return one("ID=?", [&](SqliteStatement &s) { s.bind(1, rowId); });
}

QHash<qint64, SyncTable::Entry> SyncTable::entries() const
{
    QHash<qint64, Entry> all;
    // The cards are left out to keep the whole list small in memory. Such an entry must not go to
    // put(), which would write its empty card over the stored one.
    SqliteStatement s(m_db, "SELECT ID,href,etag,fields,theirEtag FROM NomiradSync");
    while (s.step()) {
        const qint64 rowId = s.integer(0);
        all.insert(rowId, Entry{rowId, s.text(1), s.text(2), {}, s.text(3), s.text(4), {}});
    }
    return all;
}

QList<qint64> SyncTable::conflictRows() const
{
    QList<qint64> rows;
    // The same test as Entry::inConflict(). A conflicting entry whose contact was deleted is
    // listed too, under its negative number.
    SqliteStatement statement(m_db, "SELECT ID FROM NomiradSync WHERE theirEtag IS NOT NULL");
    while (statement.step())
        rows << statement.integer(0);
    return rows;
}

void SyncTable::put(const Entry &entry)
{
    // REPLACE acts on both unique columns: putting row 5 with an href that entry -1 holds removes
    // entry -1, so a card never belongs to two rows.
    SqliteStatement statement(m_db, "INSERT OR REPLACE INTO NomiradSync(ID,href,etag,card,fields,theirEtag,theirCard) "
                                    "VALUES(?,?,?,?,?,?,?)");
    statement.bind(1, entry.rowId);
    statement.bind(2, entry.href);
    statement.bind(3, entry.etag);
    statement.bindBlobHeld(4, entry.card);
    statement.bind(5, entry.fields);
    statement.bind(6, entry.theirEtag);
    // Outside a conflict the server's card is stored as NULL, whatever the Entry still carries, so
    // a settled conflict leaves no old card behind.
    if (entry.inConflict())
        statement.bindBlobHeld(7, entry.theirCard);
    else
        statement.bindNull(7);
    statement.run();
}

void SyncTable::remove(qint64 rowId)
{
    SqliteStatement statement(m_db, "DELETE FROM NomiradSync WHERE ID=?");
    statement.bind(1, rowId);
    statement.run();
}
