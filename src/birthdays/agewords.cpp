#include "agewords.h"

#include <QCoreApplication>

namespace {

enum class Form { One, Few, Many };

Form russianForm(int n)
{
    if (n % 10 == 1 && n % 100 != 11)
        return Form::One;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return Form::Few;
    return Form::Many;
}

} // namespace

QString ageInWords(int years)
{
    if (years == 1)
        return QCoreApplication::translate("Birthdays", "1 год");
    switch (russianForm(years)) {
    case Form::One:
        return QCoreApplication::translate("Birthdays", "%1 год").arg(years);
    case Form::Few:
        return QCoreApplication::translate("Birthdays", "%1 года").arg(years);
    case Form::Many:
        break;
    }
    return QCoreApplication::translate("Birthdays", "%1 лет").arg(years);
}

QString daysInWords(int days)
{
    if (days == 1)
        return QCoreApplication::translate("Birthdays", "через 1 день");
    switch (russianForm(days)) {
    case Form::One:
        return QCoreApplication::translate("Birthdays", "через %1 день").arg(days);
    case Form::Few:
        return QCoreApplication::translate("Birthdays", "через %1 дня").arg(days);
    case Form::Many:
        break;
    }
    return QCoreApplication::translate("Birthdays", "через %1 дней").arg(days);
}
