#include "contactorder.h"

#include <QRegularExpression>
#include <cstring>
#include <unicode/ucol.h>

NicknameOrder::NicknameOrder()
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open("ru_RU", &status);
    if (U_FAILURE(status)) { // no Russian rules: the root order still sorts Cyrillic
        status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
    }
    // Letters and their accents count, case does not; digits by value.
    ucol_setStrength(m_collator, UCOL_SECONDARY);
    ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
}

NicknameOrder::~NicknameOrder()
{
    ucol_close(m_collator);
}

bool NicknameOrder::less(const QString &a, const QString &b) const
{
    return ucol_strcoll(m_collator, reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                        reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()))
           == UCOL_LESS;
}

const char *NicknameOrder::key(const QString &name, Arena &keys) const
{
    const auto *text = reinterpret_cast<const UChar *>(name.utf16());
    uint8_t buffer[256];
    const int32_t length = ucol_getSortKey(m_collator, text, int32_t(name.size()), buffer, int32_t(sizeof buffer));
    char *key = keys.allocate(size_t(length)); // its own zero included
    if (size_t(length) <= sizeof buffer)
        std::memcpy(key, buffer, size_t(length));
    else
        ucol_getSortKey(m_collator, text, int32_t(name.size()), reinterpret_cast<uint8_t *>(key), length);
    return key;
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
