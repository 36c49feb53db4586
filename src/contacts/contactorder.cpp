#include "contactorder.h"

#include <QLocale>
#include <QRegularExpression>

NicknameOrder::NicknameOrder() : m_collator(QLocale(QLocale::Russian, QLocale::Russia))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

namespace {

QDate birthdayIn(int year, int month, int day)
{
    if (month == 2 && day == 29 && !QDate::isLeapYear(year))
        return QDate(year, 3, 1);
    return QDate(year, month, day);
}

} // namespace

std::optional<int> daysToNextBirthday(const QString &birthday, QDate today)
{
    static const QRegularExpression written(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{1,4}))?\\s*$"));
    const QRegularExpressionMatch match = written.match(birthday);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt(), month = match.captured(2).toInt();
    // A day that no year has (31.04, 30.02) is not a date; the year plays
    // no part in the next birthday.
    if (!QDate(2000, month, day).isValid())
        return std::nullopt;
    QDate next = birthdayIn(today.year(), month, day);
    if (next < today)
        next = birthdayIn(today.year() + 1, month, day);
    return int(today.daysTo(next));
}
