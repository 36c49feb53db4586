#pragma once
#include <QString>

// The program keeps a birthday as the user typed it, «дд.мм.гггг» as a
// rule; vCard and the address books of mail programs write ISO 8601.

// «12.05.1980» → "1980-05-12", «12.05» → "--05-12"; empty when the text is
// no such date (it then goes out as text).
QString isoBirthday(const QString &stored);
// "1980-05-12", "19800512", "1980-05-12T00:00:00Z", "--05-12", "--0512" →
// «12.05.1980» or «12.05»; anything else comes back as it was.
QString storedBirthday(const QString &iso);
