#include "textcolumn.h"

#include <algorithm>

void TextColumn::reserve(size_t rows)
{
    m_rowIds.reserve(rows);
    m_ends.reserve(rows);
}

void TextColumn::append(qint64 rowId, const char *utf8, int bytes)
{
    if (utf8 && bytes > 0)
        m_bytes.insert(m_bytes.end(), utf8, utf8 + bytes);
    m_rowIds.push_back(rowId);
    m_ends.push_back(m_bytes.size());
}

QString TextColumn::text(int row) const
{
    const size_t from = begin(row);
    return QString::fromUtf8(m_bytes.data() + from, qsizetype(m_ends[size_t(row)] - from));
}

QByteArray TextColumn::utf8(int row) const
{
    const size_t from = begin(row);
    return QByteArray(m_bytes.data() + from, qsizetype(m_ends[size_t(row)] - from));
}

int TextColumn::find(qint64 rowId) const
{
    const auto it = std::lower_bound(m_rowIds.begin(), m_rowIds.end(), rowId);
    return it != m_rowIds.end() && *it == rowId ? int(it - m_rowIds.begin()) : -1;
}
