/*
 * Stores texts one after another in an arena, each behind its length, and reads them back from the
 * entry pointer alone. append() writes the prefix that payload() decodes, so the two must change
 * together.
 */
#include "textcolumn.h"

#include <cstring>

namespace {

// A text's length takes one byte below 255, else a marker and four bytes.
constexpr unsigned char LongText = 0xff;

const char *payload(const char *entry, qint32 &length)
{
    const auto first = static_cast<unsigned char>(entry[0]);
    if (first != LongText) {
        length = first;
        return entry + 1;
    }
    // Copied bytewise, as the four bytes follow the marker and need not be aligned.
    std::memcpy(&length, entry + 1, sizeof length);
    return entry + 1 + sizeof length;
}

} // namespace

const char *TextColumn::append(const char *utf8, int bytes)
{
    const qint32 length = utf8 ? std::max(bytes, 0) : 0;
    // 254 bytes take a one-byte prefix; 255 would look like the marker, so from there on the
    // prefix is five bytes.
    const size_t prefix = length < LongText ? 1 : 1 + sizeof length;
    char *entry = m_arena.allocate(prefix + size_t(length));
    if (length < LongText) {
        entry[0] = char(length);
    } else {
        entry[0] = char(LongText);
        std::memcpy(entry + 1, &length, sizeof length);
    }
    if (length > 0)
        std::memcpy(entry + prefix, utf8, size_t(length));
    m_entries.push_back(entry);
    return entry;
}

QString TextColumn::text(const char *entry)
{
    qint32 length;
    const char *data = payload(entry, length);
    return QString::fromUtf8(data, length);
}

QByteArray TextColumn::utf8(const char *entry)
{
    qint32 length;
    const char *data = payload(entry, length);
    return QByteArray(data, length);
}
