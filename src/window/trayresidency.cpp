#include "trayresidency.h"
#include "minimizewhenexposed.h"
#include "desktop/applicationhints.h"
#include "desktop/errorboundary.h"
#include "desktop/pictures.h"
#include "desktop/taskbar.h"
#include "desktop/trayicon.h"
#include "options/optionstore.h"
#include "widgets/menustyle.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

// The captions of the options' items, in the options' order.
QString itemCaption(Option option)
{
    switch (option) {
    case Option::AutoRun:
        return autostartCaption();
    case Option::logon:
        return QStringLiteral("логотип при запуске");
    case Option::minimizetray:
        return QStringLiteral("сворачивать в трей");
    case Option::closetray:
        return QStringLiteral("закрывать в трей");
    case Option::startminimize:
        return QStringLiteral("запускать свернутым");
    case Option::hidetask:
        return QStringLiteral("убрать из панели задач");
    case Option::topwindow:
        return QStringLiteral("поверх всех окон");
    case Option::saveposition:
        return QStringLiteral("запомнить положение окна");
    case Option::stic:
        return QStringLiteral("ллипкое окно");
    }
    return QString();
}

QMenu *styledMenu(QMenu *menu)
{
    MenuStyle::apply(menu);
    return menu;
}

} // namespace

TrayResidency::TrayResidency(QWidget *mainWindow, OptionFlags &options, ApplicationHints *hints)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_options(options)
{
    buildMenu(hints);
    m_icon = new TrayIcon(this);
    m_icon->setHint(QStringLiteral("Nomirad"));
    m_icon->setIcon(Pictures::icon(QStringLiteral("nomirad")));
    m_icon->setPopupMenu(m_menu.get());
    mainWindow->installEventFilter(this);
}

TrayResidency::~TrayResidency() = default;

void TrayResidency::buildMenu(ApplicationHints *hints)
{
    m_menu.reset(styledMenu(new QMenu));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    hints->watchMenu(m_menu.get());

    m_show = m_menu->addAction(QStringLiteral("Показать"));
    m_menu->setDefaultAction(m_show);
    QFont bold = m_show->font();
    bold.setBold(true); // the default item stands out, as a double-click runs it
    m_show->setFont(bold);
    m_hide = m_menu->addAction(QStringLiteral("Убрать"));

    QMenu *language = styledMenu(m_menu->addMenu(QStringLiteral("Язык")));
    m_russian = language->addAction(QStringLiteral("Русский"));
    m_russian->setCheckable(true);
    m_russian->setChecked(true);
    // The one language there is stays ticked whatever is clicked.
    connect(m_russian, &QAction::triggered, m_russian, [this] { m_russian->setChecked(true); });
    m_english = language->addAction(QStringLiteral("English"));
    m_english->setEnabled(false);

    QMenu *optionsMenu =
        styledMenu(m_menu->addMenu(Pictures::icon(QStringLiteral("tools")), QStringLiteral("Параметры")));
    m_optionsMenu = optionsMenu->menuAction();
    for (Option option : AllOptions) {
        QAction *item = optionsMenu->addAction(itemCaption(option));
        item->setCheckable(true);
        // The menu ticks an item as it is clicked; the option's command
        // decides the mark instead.
        connect(item, &QAction::triggered, this, [this, item, option](bool checked) {
            item->setChecked(!checked);
            emit optionItemClicked(option);
        });
        m_optionItems[option] = item;
    }

    m_menu->addSeparator();
    m_quit = m_menu->addAction(Pictures::icon(QStringLiteral("exit")), QStringLiteral("Закрыть"));

    connect(m_show, &QAction::triggered, this, ErrorBoundary::guarded([this] { showFromTray(); }));
    connect(m_hide, &QAction::triggered, this, ErrorBoundary::guarded([this] { sendToTray(); }));
    connect(m_quit, &QAction::triggered, this, ErrorBoundary::guarded([this] { quitFromTray(); }));
}

bool TrayResidency::trayAvailable() const
{
    return TrayIcon::hostAvailable();
}

TrayResidency::Start TrayResidency::decideAtStartup()
{
    m_options.startminimize = readOption(Option::startminimize);
    showCheckMark(Option::startminimize, m_options.startminimize);
    m_icon->setIconVisible(true);
    watchTrayHost();
    if (!m_options.startminimize)
        return Start::Shown;
    return trayAvailable() ? Start::Hidden : Start::Minimized;
}

void TrayResidency::watchTrayHost()
{
    // Nothing tells a program that a notification area came or went; it is
    // looked for every two seconds, so the options it holds back act again.
    m_trayWasAvailable = trayAvailable();
    m_trayWatch = new QTimer(this);
    m_trayWatch->setInterval(2000);
    connect(m_trayWatch, &QTimer::timeout, this, [this] {
        const bool available = trayAvailable();
        if (available == m_trayWasAvailable)
            return;
        m_trayWasAvailable = available;
        if (m_mainWindow->isVisible())
            ErrorBoundary::run([this] { applyTaskbarRule(); });
        else if (!available && !m_sessionEnding)
            // A window in a notification area that went away is out of
            // reach: it comes back as at a start without one, minimized
            // with its taskbar button.
            ErrorBoundary::run([this] {
                taskbar().showButton(m_mainWindow);
                showMinimizedOnceExposed(m_mainWindow);
            });
    });
    m_trayWatch->start();
}

void TrayResidency::showCheckMark(Option option, bool on)
{
    m_optionItems.at(option)->setChecked(on);
}

bool TrayResidency::checkMark(Option option) const
{
    return m_optionItems.at(option)->isChecked();
}

void TrayResidency::setMinimizeToTray(bool on)
{
    m_icon->setMinimizeToTray(on);
}

void TrayResidency::applyTaskbarRule()
{
    if (m_options.hidetask && trayAvailable())
        taskbar().hideButton(m_mainWindow);
    else
        taskbar().showButton(m_mainWindow);
}

void TrayResidency::restoreMainWindow()
{
    if (m_mainWindow->windowState() & Qt::WindowMinimized)
        m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void TrayResidency::hideMainWindow()
{
    m_mainWindow->hide();
    taskbar().hideButton(m_mainWindow);
}

void TrayResidency::showFromTray()
{
    // The window manager reads the button's state as it maps the window,
    // so the rule is settled before the window comes back, and applied
    // once more when it is there.
    applyTaskbarRule();
    restoreMainWindow();
    applyTaskbarRule();
}

void TrayResidency::sendToTray()
{
    // Minimized and hidden: "Показать" restores it from both. Hidden first:
    // a hidden window's state is only noted, while a shown one's is asked
    // of the window manager, whose late answer would minimize (and so hide
    // again) the window that "Показать" had brought back meanwhile.
    hideMainWindow();
    m_mainWindow->setWindowState(m_mainWindow->windowState() | Qt::WindowMinimized);
    m_icon->setIconVisible(true);
}

void TrayResidency::quitFromTray()
{
    const bool closetray = m_options.closetray;
    m_options.closetray = false;
    if (!m_mainWindow->close())
        m_options.closetray = closetray; // the user stays: closing to the tray works as before
}

bool TrayResidency::allowClose()
{
    const bool closeToTray = m_options.closetray && trayAvailable();
    if (!closeToTray || m_sessionEnding)
        return true;
    hideMainWindow();
    m_icon->setIconVisible(true);
    return false;
}

void TrayResidency::minimized()
{
    // Still minimized: a window brought back since then stays.
    if (m_icon->minimizeToTray() && trayAvailable() && m_mainWindow->isVisible()
        && (m_mainWindow->windowState() & Qt::WindowMinimized)) {
        hideMainWindow();
        m_icon->setIconVisible(true);
    }
}

bool TrayResidency::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow && event->type() == QEvent::WindowStateChange
        && (m_mainWindow->windowState() & Qt::WindowMinimized))
        // After the window has taken its new state, not in the middle of it.
        QTimer::singleShot(0, this, ErrorBoundary::guarded([this] { minimized(); }));
    return false;
}
