#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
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

// The rule's keys, from UTF-8 text; 0 where the text gives none.
// A phone: its digits, the last ten compared (so a leading 8 of an
// eleven-digit Russian number reads as +7); none for fewer than seven
// digits (a short number says nothing of who it is).
quint64 phoneKey(QByteArrayView phone);
// An e-mail address trimmed, case aside; none without an '@'.
quint64 mailKey(QByteArrayView mail);
// Family name and name together, ё read as е, case and spacing aside;
// none when either is missing.
quint64 nameKey(QByteArrayView family, QByteArrayView name);

// A contact as the rule compares it.
struct DuplicateKeys {
    qint64 rowId = 0;
    QVarLengthArray<quint64, 2> phones;
    QVarLengthArray<quint64, 1> mails;
    quint64 names = 0;
    int birthday = 0; // month * 100 + day; 0: none
    int year = 0;     // 0: not known
};
DuplicateKeys duplicateKeys(const DuplicateCandidate &contact, const QDate &today);

// Groups of contacts that are likely one person, strongest first: linked
// by a shared phone or e-mail, or by the same names with the same birthday
// (a year one of them lacks is not held against it). The same names alone
// link nobody. A pair `apart` says are different people is not linked.
// Nothing when `cancelled` is set meanwhile.
using ApartPairs = std::function<bool(qint64, qint64)>;
std::vector<DuplicateGroup> findDuplicates(const std::vector<DuplicateKeys> &contacts, const ApartPairs &apart = {},
                                           const std::atomic_bool *cancelled = nullptr);
std::vector<DuplicateGroup> findDuplicates(const std::vector<DuplicateCandidate> &contacts, const QDate &today,
                                           const ApartPairs &apart = {}, const std::atomic_bool *cancelled = nullptr);
