#pragma once
#include "rowstore.h"

#include <QString>
#include <optional>
#include <vector>

// The record being edited: each field's text as typed (nothing = NULL),
// which fields the user set, and whether any was. Empty while no record is
// being edited.
class EditBuffer {
public:
    // A row's values, none set yet; a new row starts with every field NULL.
    void start(const char *block, int fieldCount);
    void clear();

    bool modified() const { return m_modified; }
    bool isChanged(int field) const { return m_changed[size_t(field)]; }
    const std::optional<QString> &value(int field) const { return m_values[size_t(field)]; }
    // Empty text is NULL.
    void set(int field, const QString &text);
    // The field as the file would take it: UTF-8, nothing for NULL.
    RowStore::Value stored(int field) const;

private:
    std::vector<std::optional<QString>> m_values;
    std::vector<bool> m_changed;
    bool m_modified = false;
};
