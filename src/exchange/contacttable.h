#pragma once
#include "contactrecord.h"
#include "data/sqlitestatement.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The contact table of an open database, read and written as contact
// records: the nickname is its second column, the other fields are found
// by name, ignoring case. A field the table lacks reads empty and is not
// written. What a contact has beyond the fields (ContactRecord::kept) is
// kept in a side table; columns no field reads (an Access file's own) come
// and go as kept lines naming them.
class ContactTable {
public:
    // Throws AppError when the table is missing.
    ContactTable(sqlite3 *db, const QString &tableName = QStringLiteral("Nomirad"));
    ~ContactTable();
    ContactTable(const ContactTable &) = delete;
    ContactTable &operator=(const ContactTable &) = delete;

    const QString &name() const { return m_table; }
    qint64 rowCount() const;
    bool hasField(ContactField field) const { return m_columns[std::size_t(field)] >= 0; }
    // The fields the table has no column for, by the names a new table gives them.
    QStringList missingFields() const;

    // A pass over every row reading only these fields, for a caller that
    // takes the values as they stand (SqliteStatement::utf8): the row id
    // first, then each field (NULL where the table lacks it), then the kept
    // lines when asked for (NULL where there are none).
    SqliteStatement selectFields(const std::vector<ContactField> &fields, bool withKept) const;
    // Every row, in the table's order.
    void forEachRow(const std::function<void(qint64 rowId, const ContactRecord &)> &visit) const;
    // One row by its id; false when there is none.
    bool read(qint64 rowId, ContactRecord &contact) const;
    qint64 insert(const ContactRecord &contact);
    // The row's fields that the table has take the contact's values.
    void update(qint64 rowId, const ContactRecord &contact);
    void remove(qint64 rowId);

private:
    // A contact's kept lines: the values of the table's own further
    // columns (null where not named) and the rest.
    struct Split {
        QStringList columns;
        QByteArray lines;
    };
    Split split(const QByteArray &kept) const;
    void putKept(qint64 rowId, const QByteArray &lines);
    void removeKept(qint64 rowId);
    ContactRecord recordFrom(const SqliteStatement &statement, int firstColumn) const;
    SqliteStatement prepare(const QString &sql) const;
    sqlite3 *m_db;
    QString m_table;
    QStringList m_columnNames;                    // every column of the table, in its order
    std::array<int, ContactFieldCount> m_columns; // a column per field, -1 when missing
    QStringList m_extraColumns;                   // after the key, read by no field
    bool m_hasKeptTable = false;
    QString m_selectList;
    QString m_from;
    void bindValues(SqliteStatement &statement, const ContactRecord &contact, const Split &parts) const;
    std::optional<SqliteStatement> m_insert;
    std::optional<SqliteStatement> m_update;
    mutable std::optional<SqliteStatement> m_readOne;
    std::optional<SqliteStatement> m_putKept;
};
