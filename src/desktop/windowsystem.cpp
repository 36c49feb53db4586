/*
 * Recognises Wayland by the start of Qt's platform name, so a variant such as "wayland-egl" counts
 * too.
 */
#include "windowsystem.h"

#include <QGuiApplication>

namespace WindowSystem {

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace WindowSystem
