#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <functional>
#include <vector>

// What the duplicate rule weighs of a contact: its names, its birthday as
// written, every phone and e-mail it has (the fields' and the kept ones).
struct DuplicateCandidate {
    qint64 rowId = 0;
    QString family;
    QString name;
    QString birthday;
    QStringList phones;
    QStringList mails;
};

// Why contacts are taken for the same person.
enum DuplicateReason : unsigned {
    SamePhone = 1,           // the same number once normalised
    SameMail = 2,            // the same address, case aside
    SameNameAndBirthday = 4, // the same family name and name, and the same birthday
};

struct DuplicateGroup {
    std::vector<qint64> rowIds; // in the table's order
    unsigned reasons = 0;       // DuplicateReason bits
    int links = 0;              // pairs found alike: more is stronger
};

// A phone as compared: its digits, a leading 8 of an eleven-digit number
// read as +7, the last ten; empty for fewer than seven digits (a short
// number says nothing of who it is).
QString phoneKey(QStringView phone);
// An e-mail address trimmed and in lower case; empty without an '@'.
QString mailKey(QStringView mail);
// Family name and name together, ё read as е, case and spacing aside;
// empty when either is missing.
QString nameKey(QStringView family, QStringView name);

// Groups of contacts that are likely one person, strongest first: linked
// by a shared phone or e-mail, or by the same names with the same birthday
// (a year one of them lacks is not held against it). The same names alone
// link nobody. A pair `apart` says are different people is not linked.
// Stops early (returning what it has) when `cancelled` is set.
std::vector<DuplicateGroup> findDuplicates(const std::vector<DuplicateCandidate> &contacts, const QDate &today,
                                           const std::function<bool(qint64, qint64)> &apart = {},
                                           const std::atomic_bool *cancelled = nullptr);
