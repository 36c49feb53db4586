#include "contacttable.h"
#include "base/apperror.h"
#include "data/sqlname.h"

#include <QCoreApplication>
#include <sqlite3.h>

ContactTable::ContactTable(sqlite3 *db, const QString &tableName) : m_db(db), m_table(tableName)
{
    m_columns.fill(-1);
    SqliteStatement info(m_db, "SELECT name FROM pragma_table_info(?)");
    info.bind(1, tableName);
    while (info.step())
        m_columnNames << info.text(0);
    if (m_columnNames.size() < 2)
        throw AppError(
            QCoreApplication::translate("ContactTable", "В базе нет таблицы контактов «%1».").arg(tableName));
    m_columns[0] = 1;
    for (int field = 1; field < ContactFieldCount; ++field)
        for (qsizetype column = 0; column < m_columnNames.size(); ++column)
            if (column != 1 && m_columnNames[column].compare(columnName(ContactField(field)), Qt::CaseInsensitive) == 0)
                m_columns[field] = int(column);
    QStringList select;
    for (int column : m_columns)
        if (column >= 0)
            select << quoted(m_columnNames[column]);
    m_selectList = select.join(QLatin1Char(','));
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

ContactRecord ContactTable::recordFrom(const SqliteStatement &statement, int firstColumn) const
{
    ContactRecord contact;
    int column = firstColumn;
    for (int field = 0; field < ContactFieldCount; ++field)
        if (m_columns[field] >= 0)
            contact.values[field] = statement.text(column++);
    return contact;
}

void ContactTable::forEachRow(const std::function<void(qint64, const ContactRecord &)> &visit) const
{
    SqliteStatement statement = prepare(QStringLiteral("SELECT rowid,%1 FROM %2").arg(m_selectList, quoted(m_table)));
    while (statement.step())
        visit(statement.integer(0), recordFrom(statement, 1));
}

bool ContactTable::read(qint64 rowId, ContactRecord &contact) const
{
    if (!m_readOne)
        m_readOne.emplace(
            m_db, (QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(m_selectList, quoted(m_table))).toUtf8());
    m_readOne->reset();
    m_readOne->bind(1, rowId);
    const bool found = m_readOne->step();
    if (found)
        contact = recordFrom(*m_readOne, 0);
    m_readOne->reset();
    return found;
}

qint64 ContactTable::insert(const ContactRecord &contact)
{
    if (!m_insert) {
        QStringList columns, places;
        for (int column : m_columns)
            if (column >= 0) {
                columns << quoted(m_columnNames[column]);
                places << QStringLiteral("?");
            }
        m_insert.emplace(m_db,
                         (QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                              .arg(quoted(m_table), columns.join(QLatin1Char(',')), places.join(QLatin1Char(','))))
                             .toUtf8());
    }
    bindValues(*m_insert, contact);
    m_insert->run();
    return sqlite3_last_insert_rowid(m_db);
}

void ContactTable::bindValues(SqliteStatement &statement, const ContactRecord &contact) const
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
}

void ContactTable::update(qint64 rowId, const ContactRecord &contact)
{
    if (!m_update) {
        QStringList assignments;
        for (int column : m_columns)
            if (column >= 0)
                assignments << quoted(m_columnNames[column]) + QStringLiteral("=?");
        m_update.emplace(
            m_db,
            (QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(m_table), assignments.join(QLatin1Char(','))))
                .toUtf8());
    }
    bindValues(*m_update, contact);
    int fields = 0;
    for (int column : m_columns)
        fields += column >= 0;
    m_update->bind(fields + 1, rowId);
    m_update->run();
}

void ContactTable::remove(qint64 rowId)
{
    SqliteStatement statement = prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(m_table)));
    statement.bind(1, rowId);
    statement.run();
}
