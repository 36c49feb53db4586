#pragma once
#include <QObject>
#include <QString>

class TrayIcon;

// A message on the desktop through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus), or, without one, as
// a balloon over the tray icon. Clicking it (the notification's default
// action, the balloon itself) is told by `clicked` with the number
// notify() gave.
class DesktopNotification : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotification(TrayIcon *trayIcon, QObject *parent = nullptr);

    static bool serviceAvailable();
    // Returns a number for `clicked`; 0 when nothing could show it.
    quint32 notify(const QString &summary, const QString &body);

signals:
    void clicked(quint32 number);

private slots:
    void actionInvoked(quint32 id, const QString &action);

private:
    TrayIcon *m_trayIcon;
    quint32 m_lastBalloon = 0;
    bool m_listening = false;
};
