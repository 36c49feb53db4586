#include "rasterbuffers.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's Wayland platform names the integration it could not load, and the
// ones it has, as warnings; "none" is asked for on purpose here.
void leaveOutTheAskedForAnswer(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.wayland") == 0
        && (message.startsWith(QLatin1String("Failed to load client buffer integration: \"none\""))
            || message.startsWith(QLatin1String("Available client buffer integrations:"))))
        return;
    previousHandler(type, context, message); // Qt's own when nobody else had one
}

} // namespace

void drawWaylandWindowsWithoutOpenGL()
{
    // No client buffer integration is named "none": Qt then keeps to
    // shared-memory buffers. Qt has no quieter way to ask for them: it
    // loads the integration the compositor names, or wayland-egl.
    if (qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    previousHandler = qInstallMessageHandler(leaveOutTheAskedForAnswer);
}
