#pragma once
#include "nicknameorder.h"
#include "searchtext.h"
#include "data/tablescan.h"

#include <QDate>
#include <memory>
#include <vector>

// One pass over the contacts for what the list and the grid show: the
// rows a search finds (every row when there is none), in the table's order
// or sorted by a field. Each part of the table is handed over on a thread
// of its own; `finish` runs once every row was seen. What it keeps is small
// beside the contacts themselves: a mark per row, or a sort key packed in
// a few bytes a letter.
class ViewPass {
public:
    struct Request {
        QString text;                  // empty: every row
        std::vector<bool> phoneFields; // of the fields read, those holding phone numbers
        int keyField = -1;             // of the fields read: what the rows are sorted by; -1: the table's order
        bool byBirthday = false;       // the key is a birthday, the next one first
        bool descending = false;
        QDate today;
        // When given (the table's rows in a sorted order), the rows found
        // are shown in it; the pass itself then works in the table's order.
        std::shared_ptr<const std::vector<int>> order;
    };

    // `tableIds`: the ids of the table's rows in its order, as they are shown.
    ViewPass(Request request, std::vector<qint64> tableIds, int parts);

    void take(int part, const TableScan::Row &row);
    // A row found elsewhere (the search index), in the table's order.
    void takeFound(int part, qint64 rowId);
    void finishPart(int part); // on the part's thread
    void finish();
    // What the pass needed of the table goes, what to show stays.
    void releaseTable();

    bool isSearch() const { return !m_text.isEmpty(); }
    // The table's rows to show, in order.
    std::vector<int> &shown() { return m_shown; }
    // The same, for another table (rows came or went since the pass began).
    std::vector<int> shownIn(const std::vector<qint64> &tableIds) const;
    // The rows a search found, by id, when so few that typing further
    // should look at them alone; none otherwise.
    std::optional<std::vector<qint64>> &fewFound() { return m_fewFound; }

private:
    struct Part {
        std::vector<qint64> rowIds;
        Arena keys; // packed sort keys, each ending in a zero
        std::vector<std::pair<const char *, qint64>> byText;
        std::vector<std::pair<int, qint64>> byDays;
        size_t cursor = 0; // where the part's last match stands in the table
        bool started = false;
        NicknameOrder order; // a collator for each thread
    };
    void findShown();
    bool matches(const TableScan::Row &row) const;
    bool before(const char *key, const char *other) const;
    void mark(Part &part, qint64 rowId);
    std::vector<qint64> foundInOrder(); // the ids found, in the order shown

    Request m_request;
    SearchText m_text;
    std::vector<qint64> m_tableIds;
    // The table's rows in id order (as read, unless rows were inserted here
    // between others): a match is marked where it stands, with no list of ids.
    bool m_marking = false;
    std::vector<quint8> m_marks; // one a row; each written by one part alone
    std::vector<Part> m_parts;
    std::vector<qint64> m_found; // when not marked: the ids found, in the order shown
    std::vector<int> m_shown;
    std::optional<std::vector<qint64>> m_fewFound;
};

// Typing further looks at the earlier matches alone while they are a small
// part of the table: rows read one by one cost several times what a pass
// reads a row for.
inline bool worthNarrowing(size_t matches, size_t rows)
{
    return matches <= rows / 8;
}
