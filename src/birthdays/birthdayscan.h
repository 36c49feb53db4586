#pragma once
#include "birthdaydate.h"

#include <QDate>
#include <QString>
#include <atomic>
#include <vector>

struct sqlite3;

// A contact whose birthday is coming.
struct ComingBirthday {
    qint64 rowId = 0;
    QString nickname;
    QString name; // family name and first name, as the list shows them beside the nickname
    NextBirthday next;
};

// The contacts whose birthday falls from today to `days` days on (0: today
// only), soonest first, then by nickname. A date that cannot be read is
// passed over and stops nothing. One pass over the table's dates; the
// names are read for the contacts found. Throws AppError when the table
// cannot be read; stops early, with what it found, when `cancelled`.
std::vector<ComingBirthday> comingBirthdays(sqlite3 *db, const QDate &today, int days,
                                            const std::atomic_bool *cancelled = nullptr);

// The same in the database file at `path`, on a read-only connection of
// its own, which reads the file memory-mapped (one pass over all of it).
std::vector<ComingBirthday> comingBirthdaysInFile(const QString &path, const QDate &today, int days,
                                                  const std::atomic_bool *cancelled = nullptr);

// "Бабушка (Соколова Нина), 85 лет": the nickname, the name when there is
// one, the age to be when the year is known.
QString birthdayLine(const ComingBirthday &birthday);
