/*
 * Fetches table rows by id and packs their values into the owner's row store, so callers get
 * pointers into that store. Each of the two statements is prepared on first use and kept until
 * reset(): one for a single id, one for a block of 64.
 */
#include "rowreader.h"

void DataSet::RowReader::reset()
{
    m_one.reset();
    m_many.reset();
}

const char *DataSet::RowReader::read(qint64 rowId)
{
    if (!m_one)
        m_one = std::make_unique<Statement>(
            m_owner, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(m_owner.columnList(), quoted(m_owner.m_tableName), m_owner.m_rowIdName));
    Statement &select = *m_one;
    const auto done = select.resetWhenDone();
    select.bind(1, rowId);
    if (!select.step())
        return nullptr;
    return m_owner.m_rows.pack(select.values(0, m_owner.fieldCount()));
}

void DataSet::RowReader::readMany(const std::vector<qint64> &rowIds,
                                  const std::function<void(qint64, const char *)> &found)
{
    if (!m_many)
        m_many = std::make_unique<Statement>(
            m_owner, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                         .arg(m_owner.m_rowIdName, m_owner.columnList(), quoted(m_owner.m_tableName),
                              QStringList(Block, QStringLiteral("?")).join(QLatin1Char(','))));
    // 130 ids take three runs, of 64, 64 and 2 ids; an empty list takes none.
    for (size_t start = 0; start < rowIds.size(); start += Block) {
        const size_t end = std::min(rowIds.size(), start + Block);
        Statement &select = *m_many;
        const auto done = select.resetWhenDone();
        // Bindings outlast a reset, so each run binds all 64 places: in that third run places 3 to
        // 64 become NULL, or the ids of the run before would match again.
        for (int i = 0; i < Block; ++i) {
            if (start + size_t(i) < end)
                select.bind(i + 1, rowIds[start + size_t(i)]);
            else
                select.bind(i + 1, RowStore::Value()); // matches nothing
        }
        // Rows arrive in SQLite's order, not that of rowIds, and an id repeated within one block
        // is found once.
        while (select.step())
            found(sqlite3_column_int64(select.get(), 0), m_owner.m_rows.pack(select.values(1, m_owner.fieldCount())));
    }
}
