#pragma once
// Reading rows' values by their ids, for the data set.
#include "sqlstatement.h"

#include <functional>
#include <memory>
#include <vector>

// Reads the values of rows by their ids, every field by name, into the
// data set's row store. Its statements stay prepared, as a row is read at
// every move; they go when the columns are bound again or the connection
// closes.
class DataSet::RowReader {
public:
    explicit RowReader(DataSet &owner) : m_owner(owner) {}

    void reset();
    // The row's values packed in the store; nullptr when the file has no such row.
    const char *read(qint64 rowId);
    // The rows with these ids, in as few statements as it takes; each row
    // the file has is handed over with its packed values. Ids the file
    // does not have are left out.
    void readMany(const std::vector<qint64> &rowIds, const std::function<void(qint64, const char *)> &found);

private:
    static constexpr int Block = 64; // ids bound to one statement
    DataSet &m_owner;
    std::unique_ptr<Statement> m_one;
    std::unique_ptr<Statement> m_many;
};
