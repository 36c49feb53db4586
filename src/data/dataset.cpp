#include "dataset.h"
#include "dataerror.h"
#include "connection.h"
#include "sqlitefailure.h"
#include "rowreader.h"
#include "rowwriter.h"
#include "sqlstatement.h"

#include <QFileInfo>
#include <QHash>
#include <QCoreApplication>

DataSet::DataSet(const QString &name, QObject *parent)
    : QObject(parent), m_reader(std::make_unique<RowReader>(*this)), m_writer(std::make_unique<RowWriter>(*this))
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
    const int extended = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    const int code = extended & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        fail(databaseBusyMessage());
    // A damaged file is no error of one operation: nothing can go on with it.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        throw ConnectionError(
            QCoreApplication::translate("Database", "Не удаётся открыть базу контактов «%1»: файл повреждён (%2).")
                .arg(m_connection->absolutePath(), QString::fromUtf8(sqlite3_errmsg(db))));
    if (!db)
        fail(QCoreApplication::translate("Database", "Нет соединения с базой контактов."));
    const QString message =
        sqliteFailureMessage(extended, sqlite3_system_errno(db), QString::fromUtf8(sqlite3_errmsg(db)));
    const QString said = m_failingWrite.isEmpty() ? message : m_failingWrite + QLatin1Char(' ') + message;
    // Another program may have changed the table's columns: the fields are
    // bound again by name and the statement tried once more.
    if (code == SQLITE_ERROR && schemaVersion() != m_schemaVersion)
        throw StaleColumns(objectName() + QStringLiteral(": ") + said);
    fail(said);
}

void DataSet::checkActive() const
{
    if (!isActive())
        fail(QCoreApplication::translate("Database", "Таблица контактов не открыта."));
}

void DataSet::open()
{
    if (isActive())
        return;
    if (!m_connection || !m_connection->isOpen())
        fail(QCoreApplication::translate("Database", "База контактов не открыта."));
    try {
        load();
        readRow(0);
    } catch (...) {
        m_rows.clear();
        m_listColumn.reset();
        throw;
    }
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
            columns << info.text(1).toLower();
            const QString type = info.text(2);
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
        const bool hasRowIds =
            sqlite3_prepare_v2(m_connection->handle(), sql.constData(), -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!hasRowIds)
            break;
        return name;
    }
    fail(QCoreApplication::translate(
             "Database", "В таблице «%1» нет номеров строк (это таблица WITHOUT ROWID, или её собственные столбцы "
                         "названы rowid, _rowid_ и oid), и контакты в ней нельзя различить для правки")
             .arg(m_tableName));
}

void DataSet::setConnection(Connection *connection)
{
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (connection)
        connect(connection, &Connection::aboutToClose, this, &DataSet::dropStatements);
}

void DataSet::dropStatements()
{
    m_reader->reset();
}

void DataSet::load()
{
    m_rowIdName = findRowIdName();
    {
        Statement columns(*this, QStringLiteral("SELECT * FROM %1").arg(quoted(m_tableName)));
        m_fieldNames.clear();
        for (int f = 0; f < sqlite3_column_count(columns.get()); ++f)
            m_fieldNames << QString::fromUtf8(sqlite3_column_name(columns.get(), f));
    }
    // Fields are read and written by name: another program may reorder or
    // drop columns while the file is open here.
    m_present.assign(size_t(m_fieldNames.size()), true);
    m_schemaVersion = schemaVersion();

    // One pass over the table for the ids and the listed field, in the order
    // of the ids (the table's own order).
    const bool listed = m_listField >= 0 && m_listField < fieldCount();
    Statement select(*this,
                     listed ? QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                  .arg(m_rowIdName, quoted(m_fieldNames[m_listField]), quoted(m_tableName))
                            : QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(m_rowIdName, quoted(m_tableName)));
    auto column = std::make_shared<TextColumn>();
    m_rows.clear();
    reserveRows(*column);
    // Contacts are read once each, on opening or when first shown, so
    // pages are rarely read twice: a page cache of the usual size would
    // only cost the memory it fills, and each read would touch more of it.
    // A few pages keep the upper levels of the table's tree at hand.
    sqlite3_exec(m_connection->handle(), "PRAGMA cache_size = 32", nullptr, nullptr, nullptr);
    while (select.step()) {
        const char *listedText = nullptr;
        if (listed)
            listedText = column->append(reinterpret_cast<const char *>(sqlite3_column_text(select.get(), 1)),
                                        sqlite3_column_bytes(select.get(), 1));
        m_rows.appendUnread(sqlite3_column_int64(select.get(), 0), listedText);
    }
    m_listColumn = listed ? std::move(column) : nullptr;
}

void DataSet::reserveRows(TextColumn &column)
{
    // Row ids are mostly dense, so their range tells the count without a
    // pass, and the lists are sized once rather than copied as they grow.
    // Room reserved and never filled is never touched, so it costs no memory.
    // (Each in a query of its own: only so does SQLite find them in the index.)
    Statement range(*this, QStringLiteral("SELECT (SELECT max(%1) FROM %2) - (SELECT min(%1) FROM %2) + 1")
                               .arg(m_rowIdName, quoted(m_tableName)));
    if (!range.step() || sqlite3_column_type(range.get(), 0) != SQLITE_INTEGER)
        return;
    // Ids far apart must not reserve more rows than the file could hold.
    const qint64 fileRows = QFileInfo(m_connection->absolutePath()).size() / 8 + 1024;
    const qint64 rows = std::min({sqlite3_column_int64(range.get(), 0), fileRows, qint64(1) << 24});
    if (rows > 0) {
        m_rows.reserve(size_t(rows));
        column.reserve(size_t(rows));
    }
}

const char *DataSet::readBack(qint64 rowId)
{
    const char *block = m_reader->read(rowId);
    return block ? block : m_rows.pack(std::vector<RowStore::Value>(size_t(fieldCount())));
}

void DataSet::readRow(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows.isRead(row))
        return;
    checkStillTheFile();
    const qint64 rowId = m_rows.row(row).rowId;
    if (const char *block = withColumnsAsTheyStand([&] { return m_reader->read(rowId); }))
        takeRead(row, block);
    else
        markGone(row);
}

void DataSet::readAgain(int row)
{
    if (row < 0 || row >= m_rows.size() || (row == m_current && isEditing()))
        return;
    checkStillTheFile();
    const qint64 rowId = m_rows.row(row).rowId;
    const char *block = withColumnsAsTheyStand([&] { return m_reader->read(rowId); });
    if (!block)
        return;
    m_rows.replace(row, {rowId, block});
    emit rowChanged(row);
    if (row == m_current)
        emit currentChanged(row);
    emit written();
}

bool DataSet::namesAnother(int row, const char *block) const
{
    // Ids are reused: a row that no longer carries the name read on opening
    // is not the contact the list names.
    const char *listed = m_rows.row(row).block;
    if (!listed || m_rows.isRead(row) || m_listField < 0 || m_listField >= fieldCount() || !isPresent(m_listField))
        return false;
    return RowStore::value(block, m_listField).value_or(QByteArray()) != TextColumn::utf8(listed);
}

void DataSet::takeRead(int row, const char *block)
{
    const RowStore::Row known = m_rows.row(row);
    const bool another = namesAnother(row, block);
    m_rows.replace(row, {known.rowId, block});
    if (!another)
        return;
    emit rowChanged(row);
    emit foundChangedElsewhere(TextColumn::text(known.block), RowStore::text(block, m_listField));
}

void DataSet::readRows(int first, int last, WhenGone whenGone)
{
    first = std::max(first, 0);
    last = std::min(last, m_rows.size() - 1);
    std::vector<int> wanted;
    for (int row = first; row <= last; ++row)
        if (!m_rows.isRead(row))
            wanted.push_back(row);
    if (wanted.empty())
        return;
    if (wanted.size() == 1 && whenGone == WhenGone::Report) {
        readRow(wanted.front());
        return;
    }
    checkStillTheFile();
    std::vector<qint64> rowIds;
    QHash<qint64, int> rowOf;
    rowIds.reserve(wanted.size());
    for (int row : wanted) {
        rowIds.push_back(m_rows.row(row).rowId);
        rowOf.insert(rowIds.back(), row);
    }
    withColumnsAsTheyStand([&] {
        m_reader->readMany(rowIds, [&](qint64 rowId, const char *block) {
            const int row = rowOf.value(rowId, -1);
            // Ahead of need, another contact under the id is left to the
            // read that shows it, which tells.
            if (row >= 0 && !m_rows.isRead(row) && (whenGone == WhenGone::Report || !namesAnother(row, block)))
                takeRead(row, block);
        });
    });
    if (whenGone == WhenGone::Report)
        for (int row : wanted)
            if (!m_rows.isRead(row))
                markGone(row);
}

void DataSet::readAhead(int first, int last) noexcept
{
    if (!isActive() || !m_connection->isOpen() || (!m_keepReplacedFile && m_connection->hasMoved()))
        return;
    sqlite3 *db = m_connection->handle();
    sqlite3_busy_timeout(db, 0);
    try {
        readRows(first, last, WhenGone::LeaveUnread);
    } catch (const std::exception &) {
        // Nothing was asked for yet: the read that shows these rows tells.
    }
    sqlite3_busy_timeout(db, m_connection->busyTimeoutMs());
}

void DataSet::markGone(int row)
{
    // What was read on open is all there is to show of it.
    const qint64 rowId = m_rows.row(row).rowId;
    const char *listed = m_rows.row(row).block;
    std::vector<RowStore::Value> values(static_cast<size_t>(fieldCount()));
    QString contact;
    if (listed) {
        values[size_t(m_listField)] = TextColumn::utf8(listed);
        contact = TextColumn::text(listed);
    }
    const char *block = m_rows.pack(values);
    m_rows.replaceWithGone(row, {rowId, block});
    emit foundDeletedElsewhere(contact);
}

QString DataSet::listedTextAt(int row) const
{
    if (m_listField < 0 || m_listField >= fieldCount() || row < 0 || row >= m_rows.size())
        return QString();
    if (row == m_current && isEditing())
        return m_edit.value(m_listField).value_or(QString());
    const char *block = m_rows.row(row).block;
    if (m_rows.isRead(row))
        return RowStore::text(block, m_listField);
    return block ? TextColumn::text(block) : QString();
}

bool DataSet::isGoneBeforeRead(int row) const
{
    return m_rows.isGone(row);
}

void DataSet::close()
{
    if (!isActive())
        return;
    dropStatements();
    m_rows.clear();
    m_listColumn.reset();
    m_fieldNames.clear();
    m_deletedElsewhere.clear();
    m_present.clear();
    m_keepReplacedFile = false;
    m_toldReplaced = false;
    m_edit.clear();
    m_current = -1;
    m_currentBeforeEmpty = -1;
    m_eof = true;
    m_state = State::Inactive;
    emit activeChanged();
    emit stateChanged();
}

bool DataSet::canModify() const
{
    return isActive() && m_connection && m_connection->isOpen() && !m_connection->isReadOnly() && !m_keepReplacedFile;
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
    if (recNo == this->recNo())
        return;
    if (recNo < 1 || recNo > m_rows.size())
        fail(QCoreApplication::translate(
                 "Database", "Контакта номер %1 нет: в таблице %2 контактов. Выберите контакт в списке ещё раз.")
                 .arg(recNo)
                 .arg(recordCount()));
    int target = recNo - 1;
    // Leaving a new record nobody typed into drops it, and the rows after
    // it move up: the target is still the row that was asked for.
    const int pending = m_current;
    const int rowsBefore = m_rows.size();
    checkBrowseMode();
    if (m_rows.size() < rowsBefore && target > pending)
        --target;
    readRow(target); // a failed read leaves the data set where it was
    m_current = target;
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
    readRow(0);
    m_current = m_rows.size() > 0 ? 0 : -1;
    m_eof = m_rows.size() == 0;
    emit currentChanged(m_current);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    readRow(m_rows.size() - 1);
    m_current = m_rows.size() - 1;
    m_eof = true;
    emit currentChanged(m_current);
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    if (m_current + 1 < m_rows.size()) {
        readRow(m_current + 1);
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
        fail(QCoreApplication::translate("Database", "Нет поля номер %1: в таблице %2 полей.")
                 .arg(field + 1)
                 .arg(fieldCount()));
}

QString DataSet::fieldText(int field)
{
    checkField(field);
    return m_current >= 0 ? textAt(m_current, field) : QString();
}

bool DataSet::fieldIsNull(int field)
{
    checkField(field);
    if (m_current < 0)
        return true;
    if (isEditing())
        return !m_edit.value(field).has_value();
    readRow(m_current);
    return RowStore::isNull(m_rows.row(m_current).block, field);
}

QString DataSet::textAt(int row, int field)
{
    if (row == m_current && isEditing())
        return m_edit.value(field).value_or(QString());
    readRow(row);
    return RowStore::text(m_rows.row(row).block, field);
}

void DataSet::setFieldText(int field, const QString &text)
{
    if (!isEditing())
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    checkField(field);
    // An emptied field is stored as NULL, as text fields always were.
    m_edit.set(field, text);
    emit rowChanged(m_current);
}

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (m_rows.size() == 0)
        fail(QCoreApplication::translate("Database", "В таблице нет контактов."));
    readRow(m_current);
    if (isGoneBeforeRead(m_current))
        fail(QCoreApplication::translate(
                 "Database", "Контакт «%1» удалила другая программа, и изменить его нельзя. Его можно убрать отсюда "
                             "(удалить запись).")
                 .arg(listedTextAt(m_current)));
    m_edit.start(m_rows.row(m_current).block, fieldCount());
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

void DataSet::showRows(std::vector<int> tableRows)
{
    reorder([&] { m_rows.show(std::move(tableRows)); });
}

void DataSet::showAllRows()
{
    reorder([&] { m_rows.showAll(); });
}

void DataSet::reorder(const std::function<void()> &change)
{
    checkActive();
    checkBrowseMode();
    const int currentInTable = m_current >= 0 ? m_rows.tableIndexOf(m_current) : m_currentBeforeEmpty;
    emit rowsAboutToBeReordered();
    change();
    const int stays = currentInTable >= 0 ? m_rows.indexOfTableRow(currentInTable) : -1;
    m_currentBeforeEmpty = m_rows.size() == 0 ? currentInTable : -1;
    m_current = stays >= 0 ? stays : (m_rows.size() > 0 ? 0 : -1);
    m_eof = m_rows.size() == 0;
    emit rowsReordered();
    // The contact now current is read ahead for the fields; what cannot be
    // read now is told by the read that shows it.
    readAhead(m_current, m_current);
    emit currentChanged(m_current);
}

void DataSet::insertAt(int row)
{
    emit rowAboutToBeInserted(row);
    m_currentBeforeEmpty = -1; // the table's rows are numbered anew
    m_rows.insert(row, RowStore::Row{0, RowStore::NewRow});
    m_current = row;
    m_eof = false;
    m_edit.start(RowStore::NewRow, fieldCount());
    m_state = State::Insert;
    emit rowInserted(row);
    emit currentChanged(row);
    emit stateChanged();
}
