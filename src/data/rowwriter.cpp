/*
 * Builds and runs the UPDATE, INSERT and DELETE statements for one row. Updates and deletions
 * carry a condition on the row id and on each present field's value as read, so the number of rows
 * changed tells whether the row was still the same. Both kinds of insertion gather columns and
 * values in step and share one statement builder. Fields not present in the table are left out
 * throughout.
 */
#include "rowwriter.h"

QString DataSet::RowWriter::whereAsRead() const
{
    // A row changed since it was read matches nothing.
    QString where = m_owner.m_rowIdName + QStringLiteral(" = ?");
    // IS lets NULL match NULL, which = would not. The cast compares a column of any type with the
    // text that was read, and BINARY overrides a column's own collation, under which "Ann" and
    // "ann" might count as equal.
    for (int f = 0; f < m_owner.fieldCount(); ++f)
        if (m_owner.isPresent(f))
            where += QStringLiteral(" AND CAST(%1 AS TEXT) IS ? COLLATE BINARY").arg(quoted(m_owner.m_fieldNames[f]));
    return where;
}

void DataSet::RowWriter::bindAsRead(Statement &statement, int firstParameter, const RowStore::Row &row) const
{
    // Must follow the placeholders of whereAsRead(): the row id, then the present fields in the
    // same order. A field skipped in one and not in the other would shift every later value.
    statement.bind(firstParameter, row.rowId);
    int parameter = firstParameter + 1;
    for (int f = 0; f < m_owner.fieldCount(); ++f)
        if (m_owner.isPresent(f))
            statement.bind(parameter++, RowStore::value(row.block, f));
}

DataSet::RowWriter::Update DataSet::RowWriter::update(const RowStore::Row &row, const EditBuffer &edit)
{
    QStringList assignments;
    std::vector<int> changed;
    for (int f = 0; f < m_owner.fieldCount(); ++f)
        if (edit.isChanged(f) && m_owner.isPresent(f)) {
            assignments << quoted(m_owner.m_fieldNames[f]) + QStringLiteral(" = ?");
            changed.push_back(f);
        }
    // An UPDATE with an empty SET list is not valid SQL.
    if (changed.empty())
        return Update::NothingToWrite;
    Statement update(m_owner,
                     QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(quoted(m_owner.m_tableName), assignments.join(QStringLiteral(", ")), whereAsRead()));
    // Parameters are numbered through the whole statement. With two changed fields out of three
    // present, 1 and 2 are the new values, 3 is the row id and 4 to 6 are the values as read.
    int parameter = 1;
    for (int f : changed)
        update.bind(parameter++, edit.stored(f));
    bindAsRead(update, parameter, row);
    update.step();
    // An UPDATE that matches no row still succeeds in SQLite, so the count is what shows a row
    // changed or deleted meanwhile.
    return sqlite3_changes(update.db()) > 0 ? Update::Written : Update::NotAsRead;
}

// The columns come already quoted, and values holds one entry for each, in the same order. With no
// columns the DEFAULT VALUES form is needed, as SQL does not accept an empty column list here.
qint64 DataSet::RowWriter::insertColumns(const QStringList &columns, const std::vector<RowStore::Value> &values)
{
    const QString table = quoted(m_owner.m_tableName);
    Statement insert(m_owner,
                     columns.isEmpty()
                         ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QStringLiteral(", ")),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values[i]);
    insert.step();
    return sqlite3_last_insert_rowid(insert.db());
}

qint64 DataSet::RowWriter::insert(const EditBuffer &edit)
{
    QStringList columns;
    std::vector<RowStore::Value> values;
    // A field without a value is left out rather than written as NULL, so the column's own default
    // applies.
    for (int f = 0; f < m_owner.fieldCount(); ++f)
        if (edit.value(f) && m_owner.isPresent(f)) {
            columns << quoted(m_owner.m_fieldNames[f]);
            values.push_back(edit.stored(f));
        }
    return insertColumns(columns, values);
}

qint64 DataSet::RowWriter::reinsert(const RowStore::Row &row, const EditBuffer &edit)
{
    QStringList columns;
    std::vector<RowStore::Value> values;
    for (int f = 0; f < m_owner.fieldCount(); ++f) {
        // Without the row id column the file assigns a fresh id; one the user typed is kept.
        if ((f == m_owner.m_rowIdColumn && !edit.isChanged(f)) || !m_owner.isPresent(f))
            continue;
        columns << quoted(m_owner.m_fieldNames[f]);
        // Unlike insert(), this writes a NULL explicitly, so a column default does not replace a
        // value the row had as NULL.
        values.push_back(edit.isChanged(f) ? edit.stored(f) : RowStore::value(row.block, f));
    }
    return insertColumns(columns, values);
}

bool DataSet::RowWriter::remove(const RowStore::Row &row)
{
    Statement del(m_owner, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_owner.m_tableName), whereAsRead()));
    // The condition is the statement's only source of parameters, so they start at 1.
    bindAsRead(del, 1, row);
    del.step();
    return sqlite3_changes(del.db()) > 0;
}
