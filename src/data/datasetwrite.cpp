// The writing half of the data set: posting the record being edited and
// deleting the current one, and what happens when another program changed
// or deleted the row since it was read. The checked writes themselves are
// the row writer's.
#include "dataerror.h"
#include "rowreader.h"
#include "rowwriter.h"
#include "sqlstatement.h"

#include <QScopeGuard>
#include <QCoreApplication>

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    emit updateRecord();
    checkStillTheFile();
    PostedChange change;
    {
        m_failingWrite = QCoreApplication::translate("Database", "Контакт «%1» не сохранён.").arg(nameOf(m_current));
        const auto named = qScopeGuard([this] { m_failingWrite.clear(); });
        const RowStore::Row before = m_rows.row(m_current);
        change.inserted = m_state == State::Insert || m_deletedElsewhere.contains(before.rowId);
        Transaction write(*this, m_connection->busyTimeoutMs());
        const std::optional<RowStore::Row> written =
            withColumnsAsTheyStand([this] { return m_state == State::Insert ? postInsert() : postEdit(); });
        write.commit();
        // Only what the file now holds is taken in.
        if (written) {
            m_rows.replace(m_current, *written);
            change.rowId = written->rowId;
            change.fieldNames = m_fieldNames;
            for (int field = 0; field < fieldCount(); ++field) {
                if (!change.inserted)
                    change.before.push_back(RowStore::value(before.block, field));
                change.after.push_back(RowStore::value(written->block, field));
            }
        }
    }
    m_edit.clear();
    m_state = State::Browse;
    emit rowChanged(m_current);
    emit stateChanged();
    emit written();
    if (change.rowId)
        emit posted(change);
}

std::optional<RowStore::Row> DataSet::postEdit()
{
    const RowStore::Row row = m_rows.row(m_current);
    if (m_deletedElsewhere.contains(row.rowId)) {
        const qint64 rowId = m_writer->reinsert(row, m_edit);
        m_deletedElsewhere.remove(row.rowId);
        return RowStore::Row{rowId, readBack(rowId)};
    }
    refuseTypingInLostFields();
    switch (m_writer->update(row, m_edit)) {
    case RowWriter::Update::NothingToWrite:
        return std::nullopt;
    case RowWriter::Update::NotAsRead:
        refuseForAnotherProgram(row);
    case RowWriter::Update::Written:
        break;
    }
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
    const qint64 rowId = m_writer->insert(m_edit);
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
    qint64 keptAs = 0;
    {
        // Kept and removed together, or neither.
        Transaction write(*this, m_connection->busyTimeoutMs());
        if (m_removalKeeper)
            keptAs = m_removalKeeper(row.rowId);
        if (!withColumnsAsTheyStand([&] { return m_writer->remove(row); }))
            fail(QCoreApplication::translate(
                "Database", "Контакт изменила или удалила другая программа, пока он был открыт здесь; он не удалён."));
        write.commit();
    }
    dropRow(removed);
    emit written();
    emit rowRemovedFromFile(row.rowId, keptAs);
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
