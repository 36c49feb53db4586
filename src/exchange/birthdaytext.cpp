#include "birthdaytext.h"

#include <QDate>

namespace {

constexpr int YearUnknown = 1604;

// Digits at [from, from + count) as a number; -1 when any is no digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    if (from < 0 || from + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!text[i].isDigit() || text[i].unicode() > '9')
            return -1;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return value;
}

// Digits from `at` on, at most `most` of them, as a number (-1: none);
// `at` moves past them.
int numberAt(QStringView text, qsizetype &at, int most)
{
    int value = 0;
    int count = 0;
    while (at < text.size() && count < most && text[at].unicode() >= '0' && text[at].unicode() <= '9') {
        value = value * 10 + (text[at].unicode() - '0');
        ++at;
        ++count;
    }
    return count ? value : -1;
}

void putDigits(QChar *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QLatin1Char(char('0' + value % 10));
    out += width;
}

// «дд.мм.гггг», or «дд.мм» without a year (-1).
QString dottedDate(int day, int month, int year)
{
    QString text(year < 0 ? 5 : 10, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, day, 2);
    *out++ = QLatin1Char('.');
    putDigits(out, month, 2);
    if (year >= 0) {
        *out++ = QLatin1Char('.');
        putDigits(out, year, 4);
    }
    return text;
}

} // namespace

QString isoBirthday(const QString &stored)
{
    // A date typed the ISO way goes out as the same date.
    if (const QString dotted = storedBirthday(stored); dotted != stored)
        return isoBirthday(dotted);
    // «дд.мм», «дд.мм.гг» or «дд.мм.гггг», one or two digits for the day and
    // month; read by hand, as every exported contact passes through here.
    const QStringView text = QStringView(stored).trimmed();
    qsizetype at = 0;
    const int day = numberAt(text, at, 2);
    if (day < 0 || at >= text.size() || text[at] != QLatin1Char('.'))
        return {};
    ++at;
    const int month = numberAt(text, at, 2);
    if (month < 0)
        return {};
    int year = -1;
    if (at < text.size()) {
        if (text[at] != QLatin1Char('.'))
            return {};
        ++at;
        const qsizetype yearStart = at;
        year = numberAt(text, at, 4);
        if (at - yearStart == 2) // «д.м.гг»: a birthday is in the past
            year += year <= QDate::currentDate().year() % 100 ? 2000 : 1900;
        else if (at - yearStart != 4)
            return {};
    }
    if (at != text.size())
        return {};
    // Without a year, a leap year's calendar: 29.02 is a birthday.
    if (!QDate(year < 0 ? 2000 : year, month, day).isValid())
        return {};
    // Without a year, vCard's "--MMDD", which other programs read as a
    // birthday with the year unknown.
    QString iso(year < 0 ? 6 : 10, Qt::Uninitialized);
    QChar *out = iso.data();
    if (year < 0) {
        *out++ = QLatin1Char('-');
        *out++ = QLatin1Char('-');
        putDigits(out, month, 2);
    } else {
        putDigits(out, year, 4);
        *out++ = QLatin1Char('-');
        putDigits(out, month, 2);
        *out++ = QLatin1Char('-');
    }
    putDigits(out, day, 2);
    return iso;
}

QString storedBirthday(const QString &iso)
{
    // Read by hand: a million contacts' birthdays pass through here.
    const QStringView text = QStringView(iso).trimmed();
    if (text.startsWith(QLatin1String("--"))) {
        const qsizetype dash = text.size() == 7 && text[4] == QLatin1Char('-') ? 1 : 0;
        const int month = digitsAt(text, 2, 2);
        const int day = digitsAt(text, 4 + dash, 2);
        if (text.size() == 6 + dash && month > 0 && day > 0 && QDate(2000, month, day).isValid())
            return dottedDate(day, month, -1);
        return iso;
    }
    const bool dashes = text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-');
    const qsizetype dateLength = dashes ? 10 : 8;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, dashes ? 5 : 4, 2);
    const int day = digitsAt(text, dashes ? 8 : 6, 2);
    const bool timeOrEnd =
        text.size() == dateLength || (text.size() > dateLength && text[dateLength] == QLatin1Char('T'));
    if (year < 0 || month < 0 || day < 0 || !timeOrEnd)
        return iso;
    if (!QDate(year, month, day).isValid())
        return iso;
    // Apple's and CardBook's way of saying the year is not known.
    return dottedDate(day, month, year == YearUnknown ? -1 : year);
}
