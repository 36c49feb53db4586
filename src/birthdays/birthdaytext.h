#pragma once
#include <QString>

// The program keeps a birthday as the user typed it, «дд.мм.гггг» as a
// rule; vCard and the address books of mail programs write ISO 8601. Both
// directions read the text with the one birthday rule (birthdaydate.h).

// «12.05.1980», «12.5.80» or "1980-05-12" → "1980-05-12", «12.05» (or the
// year 1604) → "--0512"; empty when the text is no date (it then goes out
// as text).
QString isoBirthday(const QString &stored);
// "1980-05-12", "19800512", "1980-05-12T00:00:00Z", "--05-12", "--0512" →
// «12.05.1980» or «12.05» (also for the year 1604, which some programs
// write for a year not known); anything else, a dotted date included,
// comes back as it was.
QString storedBirthday(const QString &iso);
