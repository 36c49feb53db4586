#include "birthdaytext.h"
#include "birthdaydate.h"

#include <QDate>

namespace {

void putDigits(QChar *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QLatin1Char(char('0' + value % 10));
    out += width;
}

// Written by hand: every exported contact passes through here.
QString written(const BirthdayDate &date, bool iso)
{
    const bool withYear = date.year > 0;
    QString text(iso ? (withYear ? 10 : 6) : (withYear ? 10 : 5), Qt::Uninitialized);
    QChar *out = text.data();
    if (iso) {
        if (withYear) {
            putDigits(out, date.year, 4);
            *out++ = QLatin1Char('-');
        } else { // vCard's "--MMDD": other programs read a birthday with the year unknown
            *out++ = QLatin1Char('-');
            *out++ = QLatin1Char('-');
        }
        putDigits(out, date.month, 2);
        if (withYear)
            *out++ = QLatin1Char('-');
        putDigits(out, date.day, 2);
    } else {
        putDigits(out, date.day, 2);
        *out++ = QLatin1Char('.');
        putDigits(out, date.month, 2);
        if (withYear) {
            *out++ = QLatin1Char('.');
            putDigits(out, date.year, 4);
        }
    }
    return text;
}

} // namespace

QString isoBirthday(const QString &stored)
{
    const std::optional<BirthdayDate> date = birthdayDateOf(stored, QDate());
    return date ? written(*date, true) : QString();
}

QString storedBirthday(const QString &iso)
{
    // A dotted date is already the program's own way; only the ISO forms
    // are rewritten.
    if (iso.contains(QLatin1Char('.')))
        return iso;
    const std::optional<BirthdayDate> date = birthdayDateOf(iso, QDate());
    return date ? written(*date, false) : iso;
}
