/*
 * Reads and writes contacts in a table whose columns are found at run time. The constructor maps
 * fields to columns and builds the select list that recordFrom() reads by position; insert() and
 * update() bind through bindValues() in the same order, fields first, then extra columns. What no
 * field holds travels in `kept`: reading gathers it from the extra columns and the side table, and
 * split() parts it again for writing. The side table may appear during an object's life, and
 * putKept() then brings the select list up to date.
 */
#include "contacttable.h"
#include "base/apperror.h"
#include "data/sidetableversion.h"
#include "data/sqlname.h"
#include "keptlines.h"

#include <QCoreApplication>
#include <sqlite3.h>
#include <algorithm>

namespace {

// What a contact brings that the table has no column for lives here, made
// with the first such contact: the user's table itself is never changed.
// The trigger drops a contact's lines with the contact, so a row number
// used again never inherits them.
const char *const KeptTable = "NomiradKept";
// Stored when the side table is made and checked when an existing one is found.
constexpr int KeptLayout = 1;

// The name is written out here and in the joins, so it must stay equal to KeptTable.
bool keptTableIn(sqlite3 *db)
{
    SqliteStatement statement(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='NomiradKept'");
    return statement.step();
}

} // namespace

ContactTable::ContactTable(sqlite3 *db, const QString &tableName) : m_db(db), m_table(tableName)
{
    // -1 marks a field the table has no column for.
    m_columns.fill(-1);
    SqliteStatement info(m_db, "SELECT name FROM pragma_table_info(?)");
    info.bind(1, tableName);
    while (info.step())
        m_columnNames << info.text(0);
    // An unknown table gives no rows rather than an error, so it is caught here too. Two columns
    // are the least, because the nickname is read from the second.
    if (m_columnNames.size() < 2)
        throw AppError(
            QCoreApplication::translate("ContactTable", "В базе нет таблицы контактов «%1».").arg(tableName));
    m_columns[0] = 1;
    // The second column is left out of the search: even if it bears another field's name, it holds
    // the nickname alone.
    for (int field = 1; field < ContactFieldCount; ++field)
        for (qsizetype column = 0; column < m_columnNames.size(); ++column)
            if (column != 1 && m_columnNames[column].compare(columnName(ContactField(field)), Qt::CaseInsensitive) == 0)
                m_columns[field] = int(column);
    // The first column is the key; the others no field reads travel as
    // kept lines.
    for (qsizetype column = 2; column < m_columnNames.size(); ++column)
        if (std::find(m_columns.begin(), m_columns.end(), int(column)) == m_columns.end())
            m_extraColumns << m_columnNames[column];
    // The order is a contract with recordFrom(): fields that have a column, in the enum's order,
    // then the extra columns, then k.card. A missing field leaves no gap: with only one of the 11
    // missing, the extra columns start at place 10, counted from 0.
    QStringList select;
    for (int column : m_columns)
        if (column >= 0)
            select << QStringLiteral("t.") + quoted(m_columnNames[column]);
    for (const QString &extra : std::as_const(m_extraColumns))
        select << QStringLiteral("t.") + quoted(extra);
    m_hasKeptTable = keptTableIn(m_db);
    if (m_hasKeptTable)
        SideTableVersion::check(m_db, QLatin1String(KeptTable), KeptLayout);
    m_selectList = select.join(QLatin1Char(','));
    m_from = quoted(m_table) + QStringLiteral(" t");
    if (m_hasKeptTable) {
        m_selectList += QStringLiteral(",k.card");
        // A LEFT join, so contacts without kept lines are still read, with NULL for the card.
        m_from += QStringLiteral(" LEFT JOIN NomiradKept k ON k.ID=t.rowid");
    }
}

ContactTable::~ContactTable() = default;

QStringList ContactTable::missingFields() const
{
    QStringList missing;
    for (int field = 0; field < ContactFieldCount; ++field)
        if (m_columns[field] < 0)
            missing << columnName(ContactField(field));
    return missing;
}

SqliteStatement ContactTable::prepare(const QString &sql) const
{
    return SqliteStatement(m_db, sql.toUtf8());
}

// `firstColumn` is where the select list starts in the statement: 1 after a leading row id, as in
// forEachRow(), 0 in read().
ContactRecord ContactTable::recordFrom(const SqliteStatement &statement, int firstColumn) const
{
    ContactRecord contact;
    int column = firstColumn;
    for (int field = 0; field < ContactFieldCount; ++field)
        if (m_columns[field] >= 0)
            contact.values[field] = statement.text(column++);
    for (const QString &extra : m_extraColumns) {
        // NULL makes no kept line, while an empty text does. The place is counted either way, or
        // the columns after it would be read wrongly.
        if (!statement.isNull(column))
            keepColumn(contact.kept, extra, statement.text(column));
        ++column;
    }
    if (m_hasKeptTable && !statement.isNull(column))
        contact.kept += statement.blob(column);
    return contact;
}

qint64 ContactTable::rowCount() const
{
    SqliteStatement count = prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(m_table)));
    return count.step() ? count.integer(0) : 0;
}

// Unlike m_selectList, every field asked for has a place, NULL when it has no column, so the field
// at index i is always at place i + 1 after the row id. The card, when wanted, comes last and
// holds the side table's lines only, not the extra columns.
SqliteStatement ContactTable::selectFields(const std::vector<ContactField> &fields, bool withKept) const
{
    QStringList select{QStringLiteral("t.rowid")};
    for (const ContactField field : fields) {
        const int column = m_columns[std::size_t(field)];
        select << (column >= 0 ? QStringLiteral("t.") + quoted(m_columnNames[column]) : QStringLiteral("NULL"));
    }
    QString from = quoted(m_table) + QStringLiteral(" t");
    if (withKept) {
        select << (m_hasKeptTable ? QStringLiteral("k.card") : QStringLiteral("NULL"));
        if (m_hasKeptTable)
            from += QStringLiteral(" LEFT JOIN NomiradKept k ON k.ID=t.rowid");
    }
    return prepare(QStringLiteral("SELECT %1 FROM %2").arg(select.join(QLatin1Char(',')), from));
}

// `visit` must not store the first kept lines of a database: that makes the side table, and
// recordFrom() would then expect a card this running statement does not select.
void ContactTable::forEachRow(const std::function<void(qint64, const ContactRecord &)> &visit) const
{
    SqliteStatement statement = prepare(QStringLiteral("SELECT t.rowid,%1 FROM %2").arg(m_selectList, m_from));
    while (statement.step())
        visit(statement.integer(0), recordFrom(statement, 1));
}

// The statement is prepared once and used again, as an import may call this for many rows.
// `contact` is left alone when the row is not found.
bool ContactTable::read(qint64 rowId, ContactRecord &contact) const
{
    if (!m_readOne)
        m_readOne.emplace(m_db,
                          (QStringLiteral("SELECT %1 FROM %2 WHERE t.rowid=?").arg(m_selectList, m_from)).toUtf8());
    m_readOne->reset();
    m_readOne->bind(1, rowId);
    const bool found = m_readOne->step();
    if (found)
        contact = recordFrom(*m_readOne, 0);
    // Ends the read at once, so the statement does not stay open on the table between calls.
    m_readOne->reset();
    return found;
}

ContactTable::Split ContactTable::split(const QByteArray &kept) const
{
    Split split;
    if (kept.isEmpty())
        return split;
    // Without extra columns the lines pass through byte for byte, and `columns` stays empty, which
    // bindValues() allows for.
    if (m_extraColumns.isEmpty()) {
        split.lines = kept;
        return split;
    }
    // One entry for each extra column; a null one means no line named it.
    split.columns.resize(m_extraColumns.size());
    forEachKeptLine(kept, [&](QByteArrayView line) {
        if (const std::optional<VCardLine> property = VCardLine::split(line))
            if (const std::optional<KeptColumn> column = keptColumnOf(*property))
                for (qsizetype i = 0; i < m_extraColumns.size(); ++i)
                    if (m_extraColumns[i].compare(column->column, Qt::CaseInsensitive) == 0
                        && split.columns[i].isNull()) {
                        // The first line for a column wins and a second one goes to the side
                        // table. An empty value is made non-null, because null would read as not
                        // mentioned and update() would keep the old value.
                        split.columns[i] = column->value.isNull() ? QStringLiteral("") : column->value;
                        return;
                    }
        split.lines += line;
        split.lines += "\r\n";
    });
    return split;
}

qint64 ContactTable::insert(const ContactRecord &contact)
{
    // Prepared at the first call; the column map does not change afterwards, so the statement
    // stays right.
    if (!m_insert) {
        QStringList columns, places;
        for (int column : m_columns)
            if (column >= 0) {
                columns << quoted(m_columnNames[column]);
                places << QStringLiteral("?");
            }
        for (const QString &extra : std::as_const(m_extraColumns)) {
            columns << quoted(extra);
            places << QStringLiteral("?");
        }
        m_insert.emplace(m_db,
                         (QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                              .arg(quoted(m_table), columns.join(QLatin1Char(',')), places.join(QLatin1Char(','))))
                             .toUtf8());
    }
    const Split parts = split(contact.kept);
    bindValues(*m_insert, contact, parts);
    m_insert->run();
    // Taken before putKept(), whose own insert also sets the connection's last row id.
    const qint64 rowId = sqlite3_last_insert_rowid(m_db);
    if (!parts.lines.isEmpty())
        putKept(rowId, parts.lines);
    return rowId;
}

// The places must follow the column lists built in insert() and update(): fields with a column,
// then the extra columns.
void ContactTable::bindValues(SqliteStatement &statement, const ContactRecord &contact, const Split &parts) const
{
    int place = 1;
    for (int field = 0; field < ContactFieldCount; ++field) {
        if (m_columns[field] < 0)
            continue;
        const QString &value = contact.values[field];
        if (value.isEmpty()) // an empty field is left empty, as the editor leaves it
            statement.bindNull(place++);
        else
            statement.bind(place++, value);
    }
    for (qsizetype i = 0; i < m_extraColumns.size(); ++i) {
        // Null here is stored as NULL by insert(), while in update() it makes IFNULL keep what the
        // column has.
        const QString value = i < parts.columns.size() ? parts.columns[i] : QString();
        if (value.isNull())
            statement.bindNull(place++);
        else
            statement.bind(place++, value);
    }
}

// A field empty in `contact` is cleared in the row, unlike an extra column no line mentions. The
// side table's lines are replaced as a whole, or removed when none are left.
void ContactTable::update(qint64 rowId, const ContactRecord &contact)
{
    if (!m_update) {
        QStringList assignments;
        for (int column : m_columns)
            if (column >= 0)
                assignments << quoted(m_columnNames[column]) + QStringLiteral("=?");
        // A column the card does not mention keeps its value: another
        // program may drop properties it does not know.
        for (const QString &extra : std::as_const(m_extraColumns))
            assignments << quoted(extra) + QStringLiteral("=IFNULL(?,") + quoted(extra) + QLatin1Char(')');
        m_update.emplace(
            m_db,
            (QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(m_table), assignments.join(QLatin1Char(','))))
                .toUtf8());
    }
    const Split parts = split(contact.kept);
    bindValues(*m_update, contact, parts);
    // The row id comes after all the values: with 10 fields present and 3 extra columns it is
    // place 14.
    int places = int(m_extraColumns.size());
    for (int column : m_columns)
        places += column >= 0;
    m_update->bind(places + 1, rowId);
    m_update->run();
    if (!parts.lines.isEmpty())
        putKept(rowId, parts.lines);
    else if (m_hasKeptTable)
        removeKept(rowId);
}

// The side table needs no step here, as its trigger removes the contact's lines.
void ContactTable::remove(qint64 rowId)
{
    SqliteStatement statement = prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(m_table)));
    statement.bind(1, rowId);
    statement.run();
}

void ContactTable::putKept(qint64 rowId, const QByteArray &lines)
{
    // IF NOT EXISTS lets this pass when the side table was made after the constructor looked for
    // it, by another ContactTable for instance.
    if (!m_hasKeptTable) {
        sqliteExecute(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(ID INTEGER PRIMARY KEY, card BLOB NOT NULL);"
                                           "CREATE TRIGGER IF NOT EXISTS %1Gone AFTER DELETE ON %2 "
                                           "BEGIN DELETE FROM %1 WHERE ID=old.rowid; END")
                                .arg(QLatin1String(KeptTable), quoted(m_table))
                                .toUtf8()
                                .constData());
        SideTableVersion::store(m_db, QLatin1String(KeptTable), KeptLayout);
        m_hasKeptTable = true;
        // The statements that read now join the new table.
        m_selectList += QStringLiteral(",k.card");
        m_from += QStringLiteral(" LEFT JOIN NomiradKept k ON k.ID=t.rowid");
        // The old statement selects no card, but recordFrom() now expects one, so read() must
        // prepare it anew. The insert and update statements do not name the side table and stay.
        m_readOne.reset();
    }
    // Can be prepared only once the side table exists. REPLACE lets update() put new lines over
    // the old ones.
    if (!m_putKept)
        m_putKept.emplace(m_db, "INSERT OR REPLACE INTO NomiradKept(ID,card) VALUES(?,?)");
    m_putKept->bind(1, rowId);
    m_putKept->bindBlob(2, lines);
    m_putKept->run();
}

// Called only when the side table exists, as the statement cannot be prepared without it. A
// contact with no lines there is no error.
void ContactTable::removeKept(qint64 rowId)
{
    SqliteStatement statement(m_db, "DELETE FROM NomiradKept WHERE ID=?");
    statement.bind(1, rowId);
    statement.run();
}
