/*
 * Keeps a table's rows in memory and maps places shown to places in the table. Values are packed
 * once into arena blocks and read back by walking the length prefixes. Rows and their states are
 * parallel vectors, so each insertion or removal touches both, and in a chosen order the shown
 * places are renumbered as well. Blocks live until clear(), even when their row is removed or
 * replaced.
 */
#include "rowstore.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qint32 NullLength = -1;

// Finds the length prefix of a field; the data follows it.
const char *seek(const char *block, int field, qint32 &length)
{
    // The block carries no field count, so the field must be below the number packed. For "ab",
    // NULL, "c" the prefixes lie at bytes 0, 6 and 10, and field 2 gives byte 14 with length 1.
    // Prefixes may be unaligned, hence the memcpy.
    const char *p = block;
    for (;;) {
        std::memcpy(&length, p, sizeof length);
        p += sizeof length;
        if (field-- == 0)
            return p;
        // NULL (-1) and empty (0) have no data to step over.
        if (length > 0)
            p += length;
    }
}

} // namespace

namespace {
// Only the address matters: readers compare the pointer with NewRow before seeking, as there is no
// length prefix here.
const char newRowMark = 0;
}
const char *const RowStore::NewRow = &newRowMark;

void RowStore::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_states.clear();
    m_states.shrink_to_fit();
    // This ends the life of every packed block, so pointers from pack() must not be used
    // afterwards.
    m_arena.clear();
    showAll();
    ++m_generation;
}

void RowStore::show(std::vector<int> tableRows)
{
    m_shown = std::move(tableRows);
    // A flag of its own, as an empty list is a valid choice that shows no rows. The generation
    // stays as it is, since no row came or went.
    m_ordered = true;
}

void RowStore::showAll()
{
    m_shown.clear();
    m_shown.shrink_to_fit();
    m_ordered = false;
}

int RowStore::indexOfTableRow(int tableIndex) const
{
    if (!m_ordered)
        return tableIndex >= 0 && tableIndex < tableSize() ? tableIndex : -1;
    // A linear search: in a chosen order the cost grows with the number of rows shown.
    const auto found = std::find(m_shown.begin(), m_shown.end(), tableIndex);
    return found == m_shown.end() ? -1 : int(found - m_shown.begin());
}

void RowStore::insert(int index, Row row)
{
    // With {4, 1, 3} shown, insert(1) takes table place 1. The places from 1 up move on, giving
    // {5, 2, 4}, and the new row makes it {5, 1, 2, 4}.
    const int tableIndex = !m_ordered ? index : index < int(m_shown.size()) ? m_shown[size_t(index)] : tableSize();
    ++m_generation;
    m_rows.insert(m_rows.begin() + tableIndex, row);
    m_states.insert(m_states.begin() + tableIndex, State::Read);
    if (!m_ordered)
        return;
    for (int &shown : m_shown)
        if (shown >= tableIndex)
            ++shown;
    // Added after the renumbering, which would otherwise shift the new entry too.
    m_shown.insert(m_shown.begin() + index, tableIndex);
}

void RowStore::remove(int index)
{
    // Taken first, as at() reads the entry erased below. Removing place 1 from {5, 1, 2, 4} leaves
    // {5, 2, 4}, then {4, 1, 3} once the places above 1 close up.
    const int tableIndex = int(at(index));
    ++m_generation;
    m_rows.erase(m_rows.begin() + tableIndex);
    m_states.erase(m_states.begin() + tableIndex);
    if (!m_ordered)
        return;
    m_shown.erase(m_shown.begin() + index);
    for (int &shown : m_shown)
        if (shown > tableIndex)
            --shown;
}

const char *RowStore::pack(const std::vector<std::pair<const char *, int>> &values)
{
    // The size is summed first so that the row gets one contiguous block: "ab", NULL, "c" take 6 +
    // 4 + 5 = 15 bytes.
    size_t bytes = 0;
    for (const auto &[data, length] : values)
        bytes += sizeof(qint32) + (data ? size_t(length) : 0);
    char *block = m_arena.allocate(bytes);
    char *p = block;
    for (const auto &[data, length] : values) {
        // A non-null pointer with length 0 is stored as 0, which keeps an empty value apart from
        // NULL.
        const qint32 prefix = data ? length : NullLength;
        std::memcpy(p, &prefix, sizeof prefix);
        p += sizeof prefix;
        if (data && length > 0) {
            std::memcpy(p, data, size_t(length));
            p += length;
        }
    }
    return block;
}

const char *RowStore::pack(const std::vector<Value> &values)
{
    std::vector<std::pair<const char *, int>> raw;
    raw.reserve(values.size());
    // The pairs point into the caller's values, which outlive the call below. An empty QByteArray
    // still has a non-null constData(), so it is not taken for NULL.
    for (const Value &v : values)
        raw.emplace_back(v ? v->constData() : nullptr, v ? int(v->size()) : 0);
    return pack(raw);
}

bool RowStore::isNull(const char *block, int field)
{
    if (!block || block == NewRow)
        return true;
    qint32 length;
    seek(block, field, length);
    return length == NullLength;
}

QString RowStore::text(const char *block, int field)
{
    if (!block || block == NewRow)
        return QString();
    qint32 length;
    const char *data = seek(block, field, length);
    // NULL and empty both come back as a null QString; value() or isNull() tells them apart.
    return length > 0 ? QString::fromUtf8(data, length) : QString();
}

RowStore::Value RowStore::value(const char *block, int field)
{
    if (!block || block == NewRow)
        return std::nullopt;
    qint32 length;
    const char *data = seek(block, field, length);
    if (length == NullLength)
        return std::nullopt;
    // A copy, so it stays valid after the store is cleared.
    return QByteArray(data, length);
}
