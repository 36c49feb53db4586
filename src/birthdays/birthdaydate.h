#pragma once
#include <QByteArrayView>
#include <QStringView>
#include <QDate>
#include <optional>

// A birthday as people write it: «дд.мм.гггг», «дд.мм», «д.м.гг», ISO
// ("1980-05-12", "19800512", "1980-05-12T00:00:00Z"), "--MMDD" or "--MM-DD"
// without a year; the year 1604 is the one some programs write for a year
// not known. `year` is 0 when there is none.
struct BirthdayDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Nothing when the text (UTF-8) is no such date. A two-digit year is the
// last one of that ending up to `today` (a null date: the real today, asked
// only for such a year). This is the program's one reading
// of a birthday: the list's order, the reminders, import and export use it.
std::optional<BirthdayDate> birthdayDateOf(QByteArrayView text, const QDate &today);
std::optional<BirthdayDate> birthdayDateOf(QStringView text, const QDate &today);

// The next day the birthday falls on, today included. 29 February falls on
// 28 February in a common year (`movedFrom29February` then says so).
struct NextBirthday {
    QDate date;
    int daysLeft = 0;
    int ageToBe = 0; // 0 when the year is not known
    bool movedFrom29February = false;
};
NextBirthday nextBirthday(const BirthdayDate &birthday, const QDate &today);

// Days from `today` to the next birthday written in `text` (0: today);
// nothing when the text is no date.
std::optional<int> daysToNextBirthday(QByteArrayView text, const QDate &today);
