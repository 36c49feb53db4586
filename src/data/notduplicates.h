#pragma once
#include <QPair>
#include <QSet>
#include <vector>

struct sqlite3;

// Contacts the user said are different people, pair by pair, kept in the
// file ("NomiradNotDuplicates", made with the first decision) so they are
// not proposed again; a pair goes with either of its contacts.
class NotDuplicates {
public:
    explicit NotDuplicates(sqlite3 *db);
    // Every pair, the smaller id first.
    QSet<QPair<qint64, qint64>> pairs() const;
    // Each two of the group (rows of `contactTable`) are different people.
    void add(const std::vector<qint64> &group, const QString &contactTable);

private:
    sqlite3 *m_db;
};
