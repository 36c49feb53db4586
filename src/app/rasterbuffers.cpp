#include "rasterbuffers.h"

#include <QByteArray>

void drawWaylandWindowsWithoutOpenGL()
{
    // No client buffer integration is named "none": Qt says so once and
    // keeps to shared-memory buffers.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
}
