#include "trayicon.h"
#include "errorboundary.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QAbstractButton>
#include <QApplication>
#include <QSystemTrayIcon>

namespace {

// Qt shows the icon through StatusNotifierItem whenever a watcher is on
// the session bus, and as an XEmbed icon otherwise.
bool iconOnDBus()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
           && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

} // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent), m_icon(new QSystemTrayIcon(this))
{
    connect(m_icon, &QSystemTrayIcon::messageClicked, this, &TrayIcon::messageClicked);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A panel that shows the icon through StatusNotifierItem (Wayland,
        // KDE) knows no double-click: its one click is the icon's action.
        const bool click =
            reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && iconOnDBus());
        if (click && m_menu && m_menu->defaultAction())
            m_menu->defaultAction()->trigger();
    });
}

TrayIcon::~TrayIcon()
{
    m_icon->hide(); // the icon leaves the notification area with the program
}

void TrayIcon::setHint(const QString &hint)
{
    m_icon->setToolTip(hint.left(127));
}

QString TrayIcon::hint() const
{
    return m_icon->toolTip();
}

void TrayIcon::setIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
}

void TrayIcon::setPopupMenu(QMenu *menu)
{
    m_menu = menu;
    m_icon->setContextMenu(menu);
}

void TrayIcon::setIconVisible(bool visible)
{
    m_iconVisible = visible;
    m_icon->setVisible(visible);
}

namespace {
std::optional<bool> hostAvailableForTesting;
}

bool TrayIcon::hostAvailable()
{
    return hostAvailableForTesting.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void TrayIcon::setHostAvailableForTesting(std::optional<bool> available)
{
    hostAvailableForTesting = available;
}

void TrayIcon::showMessage(const QString &title, const QString &text)
{
    m_icon->showMessage(title, text, QSystemTrayIcon::Information, 15 * 1000);
    // Qt's balloon brings a close button without a name for screen readers.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), "QBalloonTip") == 0) {
            window->setAccessibleName(title);
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
                if (button->accessibleName().isEmpty())
                    button->setAccessibleName(tr("Закрыть"));
        }
}
