#pragma once
#include "rowstore.h"

#include <QStringList>
#include <vector>

struct sqlite3;

// Puts `values` back into the named columns of a row (`rowIdName` names its
// id), as one statement. Unless `whatever`, only while those columns still
// hold `expected` (what the change being taken back wrote). False when the
// row no longer holds them, or is gone.
bool restoreColumns(sqlite3 *db, const QString &table, const QString &rowIdName, qint64 rowId, const QStringList &names,
                    const std::vector<RowStore::Value> &expected, const std::vector<RowStore::Value> &values,
                    bool whatever);

// Whether the row still holds `values` in the named columns.
bool rowStillHolds(sqlite3 *db, const QString &table, const QString &rowIdName, qint64 rowId, const QStringList &names,
                   const std::vector<RowStore::Value> &values);
