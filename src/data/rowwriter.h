#pragma once
// Writing rows for the data set: each write checked against the row as it
// was read, so a row another program changed since is never overwritten.
#include "editbuffer.h"
#include "sqlstatement.h"

#include <optional>

class DataSet::RowWriter {
public:
    explicit RowWriter(DataSet &owner) : m_owner(owner) {}

    enum class Update { Written, NothingToWrite, NotAsRead };
    // The fields the user changed, written over the row as it was read;
    // NotAsRead when the file no longer holds the row as read (another
    // program changed or deleted it), and nothing was written.
    Update update(const RowStore::Row &row, const EditBuffer &edit);
    // A new row of the fields given; the file gives its id.
    qint64 insert(const EditBuffer &edit);
    // A row another program deleted, back as new: every field as the user
    // sees it (the edit over the row as read), but the row id.
    qint64 reinsert(const RowStore::Row &row, const EditBuffer &edit);
    // False when the file no longer holds the row as read.
    bool remove(const RowStore::Row &row);

private:
    QString whereAsRead() const;
    void bindAsRead(Statement &statement, int firstParameter, const RowStore::Row &row) const;
    qint64 insertColumns(const QStringList &columns, const std::vector<RowStore::Value> &values);
    DataSet &m_owner;
};
