#include "birthdaytext.h"

#include <QDate>
#include <QRegularExpression>

QString isoBirthday(const QString &stored)
{
    static const QRegularExpression dayMonthYear(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}))?\\s*$"));
    const QRegularExpressionMatch match = dayMonthYear.match(stored);
    if (!match.hasMatch())
        return {};
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (match.captured(3).isEmpty()) {
        if (!QDate(2000, month, day).isValid()) // a leap year: 29.02 is a birthday
            return {};
        return QStringLiteral("--%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
    }
    const int year = match.captured(3).toInt();
    if (!QDate(year, month, day).isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

namespace {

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

} // namespace

QString storedBirthday(const QString &iso)
{
    // Read by hand: a million contacts' birthdays pass through here.
    const QStringView text = QStringView(iso).trimmed();
    if (text.startsWith(QLatin1String("--"))) {
        const qsizetype dash = text.size() == 7 && text[4] == QLatin1Char('-') ? 1 : 0;
        const int month = digitsAt(text, 2, 2);
        const int day = digitsAt(text, 4 + dash, 2);
        if (text.size() == 6 + dash && month > 0 && day > 0 && QDate(2000, month, day).isValid())
            return QStringLiteral("%1.%2").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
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
    const QDate date(year, month, day);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}
