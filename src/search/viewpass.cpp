/*
 * Collects the rows that match a search, part by part, and turns them into table positions to
 * show. While rows come in, take and takeFound fill only the calling part's own data, or the marks
 * of rows no other part has, so no lock is used. finishPart then sorts the part's text keys, and
 * finish joins the parts, works out the positions and the short list for narrowing, and last
 * applies a given order. shownIn needs the ids that releaseTable drops, so it has to be called
 * before it.
 */
#include "viewpass.h"
#include "shownrows.h"

#include "birthdays/birthdaydate.h"

#include <algorithm>
#include <climits>
#include <cstring>

ViewPass::ViewPass(Request request, std::vector<qint64> tableIds, int parts)
    : m_request(std::move(request)), m_text(m_request.text), m_tableIds(std::move(tableIds)), m_parts(size_t(parts))
{
    // Marks can stand for ids only where table order is id order; otherwise the forward-only
    // search in mark would miss rows.
    m_marking = m_request.keyField < 0 && std::is_sorted(m_tableIds.begin(), m_tableIds.end());
    if (m_marking)
        m_marks.assign(m_tableIds.size(), 0);
}

bool ViewPass::matches(const TableScan::Row &row) const
{
    if (m_text.isEmpty())
        return true;
    for (size_t f = 0; f < m_request.phoneFields.size(); ++f) {
        const auto [value, length] = row.value(int(f));
        if (m_text.foundInUtf8(value, length, m_request.phoneFields[f]))
            return true;
    }
    return false;
}

void ViewPass::mark(Part &part, qint64 rowId)
{
    // A part's rows come in id order: its cursor only moves on, mostly by
    // a row or two.
    auto at = m_tableIds.begin() + std::ptrdiff_t(part.cursor);
    for (int step = 0; part.started && step < 8 && at != m_tableIds.end() && *at < rowId; ++step)
        ++at;
    // With ids 1 to 100 and the last match at 10, id 13 takes three steps; id 90 uses up the eight
    // at 18 and is found by binary search from there.
    if (!part.started || (at != m_tableIds.end() && *at < rowId))
        at = std::lower_bound(part.started ? at : m_tableIds.begin(), m_tableIds.end(), rowId);
    part.started = true;
    part.cursor = size_t(at - m_tableIds.begin());
    if (at != m_tableIds.end() && *at == rowId)
        m_marks[part.cursor] = 1;
}

// Not for a pass with a key field: foundInOrder does not read rowIds then.
void ViewPass::takeFound(int partIndex, qint64 rowId)
{
    Part &part = m_parts[size_t(partIndex)];
    if (m_marking)
        mark(part, rowId);
    else
        part.rowIds.push_back(rowId);
}

void ViewPass::take(int partIndex, const TableScan::Row &row)
{
    if (!matches(row))
        return;
    Part &part = m_parts[size_t(partIndex)];
    const qint64 rowId = row.id();
    if (m_request.keyField < 0) {
        takeFound(partIndex, rowId);
        return;
    }
    const auto [value, length] = row.value(m_request.keyField);
    if (m_request.byBirthday) {
        // Those without a date come last, in the table's order.
        const std::optional<int> days = daysToNextBirthday(QByteArrayView(value, length), m_request.today);
        part.byDays.emplace_back(days.value_or(INT_MAX), rowId);
    } else {
        part.byText.emplace_back(part.order.key(QString::fromUtf8(value, length), part.keys), rowId);
    }
}

std::vector<qint64> ViewPass::foundInOrder()
{
    // The parts in the order of their ids; equal keys keep that order.
    std::vector<qint64> found;
    if (m_request.keyField < 0) {
        for (Part &part : m_parts) {
            found.insert(found.end(), part.rowIds.begin(), part.rowIds.end());
            part.rowIds = {};
        }
    } else if (m_request.byBirthday) {
        std::vector<std::pair<int, qint64>> all;
        for (Part &part : m_parts) {
            all.insert(all.end(), part.byDays.begin(), part.byDays.end());
            part.byDays = {};
        }
        // Rows with equal days must keep the parts' order, so the sort has to be stable;
        // descending plays no role for birthdays.
        std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        found.reserve(all.size());
        for (const auto &[days, rowId] : all)
            found.push_back(rowId);
    } else {
        // Each part is sorted already: they are merged, the first part
        // first among equal keys.
        size_t total = 0;
        for (const Part &part : m_parts)
            total += part.byText.size();
        found.reserve(total);
        std::vector<size_t> next(m_parts.size(), 0);
        for (;;) {
            int best = -1;
            for (int p = 0; p < int(m_parts.size()); ++p) {
                const auto &rows = m_parts[size_t(p)].byText;
                // Only a strictly better key replaces the best one, so equal keys come from the
                // earlier part first. With keys a, c in part 0 and a, b in part 1, the order is
                // part 0's a, part 1's a, b, c.
                if (next[size_t(p)] < rows.size()
                    && (best < 0
                        || before(rows[next[size_t(p)]].first, m_parts[size_t(best)].byText[next[size_t(best)]].first)))
                    best = p;
            }
            if (best < 0)
                break;
            found.push_back(m_parts[size_t(best)].byText[next[size_t(best)]++].second);
        }
        // Only now may the arenas be cleared, as byText points into them.
        for (Part &part : m_parts) {
            part.byText = {};
            part.keys.clear();
        }
    }
    return found;
}

bool ViewPass::before(const char *key, const char *other) const
{
    const int order = std::strcmp(key, other);
    return m_request.descending ? order > 0 : order < 0;
}

void ViewPass::finishPart(int partIndex)
{
    // A part's rows come in id order: equal keys keep it.
    Part &part = m_parts[size_t(partIndex)];
    std::sort(part.byText.begin(), part.byText.end(), [this](const auto &a, const auto &b) {
        const int order = std::strcmp(a.first, b.first);
        // Ids rise among equal keys even when descending, as in the merge.
        return order != 0 ? (m_request.descending ? order > 0 : order < 0) : a.second < b.second;
    });
}

void ViewPass::finish()
{
    findShown();
    if (!m_request.order)
        return;
    std::vector<quint8> isShown(m_tableIds.size(), 0);
    for (int row : m_shown)
        isShown[size_t(row)] = 1;
    m_shown.clear();
    // Rows 0, 2, 3 found and the order 3, 1, 0, 2 give 3, 0, 2. Positions past this table's end
    // are skipped.
    for (int row : *m_request.order)
        if (size_t(row) < isShown.size() && isShown[size_t(row)])
            m_shown.push_back(row);
}

void ViewPass::releaseTable()
{
    m_tableIds = {};
    m_marks = {};
    m_found = {};
}

void ViewPass::findShown()
{
    if (m_marking) {
        m_shown.reserve(size_t(std::count(m_marks.begin(), m_marks.end(), 1)));
        for (size_t i = 0; i < m_marks.size(); ++i)
            if (m_marks[i])
                m_shown.push_back(int(i));
        // With 1000 rows, up to 125 matches are kept. Their ids are ascending already, since the
        // table's are.
        if (isSearch() && worthNarrowing(m_shown.size(), m_tableIds.size())) {
            m_fewFound.emplace();
            for (int i : m_shown)
                m_fewFound->push_back(m_tableIds[size_t(i)]);
        }
        return;
    }
    m_found = foundInOrder();
    m_shown = shownRows(m_tableIds, m_found, m_request.keyField < 0, !isSearch());
    if (isSearch() && worthNarrowing(m_found.size(), m_tableIds.size())) {
        m_fewFound = m_found;
        std::sort(m_fewFound->begin(), m_fewFound->end());
    }
}

std::vector<int> ViewPass::shownIn(const std::vector<qint64> &tableIds) const
{
    if (!m_marking)
        return shownRows(tableIds, m_found, m_request.keyField < 0, !isSearch());
    // The positions belong to the pass's own table, so they go back to ids before being looked up
    // in the other one.
    std::vector<qint64> found;
    for (int i : m_shown)
        found.push_back(m_tableIds[size_t(i)]);
    return shownRows(tableIds, found, true, !isSearch());
}
