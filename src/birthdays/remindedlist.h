#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

// Who was reminded of a birthday on one day: which contact of which file,
// and how many days ahead. Kept per user as one line of text, "yyyy-MM-dd
// file:id:days ...", so that each is said once a day however often the
// program starts; contact 1 of one file is not contact 1 of another.
class RemindedList {
public:
    // What was kept for `today`; a line of another day holds nobody.
    RemindedList(const QString &kept, const QDate &today);

    bool contains(const QString &fileKey, qint64 rowId, int daysLeft) const;
    void add(const QString &fileKey, qint64 rowId, int daysLeft);
    // The line to keep.
    QString text() const;

private:
    QDate m_day;
    QStringList m_entries; // in the order they came
    // The same, to look in: a day of a million contacts has thousands.
    QSet<QString> m_known;
};

// A short name of a database file for the list, the same for every path
// that leads to it.
QString reminderFileKey(const QString &path);
