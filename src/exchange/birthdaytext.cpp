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

QString storedBirthday(const QString &iso)
{
    static const QRegularExpression full(QStringLiteral("^\\s*(\\d{4})-?(\\d{2})-?(\\d{2})(?:T[0-9:.Z+-]*)?\\s*$"));
    static const QRegularExpression noYear(QStringLiteral("^\\s*--(\\d{2})-?(\\d{2})\\s*$"));
    QRegularExpressionMatch match = full.match(iso);
    if (match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        if (date.isValid())
            return date.toString(QStringLiteral("dd.MM.yyyy"));
        return iso;
    }
    match = noYear.match(iso);
    if (match.hasMatch() && QDate(2000, match.captured(1).toInt(), match.captured(2).toInt()).isValid())
        return match.captured(2) + QLatin1Char('.') + match.captured(1);
    return iso;
}
