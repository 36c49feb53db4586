/*
 * Picks the Russian plural form for a number and fills the number in. The tables hold source texts
 * only; counted() translates the chosen one at each call, so a change of language needs no new
 * table.
 */
#include "agewords.h"

#include <QCoreApplication>

namespace {

// A number with its word in the Russian form it takes: "1 год" (exactly one,
// which English says apart), "21 год", "3 года", "5 лет".
struct Forms {
    const char *exactlyOne;
    const char *one;
    const char *few;
    const char *many;
};

QString counted(int n, const Forms &forms)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("Birthdays", text); };
    if (n == 1)
        return tr(forms.exactlyOne);
    // 11 and 111 end in 1 but take the last form, so they are kept out here.
    if (n % 10 == 1 && n % 100 != 11)
        return tr(forms.one).arg(n);
    // 22 to 24 pass, 12 to 14 and 112 to 114 do not; 0 falls to the last form as well.
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return tr(forms.few).arg(n);
    return tr(forms.many).arg(n);
}

} // namespace

QString ageInWords(int years)
{
    static const Forms forms = {QT_TRANSLATE_NOOP("Birthdays", "1 год"), QT_TRANSLATE_NOOP("Birthdays", "%1 год"),
                                QT_TRANSLATE_NOOP("Birthdays", "%1 года"), QT_TRANSLATE_NOOP("Birthdays", "%1 лет")};
    return counted(years, forms);
}

QString daysInWords(int days)
{
    static const Forms forms = {
        QT_TRANSLATE_NOOP("Birthdays", "через 1 день"), QT_TRANSLATE_NOOP("Birthdays", "через %1 день"),
        QT_TRANSLATE_NOOP("Birthdays", "через %1 дня"), QT_TRANSLATE_NOOP("Birthdays", "через %1 дней")};
    return counted(days, forms);
}
