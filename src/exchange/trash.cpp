/*
 * Stores contacts that leave the contact table as rows of NomiradTrash, and brings them back or
 * drops them. One column order ties the code together: selectItems names the columns, itemFrom
 * reads them by position and keep binds its values by position, with the contact's fields in
 * ContactField order throughout. m_exists remembers whether the table is there: the methods that
 * read or delete return early without it, and keep creates it when the first contact comes.
 */
#include "trash.h"
#include "contacttable.h"
#include "data/sidetableversion.h"
#include "data/sqlitestatement.h"

#include <QCoreApplication>

namespace {

const char *const TrashTable = "NomiradTrash";
constexpr int TrashLayout = 1;

// The fields, one column each under the names a new table gives them, so
// another program reading the file sees what they are.
QString fieldColumns()
{
    QStringList columns;
    for (int field = 0; field < ContactFieldCount; ++field)
        columns << QStringLiteral("f_") + columnName(ContactField(field));
    return columns.join(QLatin1Char(','));
}

// Positions follow selectItems and count from 0: four leading columns, the fields from 4 on, then
// the kept lines. A column added there shifts the numbers here.
TrashItem itemFrom(const SqliteStatement &statement, bool withKept)
{
    TrashItem item;
    item.id = statement.integer(0);
    item.rowWas = statement.integer(1);
    item.leftAt = QDateTime::fromString(statement.text(2), Qt::ISODate);
    item.leftAt.setTimeSpec(Qt::UTC);
    item.why = LeftBecause(statement.integer(3));
    for (int field = 0; field < ContactFieldCount; ++field)
        item.contact.values[field] = statement.text(4 + field);
    // NULL stands for a contact that had no kept lines; `kept` then stays empty, as it does when
    // the caller did not ask for it.
    if (withKept && !statement.isNull(4 + ContactFieldCount))
        item.contact.kept = statement.blob(4 + ContactFieldCount);
    return item;
}

QByteArray selectItems(const char *where)
{
    // `where` is pasted into the statement as it is, so it has to be fixed text, with any value
    // left as "?" and bound.
    return QStringLiteral("SELECT id,rowWas,leftAt,why,%1,kept FROM NomiradTrash %2")
        .arg(fieldColumns(), QLatin1String(where))
        .toUtf8();
}

} // namespace

QString leftBecauseInWords(LeftBecause why)
{
    switch (why) {
    case LeftBecause::Deleted:
        return QCoreApplication::translate("Trash", "удалён");
    case LeftBecause::DeletedBySync:
        return QCoreApplication::translate("Trash", "удалён на сервере");
    case LeftBecause::Merged:
        return QCoreApplication::translate("Trash", "объединён с другим");
    case LeftBecause::ImportUndone:
        return QCoreApplication::translate("Trash", "импорт отменён");
    }
    // Reached when the number in the file is none of the enumerators; it is then worded as a plain
    // deletion.
    return QCoreApplication::translate("Trash", "удалён");
}

Trash::Trash(sqlite3 *db) : m_db(db), m_exists(existsIn(db))
{
    if (m_exists)
        SideTableVersion::check(m_db, QLatin1String(TrashTable), TrashLayout);
}

bool Trash::existsIn(sqlite3 *db)
{
    return SqliteStatement(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='NomiradTrash'").step();
}

void Trash::create()
{
    if (m_exists)
        return;
    QStringList fields;
    for (int field = 0; field < ContactFieldCount; ++field)
        fields << QStringLiteral("f_%1 TEXT").arg(columnName(ContactField(field)));
    // AUTOINCREMENT keeps SQLite from giving the id of a discarded item to a later one, so an id
    // remembered elsewhere does not come to mean another contact.
    sqliteExecute(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS NomiradTrash(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "rowWas INTEGER NOT NULL, leftAt TEXT NOT NULL, why INTEGER NOT NULL, %1, "
                                       "kept BLOB)")
                            .arg(fields.join(QLatin1Char(',')))
                            .toUtf8()
                            .constData());
    SideTableVersion::store(m_db, QLatin1String(TrashTable), TrashLayout);
    m_exists = true;
}

qint64 Trash::keep(const ContactTable &table, qint64 rowId, LeftBecause why, qint64 asItem)
{
    // Read before create(), so that a missing row returns 0 without making the table.
    ContactRecord contact;
    if (!table.read(rowId, contact))
        return 0;
    create();
    // The 16 marks are 3 leading values, 11 fields, the kept lines and the id. They are written
    // out by hand, so a new contact field needs one more.
    SqliteStatement insert(m_db, QStringLiteral("INSERT INTO NomiradTrash(rowWas,leftAt,why,%1,kept,id) "
                                                "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                                     .arg(fieldColumns())
                                     .toUtf8());
    // Bound positions count from 1, which puts the id at 5 + ContactFieldCount, after the kept
    // lines. A NULL id lets SQLite choose the next one.
    if (asItem)
        insert.bind(5 + ContactFieldCount, asItem);
    else
        insert.bindNull(5 + ContactFieldCount);
    insert.bind(1, rowId);
    // purge compares this column as text, so both places have to use UTC and the same format.
    insert.bind(2, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    insert.bind(3, qint64(why));
    for (int field = 0; field < ContactFieldCount; ++field)
        insert.bind(4 + field, contact.values[field]);
    if (contact.kept.isEmpty())
        insert.bindNull(4 + ContactFieldCount);
    else
        insert.bindBlob(4 + ContactFieldCount, contact.kept);
    insert.run();
    return sqliteNumber(m_db, "SELECT last_insert_rowid()", 0);
}

qint64 Trash::moveOut(ContactTable &table, qint64 rowId, LeftBecause why, qint64 asItem)
{
    // The row is removed only once keep has returned an id, so a contact that could not be read is
    // not deleted.
    const qint64 id = keep(table, rowId, why, asItem);
    if (id)
        table.remove(rowId);
    return id;
}

QList<TrashItem> Trash::items(bool withKept) const
{
    QList<TrashItem> found;
    if (!m_exists)
        return found;
    // The order is by id, not by leftAt: an item kept again under its old id returns to its old
    // place in the list.
    SqliteStatement statement(m_db, selectItems("ORDER BY id DESC"));
    while (statement.step())
        found << itemFrom(statement, withKept);
    return found;
}

std::optional<TrashItem> Trash::item(qint64 id) const
{
    if (!m_exists)
        return std::nullopt;
    SqliteStatement statement(m_db, selectItems("WHERE id=?"));
    statement.bind(1, id);
    if (!statement.step())
        return std::nullopt;
    return itemFrom(statement, true);
}

qint64 Trash::restore(ContactTable &table, qint64 id)
{
    // The item is copied out first, then inserted, and only then discarded; the record has to be
    // in hand before its row goes.
    const std::optional<TrashItem> kept = item(id);
    if (!kept)
        return 0;
    // Never over a contact that took its old id: a new row of its own.
    const qint64 rowId = table.insert(kept->contact);
    discard(id);
    return rowId;
}

void Trash::discard(qint64 id)
{
    if (!m_exists)
        return;
    SqliteStatement statement(m_db, "DELETE FROM NomiradTrash WHERE id=?");
    statement.bind(1, id);
    statement.run();
}

int Trash::purge(const QDateTime &before)
{
    if (!m_exists)
        return 0;
    SqliteStatement statement(m_db, "DELETE FROM NomiradTrash WHERE leftAt<?");
    // ISO texts of one width, all in UTC, sort as their times do, which makes the plain text
    // comparison work.
    statement.bind(1, before.toUTC().toString(Qt::ISODateWithMs));
    statement.run();
    // changes() tells of the latest statement on this connection, so nothing may run between the
    // DELETE and this.
    return int(sqliteNumber(m_db, "SELECT changes()", 0));
}
