#pragma once
#include "options/optionflags.h"

#include <QObject>
#include <map>

class ApplicationHints;
class QAction;
class QMenu;
class QWidget;
class TrayIcon;

// The program's life in the notification area: the tray icon and its menu,
// the start-up decision whether the main window is shown, and the menu's
// commands that show, hide and end the program.
class TrayResidency : public QObject {
    Q_OBJECT
public:
    TrayResidency(QWidget *mainWindow, OptionFlags &options, ApplicationHints *hints);
    ~TrayResidency() override;

    // Reads startminimize and shows its check mark, then puts the icon in
    // the notification area; returns whether the main window is to be shown.
    bool decideAtStartup();

    QMenu *menu() const { return m_menu; }
    TrayIcon *icon() const { return m_icon; }
    QAction *showAction() const { return m_show; }
    QAction *hideAction() const { return m_hide; }
    QAction *quitAction() const { return m_quit; }
    QAction *optionsMenuAction() const { return m_optionsMenu; }
    QAction *russianAction() const { return m_russian; }
    QAction *englishAction() const { return m_english; }
    QAction *optionItem(Option option) const { return m_optionItems.at(option); }

    void showCheckMark(Option option, bool on);
    void setMinimizeToTray(bool on);

    // "Показать": the main window back on screen, in front.
    void showFromTray();
    // "Убрать": the main window goes to the tray.
    void sendToTray();
    // "Закрыть": ends the program whatever closetray says, without storing it.
    void quitFromTray();

private:
    void buildMenu(ApplicationHints *hints);
    QWidget *m_mainWindow;
    OptionFlags &m_options;
    QMenu *m_menu = nullptr;
    TrayIcon *m_icon = nullptr;
    QAction *m_show = nullptr, *m_hide = nullptr, *m_quit = nullptr, *m_optionsMenu = nullptr;
    QAction *m_russian = nullptr, *m_english = nullptr;
    std::map<Option, QAction *> m_optionItems;
};
