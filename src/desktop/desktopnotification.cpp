/*
 * Shows a message through the session bus's notification service and falls back to a tray balloon
 * when the service is absent or its call fails. Both ways hand back a number, and a later click
 * comes out as clicked() with a number from the same two ranges. Service numbers come from the
 * reply, balloon numbers from a counter kept here.
 */
#include "desktopnotification.h"
#include "trayicon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
// Balloons are numbered apart from the service's notifications.
constexpr quint32 FirstBalloon = 0x80000000u;
} // namespace

DesktopNotification::DesktopNotification(TrayIcon *trayIcon, QObject *parent)
    : QObject(parent), m_trayIcon(trayIcon), m_lastBalloon(FirstBalloon)
{
    // A balloon click carries no number, so it is reported under the latest balloon's.
    if (m_trayIcon)
        connect(m_trayIcon, &TrayIcon::messageClicked, this, [this] { emit clicked(m_lastBalloon); });
}

bool DesktopNotification::serviceAvailable()
{
    // A service that has no owner on the bus at this moment counts as absent, and the balloon is
    // used.
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(Service).value();
}

quint32 DesktopNotification::notify(const QString &summary, const QString &body)
{
    if (serviceAvailable()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The subscription is made before the message is sent, so an early click is not missed. A
        // failed one leaves the flag false and is tried again at the next message.
        if (!m_listening)
            m_listening = bus.connect(Service, Path, Service, QStringLiteral("ActionInvoked"), this,
                                      SLOT(actionInvoked(quint32, QString)));
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
        // The 0 asks for a new notification rather than replacing one, "default" is the action key
        // paired with its label, and -1 leaves the display time to the service.
        call << QStringLiteral("Nomirad") << quint32(0) << QStringLiteral("nomirad") << summary << body
             << QStringList{QStringLiteral("default"), tr("Показать")} << QVariantMap() << qint32(-1);
        // The caller waits here for up to 5 seconds; an error or a timeout goes on to the balloon.
        const QDBusReply<quint32> reply = bus.call(call, QDBus::Block, 5000);
        if (reply.isValid())
            return reply.value();
    }
    if (!m_trayIcon || !m_trayIcon->iconVisible())
        return 0;
    m_trayIcon->showMessage(summary, body);
    // Incremented first, so the first balloon is 0x80000001 and the member holds the number just
    // returned.
    return ++m_lastBalloon;
}

void DesktopNotification::actionInvoked(quint32 id, const QString &action)
{
    if (action == QLatin1String("default"))
        emit clicked(id);
}
