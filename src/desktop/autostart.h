#pragma once
#include <QString>

// Starting the program with the user's session. On Linux an XDG autostart
// entry, $XDG_CONFIG_HOME/autostart/Nomirad.desktop; on Windows the value
// "Nomirad" of the current user's Run key.
namespace Autostart {

// Registers `directory` + the program's fixed file name to start with the
// session; throws AppError when it cannot be stored.
void enable(const QString &directory);
// Removes the entry; a missing entry is no error.
void disable();

// The Exec value of a desktop entry that runs `program` with no arguments,
// quoted by the Desktop Entry rules.
QString desktopExec(const QString &program);
QString entryPath();

} // namespace Autostart
