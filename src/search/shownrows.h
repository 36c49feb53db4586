#pragma once
#include <QtGlobal>
#include <vector>

// Which of the table's rows to show, and in what order, for the row ids a
// search or a sort gave: `tableIds` are the ids of the table's rows in its
// order (a new row not yet written has 0). Ids the table does not have
// (rows another program wrote since) are left out.
//   inTableOrder: the rows found, in the table's order;
//   else: in the order given, and when `everyRow`, the rows not given
//   (gone from the file since) after them.
std::vector<int> shownRows(const std::vector<qint64> &tableIds, const std::vector<qint64> &rowIds, bool inTableOrder,
                           bool everyRow);
