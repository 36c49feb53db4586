#pragma once
#include <QString>

// "85 лет", "21 год", "3 года": an age with its word, as Russian declines it.
QString ageInWords(int years);
// "через 3 дня", "через 7 дней".
QString daysInWords(int days);
