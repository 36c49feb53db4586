// The writing half of the data set: posts, inserts and deletes, each
// checked against the row as it was read, so a row another program changed
// in the meantime is never overwritten.
#include "dataerror.h"
#include "rowreader.h"
#include "sqlstatement.h"

#include <QScopeGuard>
#include <QCoreApplication>

QString DataSet::whereOriginal() const
{
    // The row as it was read: a row changed since then matches nothing.
    QString where = m_rowIdName + QStringLiteral(" = ?");
    for (int f = 0; f < fieldCount(); ++f)
        if (isPresent(f))
            where += QStringLiteral(" AND CAST(%1 AS TEXT) IS ? COLLATE BINARY").arg(quoted(m_fieldNames[f]));
    return where;
}

void DataSet::matchOriginal(Statement &statement, int firstParameter, const char *original) const
{
    statement.bind(firstParameter, m_rows.row(m_current).rowId);
    int parameter = firstParameter + 1;
    for (int f = 0; f < fieldCount(); ++f)
        if (isPresent(f))
            statement.bind(parameter++, RowStore::value(original, f));
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    emit updateRecord();
    checkStillTheFile();
    {
        m_failingWrite = QCoreApplication::translate("Database", "Контакт «%1» не сохранён.").arg(nameOf(m_current));
        const auto named = qScopeGuard([this] { m_failingWrite.clear(); });
        Transaction write(*this, m_connection->busyTimeoutMs());
        const std::optional<RowStore::Row> written =
            withColumnsAsTheyStand([this] { return m_state == State::Insert ? postInsert() : postEdit(); });
        write.commit();
        // Only what the file now holds is taken in.
        if (written)
            m_rows.replace(m_current, *written);
    }
    m_edit.clear();
    m_state = State::Browse;
    emit rowChanged(m_current);
    emit stateChanged();
}

std::optional<RowStore::Row> DataSet::postEdit()
{
    const RowStore::Row current = m_rows.row(m_current);
    if (m_deletedElsewhere.contains(current.rowId))
        return reinsertDeleted(current);
    refuseTypingInLostFields();
    QStringList assignments;
    std::vector<int> changed;
    for (int f = 0; f < fieldCount(); ++f)
        if (m_edit.isChanged(f) && isPresent(f)) {
            assignments << quoted(m_fieldNames[f]) + QStringLiteral(" = ?");
            changed.push_back(f);
        }
    if (changed.empty())
        return std::nullopt;

    const RowStore::Row row = m_rows.row(m_current);
    Statement update(*this, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(quoted(m_tableName), assignments.join(QStringLiteral(", ")), whereOriginal()));
    int parameter = 1;
    for (int f : changed)
        update.bind(parameter++, m_edit.stored(f));
    matchOriginal(update, parameter, row.block);
    update.step();
    if (sqlite3_changes(update.db()) == 0)
        refuseForAnotherProgram(row);
    return RowStore::Row{row.rowId, readBack(row.rowId)};
}

void DataSet::refuseTypingInLostFields() const
{
    for (int f = 0; f < fieldCount(); ++f)
        if (!isPresent(f) && m_edit.isChanged(f) && m_edit.value(f))
            fail(QCoreApplication::translate(
                     "Database", "%1 Поля «%2» больше нет в таблице «%3»: другая программа изменила таблицу, пока она "
                                 "была открыта здесь. Сотрите набранное в этом поле, чтобы сохранить остальное, или "
                                 "отмените правку.")
                     .arg(m_failingWrite, m_fieldNames[f], m_tableName));
}

RowStore::Row DataSet::postInsert()
{
    refuseTypingInLostFields();
    QStringList columns;
    std::vector<RowStore::Value> values;
    for (int f = 0; f < fieldCount(); ++f)
        if (m_edit.value(f) && isPresent(f)) {
            columns << quoted(m_fieldNames[f]);
            values.push_back(m_edit.stored(f));
        }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_tableName))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(m_tableName), columns.join(QStringLiteral(", ")),
                                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    Statement insert(*this, sql);
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values[i]);
    insert.step();
    const qint64 rowId = sqlite3_last_insert_rowid(insert.db());
    return RowStore::Row{rowId, readBack(rowId)};
}

QString DataSet::nameOf(int row)
{
    // The nickname, as the user sees it: the table's second field.
    return fieldCount() > 1 ? textAt(row, 1) : QString();
}

void DataSet::refuseForAnotherProgram(const RowStore::Row &row)
{
    // What the user typed stays pending. The row is read again, so the next
    // post is measured against what the other program wrote (and writes
    // over it) and a cancel shows it; a row the other program deleted is
    // offered back as a new contact by the next post, or dropped by a cancel.
    const QString contact = fieldText(1);
    if (const char *now = m_reader->read(row.rowId)) {
        m_rows.replace(m_current, {row.rowId, now});
        emit rowChanged(m_current);
        fail(QCoreApplication::translate(
                 "Database", "Контакт «%1» изменила другая программа, пока он был открыт здесь. Ваши изменения не "
                             "потеряны: сохраните ещё раз, чтобы записать их поверх, или отмените их, чтобы увидеть "
                             "то, что записала другая программа.")
                 .arg(contact));
    }
    m_deletedElsewhere.insert(row.rowId);
    fail(QCoreApplication::translate(
             "Database", "Контакт «%1» удалила другая программа. Ваши изменения не потеряны: сохраните ещё раз, чтобы "
                         "вернуть его новым контактом, или отмените их, чтобы убрать его отсюда.")
             .arg(contact));
}

RowStore::Row DataSet::reinsertDeleted(const RowStore::Row &row)
{
    // Every field as the user sees it, but the row id: the file gives a new one.
    QStringList columns;
    std::vector<RowStore::Value> values;
    for (int f = 0; f < fieldCount(); ++f) {
        if ((f == m_rowIdColumn && !m_edit.isChanged(f)) || !isPresent(f))
            continue;
        columns << quoted(m_fieldNames[f]);
        values.push_back(m_edit.isChanged(f) ? m_edit.stored(f) : RowStore::value(row.block, f));
    }
    Statement insert(*this, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(m_tableName), columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values[i]);
    insert.step();
    m_deletedElsewhere.remove(row.rowId);
    const qint64 rowId = sqlite3_last_insert_rowid(insert.db());
    return RowStore::Row{rowId, readBack(rowId)};
}

void DataSet::discardPending()
{
    // A contact another program deleted goes when its change is given up.
    const bool deletedElsewhere = m_state == State::Edit && m_deletedElsewhere.remove(m_rows.row(m_current).rowId);
    const bool inserting = m_state == State::Insert || deletedElsewhere;
    m_edit.clear();
    m_state = State::Browse;
    // Views let go of what they hold of the change (an open cell) before
    // its row goes, so nothing of it can come back into another row.
    emit stateChanged();
    if (inserting)
        dropRow(m_current);
    else
        emit rowChanged(m_current);
}

void DataSet::cancel()
{
    checkActive();
    if (isEditing())
        discardPending();
}

void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    emit updateRecord();
    if (m_edit.modified())
        post();
    else
        discardPending();
}

void DataSet::remove()
{
    checkActive();
    if (m_state == State::Insert) {
        discardPending();
        return;
    }
    if (m_rows.size() == 0)
        fail(QCoreApplication::translate("Database", "В таблице нет контактов."));
    if (m_state == State::Edit)
        discardPending();

    const int removed = m_current;
    checkStillTheFile();
    readRow(removed); // the delete is measured against what was read
    if (isGoneBeforeRead(removed)) {
        // Already gone from the file: it only leaves the data set.
        dropRow(removed);
        return;
    }
    const RowStore::Row row = m_rows.row(removed);
    m_failingWrite = QCoreApplication::translate("Database", "Контакт «%1» не удалён.").arg(nameOf(removed));
    const auto named = qScopeGuard([this] { m_failingWrite.clear(); });
    const int deleted = withColumnsAsTheyStand([&] {
        Statement del(*this, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_tableName), whereOriginal()));
        matchOriginal(del, 1, row.block);
        del.step();
        return sqlite3_changes(del.db());
    });
    if (deleted == 0)
        fail(QCoreApplication::translate(
            "Database", "Контакт изменила или удалила другая программа, пока он был открыт здесь; он не удалён."));
    dropRow(removed);
}

void DataSet::dropRow(int row)
{
    emit rowAboutToBeRemoved(row);
    m_rows.remove(row);
    emit rowRemoved(row);
    m_current = std::min(row, m_rows.size() - 1);
    m_eof = m_rows.size() == 0;
    emit currentChanged(m_current);
}
