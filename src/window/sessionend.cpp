/*
 * Both ways a session ends set the tray's session-ending flag; only a termination signal also
 * emits ended().
 */
#include "sessionend.h"
#include "desktop/terminationsignals.h"
#include "trayresidency.h"

#include <QGuiApplication>
#include <QSessionManager>

SessionEnd::SessionEnd(TrayResidency &tray, QObject *parent) : QObject(parent)
{
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this, [&tray](QSessionManager &) { tray.setSessionEnding(); },
        Qt::DirectConnection);
    auto *terminations = new TerminationSignals(this);
    connect(terminations, &TerminationSignals::received, this, [this, &tray] {
        // Set before ended(), so a close request made by its handler is already allowed.
        tray.setSessionEnding();
        emit ended();
    });
}
