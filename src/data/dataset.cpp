#include "dataset.h"
#include "dataerror.h"
#include "connection.h"
#include "sqlstatement.h"

DataSet::DataSet(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

DataSet::~DataSet() = default;

void DataSet::fail(const QString &message) const
{
    throw DataError(objectName() + QStringLiteral(": ") + message);
}

void DataSet::failSql() const
{
    sqlite3 *db = m_connection ? m_connection->handle() : nullptr;
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_ERROR;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        fail(QStringLiteral("База контактов занята другой программой. Попробуйте ещё раз через минуту."));
    // A damaged file is no error of one operation: nothing can go on with it.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        throw ConnectionError(QStringLiteral("Не удаётся открыть базу контактов «%1»: файл повреждён (%2).")
                                  .arg(m_connection->absolutePath(), QString::fromUtf8(sqlite3_errmsg(db))));
    fail(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Not connected to the database"));
}

void DataSet::checkActive() const
{
    if (!isActive())
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::open()
{
    if (isActive())
        return;
    if (!m_connection || !m_connection->isOpen())
        fail(QStringLiteral("Cannot perform this operation on a closed connection"));
    load();
    m_current = m_rows.size() > 0 ? 0 : -1;
    m_eof = m_rows.size() == 0;
    m_state = State::Browse;
    emit activeChanged();
    emit stateChanged();
    emit currentChanged(m_current);
}

QString DataSet::findRowIdName()
{
    // A table may have a column of its own named "rowid"; SQLite's other
    // names for the row id then still reach it.
    QStringList columns;
    int primaryKeys = 0, integerKey = -1;
    {
        Statement info(*this, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(m_tableName)));
        while (info.step()) {
            columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 1))).toLower();
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 2)));
            if (sqlite3_column_int(info.get(), 5) > 0) {
                ++primaryKeys;
                if (type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
                    integerKey = int(columns.size()) - 1;
            }
        }
    }
    // An INTEGER PRIMARY KEY alone is the row id itself.
    m_rowIdColumn = primaryKeys == 1 ? integerKey : -1;
    if (columns.isEmpty())
        fail(QStringLiteral("no such table: %1").arg(m_tableName));
    for (const QString &name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (columns.contains(name))
            continue;
        sqlite3_stmt *probe = nullptr;
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2").arg(name, quoted(m_tableName)).toUtf8();
        const bool hasRowIds = sqlite3_prepare_v2(m_connection->handle(), sql.constData(), -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!hasRowIds)
            break;
        return name;
    }
    fail(QStringLiteral("В таблице «%1» нет номеров строк (это таблица WITHOUT ROWID, или её собственные столбцы "
                        "названы rowid, _rowid_ и oid), и контакты в ней нельзя различить для правки")
             .arg(m_tableName));
}

void DataSet::load()
{
    m_rowIdName = findRowIdName();
    Statement select(*this, QStringLiteral("SELECT %1, * FROM %2").arg(m_rowIdName, quoted(m_tableName)));
    sqlite3_stmt *stmt = select.get();
    const int fields = sqlite3_column_count(stmt) - 1;
    m_fieldNames.clear();
    for (int f = 0; f < fields; ++f)
        m_fieldNames << QString::fromUtf8(sqlite3_column_name(stmt, f + 1));

    m_rows.clear();
    std::vector<std::pair<const char *, int>> values(size_t(fields), {nullptr, 0});
    while (select.step()) {
        for (int f = 0; f < fields; ++f) {
            // A NULL value comes back as a null pointer.
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, f + 1));
            values[size_t(f)] = {text, text ? sqlite3_column_bytes(stmt, f + 1) : 0};
        }
        m_rows.append(sqlite3_column_int64(stmt, 0), m_rows.pack(values));
    }
}

const char *DataSet::readRow(qint64 rowId)
{
    Statement select(*this, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(m_tableName), m_rowIdName));
    select.bind(1, rowId);
    std::vector<RowStore::Value> values(static_cast<size_t>(fieldCount()));
    if (select.step()) {
        const int columns = std::min(fieldCount(), sqlite3_column_count(select.get()));
        for (int f = 0; f < columns; ++f) {
            if (sqlite3_column_type(select.get(), f) == SQLITE_NULL)
                continue;
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(select.get(), f));
            values[size_t(f)] = QByteArray(text ? text : "", sqlite3_column_bytes(select.get(), f));
        }
    }
    return m_rows.pack(values);
}

void DataSet::close()
{
    if (!isActive())
        return;
    m_rows.clear();
    m_fieldNames.clear();
    m_deletedElsewhere.clear();
    m_buffer.clear();
    m_changed.clear();
    m_current = -1;
    m_eof = true;
    m_modified = false;
    m_state = State::Inactive;
    emit activeChanged();
    emit stateChanged();
}

bool DataSet::canModify() const
{
    return isActive() && m_connection && m_connection->isOpen() && !m_connection->isReadOnly();
}

int DataSet::recordCount() const
{
    checkActive();
    return m_rows.size() - (m_state == State::Insert ? 1 : 0);
}

int DataSet::recNo() const
{
    return isActive() ? m_current + 1 : 0;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    if (recNo == this->recNo() && m_state != State::Insert)
        return;
    checkBrowseMode();
    if (recNo < 1 || recNo > m_rows.size())
        fail(QStringLiteral("Record %1 does not exist: the table has %2 records").arg(recNo).arg(m_rows.size()));
    m_current = recNo - 1;
    m_eof = false;
    emit currentChanged(m_current);
}

void DataSet::moveToRow(int row)
{
    setRecNo(row + 1);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    m_current = m_rows.size() > 0 ? 0 : -1;
    m_eof = m_rows.size() == 0;
    emit currentChanged(m_current);
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    if (m_current + 1 < m_rows.size()) {
        ++m_current;
        m_eof = false;
        emit currentChanged(m_current);
    } else {
        m_eof = true;
    }
}

int DataSet::findField(const QString &name) const
{
    for (int f = 0; f < m_fieldNames.size(); ++f)
        if (m_fieldNames[f].compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

int DataSet::fieldByName(const QString &name) const
{
    const int field = findField(name);
    if (field < 0)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

void DataSet::checkField(int field) const
{
    checkActive();
    if (field < 0 || field >= fieldCount())
        fail(QStringLiteral("Field index out of range"));
}

QString DataSet::fieldText(int field) const
{
    checkField(field);
    return m_current >= 0 ? textAt(m_current, field) : QString();
}

bool DataSet::fieldIsNull(int field) const
{
    checkField(field);
    if (m_current < 0)
        return true;
    if (isEditing())
        return !m_buffer[size_t(field)].has_value();
    return RowStore::isNull(m_rows.row(m_current).block, field);
}

QString DataSet::textAt(int row, int field) const
{
    if (row == m_current && isEditing())
        return m_buffer[size_t(field)].value_or(QString());
    return RowStore::text(m_rows.row(row).block, field);
}

void DataSet::setFieldText(int field, const QString &text)
{
    if (!isEditing())
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    checkField(field);
    // An emptied field is stored as NULL, as text fields always were.
    m_buffer[size_t(field)] = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    m_changed[size_t(field)] = true;
    m_modified = true;
    emit rowChanged(m_current);
}

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (m_rows.size() == 0)
        fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const char *block = m_rows.row(m_current).block;
    m_buffer.assign(size_t(fieldCount()), std::nullopt);
    for (int f = 0; f < fieldCount(); ++f)
        if (!RowStore::isNull(block, f))
            m_buffer[size_t(f)] = RowStore::text(block, f);
    m_changed.assign(size_t(fieldCount()), false);
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged();
}

void DataSet::insert()
{
    checkActive();
    checkBrowseMode();
    insertAt(std::max(m_current, 0));
}

void DataSet::append()
{
    checkActive();
    checkBrowseMode();
    insertAt(m_rows.size());
}

void DataSet::insertAt(int row)
{
    emit rowAboutToBeInserted(row);
    m_rows.insert(row, RowStore::Row{});
    m_current = row;
    m_eof = false;
    m_buffer.assign(size_t(fieldCount()), std::nullopt);
    m_changed.assign(size_t(fieldCount()), false);
    m_modified = false;
    m_state = State::Insert;
    emit rowInserted(row);
    emit currentChanged(row);
    emit stateChanged();
}

