#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// One field of every row as the table was read when it opened, with each
// row's id: the ids in one array, the texts end to end in another, so a
// million nicknames cost their bytes and two numbers each. It never changes
// once read; whoever shows it shares it rather than copying it.
class TextColumn {
public:
    void reserve(size_t rows);
    void append(qint64 rowId, const char *utf8, int bytes); // a null pointer: an empty text

    int size() const { return int(m_rowIds.size()); }
    qint64 rowId(int row) const { return m_rowIds[size_t(row)]; }
    QString text(int row) const;
    QByteArray utf8(int row) const;
    // The row read with this id; -1 when there was none. The rows were read
    // in the order of their ids.
    int find(qint64 rowId) const;

private:
    size_t begin(int row) const { return row == 0 ? 0 : m_ends[size_t(row) - 1]; }
    std::vector<qint64> m_rowIds;
    std::vector<quint64> m_ends; // where each text ends in m_bytes
    std::vector<char> m_bytes;
};
