#pragma once
#include "arena.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One field of every row as the table was read when it opened: each text
// length-prefixed in an arena and reached through one pointer, so a million
// nicknames cost their bytes and a pointer each, and growing never copies
// them. It never changes once read; whoever shows it shares it rather than
// copying it, and a text's entry can stand for it elsewhere.
class TextColumn {
public:
    // Appends a text (a null pointer: an empty one); returns its entry.
    const char *append(const char *utf8, int bytes);
    void reserve(size_t rows) { m_entries.reserve(rows); }

    int size() const { return int(m_entries.size()); }
    const char *entry(int row) const { return m_entries[size_t(row)]; }
    QString text(int row) const { return text(entry(row)); }

    static QString text(const char *entry);
    static QByteArray utf8(const char *entry);

private:
    std::vector<const char *> m_entries;
    Arena m_arena;
};
