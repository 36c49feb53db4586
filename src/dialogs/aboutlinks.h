#pragma once
#include <QString>

// Who made the program and where to reach them, shown in the About box.
// A packager changes them here, and only here.
namespace AboutLinks {
inline const QString WebAddress = QStringLiteral("https://nomirad.example.org/");
inline const QString MailAddress = QStringLiteral("nomirad@example.org");
inline const QString Author = QStringLiteral("команда Nomirad");
} // namespace AboutLinks
