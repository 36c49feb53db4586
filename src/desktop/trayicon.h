#pragma once
#include <QIcon>
#include <QObject>
#include <optional>

class QMenu;
class QSystemTrayIcon;

// The program's icon in the notification area, with its tooltip and menu.
// The menu opens with the right button; a double-click with the left one
// clicks the menu's default item.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    void setHint(const QString &hint);
    QString hint() const;
    void setIcon(const QIcon &icon);
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const { return m_menu; }
    void setMinimizeToTray(bool on) { m_minimizeToTray = on; }
    bool minimizeToTray() const { return m_minimizeToTray; }
    void setIconVisible(bool visible);
    // Whether the desktop has a notification area to put the icon in. Tests
    // may say so in place of the desktop.
    static bool hostAvailable();
    static void setHostAvailableForTesting(std::optional<bool> available);
    bool iconVisible() const { return m_iconVisible; }
    // A balloon over the icon, for a desktop without a notification service.
    void showMessage(const QString &title, const QString &text);

signals:
    void messageClicked();

private:
    QSystemTrayIcon *m_icon;
    QMenu *m_menu = nullptr;
    bool m_minimizeToTray = false;
    bool m_iconVisible = false;
};
