/*
 * Holds one record's pending text between start, which sizes both vectors for the field accessors,
 * and clear, which empties them.
 */
#include "editbuffer.h"

void EditBuffer::start(const char *block, int fieldCount)
{
    m_values.assign(size_t(fieldCount), std::nullopt);
    if (block && block != RowStore::NewRow)
        for (int f = 0; f < fieldCount; ++f)
            if (!RowStore::isNull(block, f))
                m_values[size_t(f)] = RowStore::text(block, f);
    m_changed.assign(size_t(fieldCount), false);
    m_modified = false;
}

void EditBuffer::clear()
{
    m_values.clear();
    m_changed.clear();
    m_modified = false;
}

void EditBuffer::set(int field, const QString &text)
{
    m_values[size_t(field)] = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    // Marked even when the text equals the old value: setting "Anna" over "Anna" still makes the
    // record modified.
    m_changed[size_t(field)] = true;
    m_modified = true;
}

RowStore::Value EditBuffer::stored(int field) const
{
    const std::optional<QString> &text = m_values[size_t(field)];
    return text ? RowStore::Value(text->toUtf8()) : std::nullopt;
}
