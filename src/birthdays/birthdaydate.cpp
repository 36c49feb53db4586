/*
 * Turns the ways a birthday is written into a day, month and year, and works out the next date it
 * falls on. The QStringView overload narrows its text to ASCII and passes it to the QByteArrayView
 * one, which tells the forms apart by length and punctuation. Each form ends in checked(), so an
 * impossible day or month comes out as nullopt however it was written. nextBirthday() relies on
 * that check.
 */
#include "birthdaydate.h"

namespace {

// The digits of text[from, from + count), or -1.
int number(QByteArrayView text, qsizetype from, qsizetype count)
{
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A -1 from number() needs no test of its own as day or month, since the range check refuses it.
// As a year it would pass for "not known", so callers rule that out first.
std::optional<BirthdayDate> checked(int day, int month, int year)
{
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    if (year == 1604 || year < 0)
        year = 0; // "year not known"
    // Without a year 29 February is a date like any other.
    static constexpr int DaysIn[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // "--0229" passes, having no year to contradict it; 29.02.1900 is refused, as 1900 was no leap
    // year.
    const int longest = month == 2 ? (year == 0 || QDate::isLeapYear(year) ? 29 : 28) : DaysIn[month];
    if (day > longest)
        return std::nullopt;
    return BirthdayDate{day, month, year};
}

} // namespace

std::optional<BirthdayDate> birthdayDateOf(QByteArrayView text, const QDate &today)
{
    text = text.trimmed();
    if (text.startsWith("--")) { // "--0512", "--05-12"
        const QByteArrayView rest = text.sliced(2);
        if (rest.size() == 4)
            return checked(number(rest, 2, 2), number(rest, 0, 2), 0);
        if (rest.size() == 5 && rest[2] == '-')
            return checked(number(rest, 3, 2), number(rest, 0, 2), 0);
        return std::nullopt;
    }
    // What follows the T is ignored: "1980-05-12T23:00:00Z" stays the 12th, with no shift of time
    // zone.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && (text.size() == 10 || text[10] == 'T')) {
        const int year = number(text, 0, 4);
        return year < 0 ? std::nullopt : checked(number(text, 8, 2), number(text, 5, 2), year);
    }
    // "12.05.80" is eight characters long too; its dots make number() return -1, and it goes on to
    // the dotted form.
    if (text.size() == 8 && number(text, 0, 8) >= 0)
        return checked(number(text, 6, 2), number(text, 4, 2), number(text, 0, 4));
    // «д.м», «дд.мм», «дд.мм.гг», «дд.мм.гггг»
    int parts[3] = {-1, -1, -1};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const char c : text) {
        if (c == '.') {
            if (++part > 2)
                return std::nullopt;
        } else if (c >= '0' && c <= '9') {
            parts[part] = (parts[part] < 0 ? 0 : parts[part] * 10) + (c - '0');
            // The limit of four digits a part also keeps the value far from overflow.
            if (++digits[part] > 4)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (part < 1 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2)
        return std::nullopt;
    int year = 0;
    if (part == 2) {
        if (digits[2] == 2) {
            const int thisYear = today.isValid() ? today.year() : QDate::currentDate().year();
            // With today in 2025, "80" gives 2080, which is still to come, so 1980; "25" stays
            // 2025.
            year = thisYear / 100 * 100 + parts[2];
            if (year > thisYear)
                year -= 100;
        } else if (digits[2] == 4) {
            year = parts[2];
        } else { // «12.05.» or a three-digit year
            return std::nullopt;
        }
    }
    return checked(parts[0], parts[1], year);
}

std::optional<BirthdayDate> birthdayDateOf(QStringView text, const QDate &today)
{
    // Every form is ASCII and short; the rest is no date.
    text = text.trimmed();
    char ascii[40];
    if (text.size() > qsizetype(sizeof ascii))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tested before the narrowing below, which keeps only the low byte: U+0131 would turn into
        // the digit '1'.
        if (text[i].unicode() > 0x7F)
            return std::nullopt;
        ascii[i] = char(text[i].unicode());
    }
    return birthdayDateOf(QByteArrayView(ascii, text.size()), today);
}

NextBirthday nextBirthday(const BirthdayDate &birthday, const QDate &today)
{
    NextBirthday next;
    // On 2025-06-01 a birthday of 12.05 gives 2025-05-12, already past, and then 2026-05-12. The
    // day and month must have come through birthdayDateOf(): with a month of 0 no year yields a
    // valid date to stop at.
    for (int year = today.year(); !next.date.isValid() || next.date < today; ++year) {
        const bool moved = birthday.month == 2 && birthday.day == 29 && !QDate::isLeapYear(year);
        next.date = QDate(year, birthday.month, moved ? 28 : birthday.day);
        next.movedFrom29February = moved;
    }
    next.daysLeft = int(today.daysTo(next.date));
    // Someone born in the year of the coming date gets no age either, so 0 covers that case too.
    if (birthday.year > 0 && birthday.year < next.date.year())
        next.ageToBe = next.date.year() - birthday.year;
    return next;
}

std::optional<int> daysToNextBirthday(QByteArrayView text, const QDate &today)
{
    const std::optional<BirthdayDate> birthday = birthdayDateOf(text, today);
    if (!birthday)
        return std::nullopt;
    return nextBirthday(*birthday, today).daysLeft;
}
