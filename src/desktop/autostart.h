#pragma once
#include <QString>

// Starting the program with the user's session: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/Nomirad.desktop.
namespace Autostart {

// The argument the entry starts the program with, so that it knows it was
// started with the session (and may wait for the notification area).
inline const QString StartedWithSession = QStringLiteral("--autostart");

// Registers `directory` + the program's fixed file name to start with the
// session, in `workingDirectory` where the platform keeps one; throws
// AppError when it cannot be stored.
void enable(const QString &directory, const QString &workingDirectory);
// Removes the entry; a missing entry is no error.
void disable();

// The Exec value of a desktop entry that runs `program` with no arguments,
// quoted by the Desktop Entry rules.
QString desktopExec(const QString &program);
QString entryPath();

} // namespace Autostart
