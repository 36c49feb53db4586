#pragma once
#include <QString>

// Who made the program and where to reach them, shown in the About box.
// A packager changes them here, and only here; they must fit the box as it
// is drawn (a test checks). (".example" is a name kept for examples: no
// one's real address.)
namespace AboutLinks {
inline const QString WebAddress = QStringLiteral("http://nomirad.example/");
inline const QString MailAddress = QStringLiteral("mail@nomirad.example");
inline const QString Author = QStringLiteral("Номов");
} // namespace AboutLinks
