/*
 * Turns row ids into positions in the table: each id is looked up by binary search, and a flag per
 * row keeps a repeated id from being shown twice.
 */
#include "shownrows.h"

#include <algorithm>
#include <climits>
#include <utility>

std::vector<int> shownRows(const std::vector<qint64> &tableIds, const std::vector<qint64> &rowIds, bool inTableOrder,
                           bool everyRow)
{
    const int rows = int(tableIds.size());
    // The table's ids are in order unless rows were inserted here between
    // others: only then is an index by id made.
    const bool inIdOrder = std::is_sorted(tableIds.begin(), tableIds.end());
    std::vector<std::pair<qint64, int>> byId;
    if (!inIdOrder) {
        byId.reserve(size_t(rows));
        for (int i = 0; i < rows; ++i)
            byId.emplace_back(tableIds[size_t(i)], i);
        std::sort(byId.begin(), byId.end());
    }
    const auto tableIndex = [&](qint64 rowId) {
        if (inIdOrder) {
            const auto at = std::lower_bound(tableIds.begin(), tableIds.end(), rowId);
            return at != tableIds.end() && *at == rowId ? int(at - tableIds.begin()) : -1;
        }
        // INT_MIN sorts before any index, so this lands on the id's first pair. For table ids 5,
        // 9, 7 the pairs are (5,0), (7,2), (9,1), and id 7 gives index 2.
        const auto at = std::lower_bound(byId.begin(), byId.end(), std::make_pair(rowId, INT_MIN));
        return at != byId.end() && at->first == rowId ? at->second : -1;
    };

    std::vector<int> shown;
    std::vector<bool> given(size_t(rows), false);
    if (inTableOrder) {
        for (qint64 rowId : rowIds)
            if (const int i = tableIndex(rowId); i >= 0)
                given[size_t(i)] = true;
        for (int i = 0; i < rows; ++i)
            if (given[size_t(i)])
                shown.push_back(i);
        return shown;
    }
    // For table ids 1, 2, 3 and given ids 3, 1, 4 this yields 2, 0; id 4 is dropped, and everyRow
    // then adds the missing index 1.
    shown.reserve(everyRow ? size_t(rows) : rowIds.size());
    for (qint64 rowId : rowIds)
        if (const int i = tableIndex(rowId); i >= 0 && !given[size_t(i)]) {
            shown.push_back(i);
            given[size_t(i)] = true;
        }
    if (everyRow)
        for (int i = 0; i < rows; ++i)
            if (!given[size_t(i)])
                shown.push_back(i);
    return shown;
}
