#pragma once
#include <QStringList>

// How the program was asked to show its main window when launched. On X11
// a launcher asks for a minimized start with the toolkit option -iconic.
enum class LaunchState { Normal, Minimized, Maximized };
LaunchState launchStateFrom(const QStringList &arguments);
