#pragma once
#include "options/optiontable.h"

#include <QObject>
#include <map>
#include <memory>

class ApplicationHints;
class LanguageChoice;
class Options;
class QAction;
class QIcon;
class QMenu;
class QTimer;
class QWidget;
class TrayIcon;

// The program's life in the notification area: the tray icon and its menu,
// the start-up decision, how the main window leaves the screen and comes
// back (minimize and close to the tray, "Показать", "Убрать"), the taskbar
// rule, and the exit command. The main window's states:
//
//   state                     window       taskbar button          entered by
//   shown                     visible      unless hidetask         start; "Показать"; double-click on the icon
//   minimized on the taskbar  minimized    present                 minimize with minimizetray off
//   in the tray               hidden       none                    "Убрать"; minimize with minimizetray on;
//                                                                  close with closetray on
//   started hidden            never shown  as the rule set it      start with startminimize on
//
// While there is no notification area at all, nothing may leave the user
// with a program out of reach: minimizetray and closetray act as off,
// hidetask keeps the button, and startminimize starts minimized on the
// taskbar; they act again once a notification area appears.
class TrayResidency : public QObject {
    Q_OBJECT
public:
    TrayResidency(QWidget *mainWindow, Options &options, LanguageChoice &language, ApplicationHints *hints);
    ~TrayResidency() override;

    enum class Start { Shown, Hidden, Minimized };
    // Loads startminimize, then puts the icon in the notification area;
    // says how the main window starts.
    Start decideAtStartup();

    QMenu *menu() const { return m_menu.get(); }
    TrayIcon *icon() const { return m_icon; }
    QAction *showAction() const { return m_show; }
    QAction *hideAction() const { return m_hide; }
    QAction *quitAction() const { return m_quit; }
    QAction *optionsMenuAction() const { return m_optionsMenu; }
    // A further command of the menu, above "Закрыть".
    QAction *addMenuCommand(const QIcon &icon, const QString &text);
    // A further command below "Убрать", above the language and options
    // submenus.
    QAction *addUpperCommand(const QString &text);
    // The icon's tooltip: the program's name, today's birthdays and the
    // sync's state below it.
    void setStateHint(const QString &state);
    void setBirthdayHint(const QString &birthdays);
    // The "Язык" submenu's item of a language, by its code.
    QAction *languageItem(const QString &code) const { return m_languageItems.at(code); }
    QAction *optionItem(Option option) const { return m_optionItems.at(option); }

    bool checkMark(Option option) const;
    void setMinimizeToTray(bool on);
    // The taskbar button goes while hidetask is on and comes back otherwise.
    void applyTaskbarRule();
    bool trayAvailable() const;

    // "Показать": the main window back on screen, in front.
    void showFromTray();
    // "Убрать": the main window goes to the tray.
    void sendToTray();
    // "Закрыть" and "Выход": end the program whatever closetray says;
    // if the main window stays after all, closing to the tray works as before.
    void quitFromTray();

    // The main window is asked to close: false when it hides to the tray
    // instead.
    bool allowClose();
    // The session is ending: from now on every close request closes.
    void setSessionEnding() { m_sessionEnding = true; }
    bool sessionEnding() const { return m_sessionEnding; }

signals:
    // A check item of the "Параметры" submenu was clicked; its mark is as
    // it was until the option changes.
    void optionItemClicked(Option option);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu(ApplicationHints *hints);
    void buildLanguageMenu(QMenu *menu);
    void showChosenLanguage(const QString &code);
    void restoreMainWindow();
    void hideMainWindow();
    void minimized();
    void watchTrayHost();
    // An option's mark follows it, and the options that act here act.
    void optionChanged(Option option, bool on);

    QWidget *m_mainWindow;
    Options &m_options;
    LanguageChoice &m_language;
    std::unique_ptr<QMenu> m_menu; // no parent: a modal dialog on the main window leaves it usable
    TrayIcon *m_icon = nullptr;
    QAction *m_show = nullptr, *m_hide = nullptr, *m_quit = nullptr, *m_optionsMenu = nullptr;
    QAction *m_commandsEnd = nullptr; // the separator above "Закрыть"
    std::map<QString, QAction *> m_languageItems;
    std::map<Option, QAction *> m_optionItems;
    QTimer *m_trayWatch = nullptr;
    bool m_trayWasAvailable = false;
    void showHint();
    QString m_stateHint;
    QString m_birthdayHint;
    bool m_sessionEnding = false;
    bool m_quitting = false;
};
