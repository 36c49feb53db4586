#include "rowstore.h"

#include <cstring>

namespace {

constexpr qint32 NullLength = -1;

// Finds the length prefix of a field; the data follows it.
const char *seek(const char *block, int field, qint32 &length)
{
    const char *p = block;
    for (;;) {
        std::memcpy(&length, p, sizeof length);
        p += sizeof length;
        if (field-- == 0)
            return p;
        if (length > 0)
            p += length;
    }
}

} // namespace

namespace {
const char newRowMark = 0;
}
const char *const RowStore::NewRow = &newRowMark;

void RowStore::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_states.clear();
    m_states.shrink_to_fit();
    m_arena.clear();
}

const char *RowStore::pack(const std::vector<std::pair<const char *, int>> &values)
{
    size_t bytes = 0;
    for (const auto &[data, length] : values)
        bytes += sizeof(qint32) + (data ? size_t(length) : 0);
    char *block = m_arena.allocate(bytes);
    char *p = block;
    for (const auto &[data, length] : values) {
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
    return QByteArray(data, length);
}
