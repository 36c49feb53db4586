#pragma once
#include <QString>

// Who made the program and where to reach them, shown in the About box.
// A packager changes them here, and only here. (".example" is a name
// kept for examples: no one's real address.)
namespace AboutLinks {
inline const QString WebAddress = QStringLiteral("http://nomirad.example/");
inline const QString MailAddress = QStringLiteral("author@nomirad.example");
inline const QString Author = QStringLiteral("Номиров");
} // namespace AboutLinks
