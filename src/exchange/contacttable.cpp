#include "contacttable.h"
#include "base/apperror.h"
#include "data/sqlitefailure.h"
#include "data/sqlname.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {

QString textOf(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

[[noreturn]] void failOn(sqlite3 *db)
{
    throw AppError(sqliteFailureMessage(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                                        QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void execute(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failOn(db);
}

ContactTable::ContactTable(sqlite3 *db, const QString &tableName) : m_db(db), m_table(tableName)
{
    m_columns.fill(-1);
    sqlite3_stmt *info = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    const QByteArray name = tableName.toUtf8();
    sqlite3_bind_text(info, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(info) == SQLITE_ROW)
        m_columnNames << textOf(info, 0);
    sqlite3_finalize(info);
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

ContactTable::~ContactTable()
{
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_update);
    sqlite3_finalize(m_readOne);
}

QStringList ContactTable::missingFields() const
{
    QStringList missing;
    for (int field = 0; field < ContactFieldCount; ++field)
        if (m_columns[field] < 0)
            missing << columnName(ContactField(field));
    return missing;
}

sqlite3_stmt *ContactTable::prepare(const QString &sql) const
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        fail();
    return statement;
}

void ContactTable::fail() const
{
    failOn(m_db);
}

ContactRecord ContactTable::recordFrom(sqlite3_stmt *statement, int firstColumn) const
{
    ContactRecord contact;
    int column = firstColumn;
    for (int field = 0; field < ContactFieldCount; ++field)
        if (m_columns[field] >= 0)
            contact.values[field] = textOf(statement, column++);
    return contact;
}

void ContactTable::forEachRow(const std::function<void(qint64, const ContactRecord &)> &visit) const
{
    sqlite3_stmt *statement = prepare(QStringLiteral("SELECT rowid,%1 FROM %2").arg(m_selectList, quoted(m_table)));
    int step;
    try {
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            visit(sqlite3_column_int64(statement, 0), recordFrom(statement, 1));
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        fail();
}

bool ContactTable::read(qint64 rowId, ContactRecord &contact) const
{
    if (!m_readOne)
        m_readOne = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(m_selectList, quoted(m_table)));
    sqlite3_reset(m_readOne);
    sqlite3_bind_int64(m_readOne, 1, rowId);
    const int step = sqlite3_step(m_readOne);
    if (step == SQLITE_ROW)
        contact = recordFrom(m_readOne, 0);
    else if (step != SQLITE_DONE)
        fail();
    sqlite3_reset(m_readOne);
    return step == SQLITE_ROW;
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
        m_insert = prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                               .arg(quoted(m_table), columns.join(QLatin1Char(',')), places.join(QLatin1Char(','))));
    }
    sqlite3_reset(m_insert);
    bindValues(m_insert, contact);
    if (sqlite3_step(m_insert) != SQLITE_DONE)
        fail();
    sqlite3_reset(m_insert);
    return sqlite3_last_insert_rowid(m_db);
}

void ContactTable::bindValues(sqlite3_stmt *statement, const ContactRecord &contact) const
{
    int place = 1;
    for (int field = 0; field < ContactFieldCount; ++field) {
        if (m_columns[field] < 0)
            continue;
        const QByteArray value = contact.values[field].toUtf8();
        if (value.isEmpty()) // an empty field is left empty, as the editor leaves it
            sqlite3_bind_null(statement, place++);
        else
            sqlite3_bind_text(statement, place++, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
}

void ContactTable::update(qint64 rowId, const ContactRecord &contact)
{
    if (!m_update) {
        QStringList assignments;
        for (int column : m_columns)
            if (column >= 0)
                assignments << quoted(m_columnNames[column]) + QStringLiteral("=?");
        m_update = prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(m_table), assignments.join(QLatin1Char(','))));
    }
    sqlite3_reset(m_update);
    bindValues(m_update, contact);
    int fields = 0;
    for (int column : m_columns)
        fields += column >= 0;
    sqlite3_bind_int64(m_update, fields + 1, rowId);
    if (sqlite3_step(m_update) != SQLITE_DONE)
        fail();
    sqlite3_reset(m_update);
}

void ContactTable::remove(qint64 rowId)
{
    sqlite3_stmt *statement = prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(m_table)));
    sqlite3_bind_int64(statement, 1, rowId);
    const int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        fail();
}
