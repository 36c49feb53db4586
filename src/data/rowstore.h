#pragma once
#include "arena.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The rows of a table, each with its values once they have been read,
// packed tightly: a row's values are one block of length-prefixed UTF-8 in
// a chunked arena, so the contacts cost little more than their text, and
// reaching row n is an index into a vector.
//
// Rows are reached by their place in what is shown: the table's own order,
// or a chosen order of some or all of them (a search's matches, a sort).
// The table's rows stay as they are beneath; `tableRow` reaches them by
// their place in the table.
class RowStore {
public:
    using Value = std::optional<QByteArray>; // nothing = NULL

    struct Row {
        qint64 rowId = 0;
        const char *block = nullptr; // the values; for a row not read yet, what was read on opening
    };
    // The block of a new row not yet in the file: every field NULL.
    static const char *const NewRow;

    void clear();
    int size() const { return m_ordered ? int(m_shown.size()) : int(m_rows.size()); }
    const Row &row(int index) const { return m_rows[at(index)]; }

    // What is shown: the given rows of the table, in that order, or all of
    // them in the table's order.
    void show(std::vector<int> tableRows);
    void showAll();
    bool isOrdered() const { return m_ordered; }
    // Moves on whenever a row comes or goes.
    quint64 generation() const { return m_generation; }
    int tableSize() const { return int(m_rows.size()); }
    const Row &tableRow(int tableIndex) const { return m_rows[size_t(tableIndex)]; }
    int tableIndexOf(int index) const { return int(at(index)); }
    int indexOfTableRow(int tableIndex) const; // -1 when not shown

    // Packs values given as (pointer, length) pairs; a null pointer is NULL.
    const char *pack(const std::vector<std::pair<const char *, int>> &values);
    const char *pack(const std::vector<Value> &values);

    // A row not read yet, with what is known of it (or nullptr).
    void appendUnread(qint64 rowId, const char *known)
    {
        ++m_generation;
        m_rows.push_back({rowId, known});
        m_states.push_back(State::Unread);
    }
    bool isRead(int index) const { return m_states[at(index)] != State::Unread; }
    // Another program deleted the row before it was read here: the block is
    // all there is of it. The mark goes with the row until its values are
    // replaced (a row written again) or it leaves.
    bool isGone(int index) const { return m_states[at(index)] == State::Gone; }
    void replaceWithGone(int index, Row row)
    {
        m_rows[at(index)] = row;
        m_states[at(index)] = State::Gone;
    }
    // Rows with their values. A row inserted into a chosen order goes into
    // the table before the row it is shown before (at the end when last).
    void insert(int index, Row row);
    void replace(int index, Row row)
    {
        m_rows[at(index)] = row;
        m_states[at(index)] = State::Read;
    }
    void remove(int index);
    void reserve(size_t n)
    {
        m_rows.reserve(n);
        m_states.reserve(n);
    }

    // The value of a field in a packed block (fields counted from 0).
    static bool isNull(const char *block, int field);
    static QString text(const char *block, int field);
    static Value value(const char *block, int field);

private:
    size_t at(int index) const { return m_ordered ? size_t(m_shown[size_t(index)]) : size_t(index); }
    enum class State : quint8 { Unread, Read, Gone };
    std::vector<Row> m_rows;
    std::vector<State> m_states; // beside the rows, so a row stays two words
    Arena m_arena;
    bool m_ordered = false;
    quint64 m_generation = 0;
    std::vector<int> m_shown; // when ordered: place shown → place in the table
};
