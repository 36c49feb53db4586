#include "trayresidency.h"
#include "options/optionavailability.h"
#include "minimizewhenexposed.h"
#include "desktop/applicationhints.h"
#include "desktop/errorboundary.h"
#include "desktop/pictures.h"
#include "desktop/taskbar.h"
#include "desktop/trayicon.h"
#include "options/languagechoice.h"
#include "options/options.h"
#include "widgets/menustyle.h"

#include <QEvent>
#include <QMenu>
#include <QStringList>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace {

QMenu *styledMenu(QMenu *menu)
{
    MenuStyle::apply(menu);
    return menu;
}

} // namespace

TrayResidency::TrayResidency(QWidget *mainWindow, Options &options, LanguageChoice &language, ApplicationHints *hints)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_options(options), m_language(language)
{
    buildMenu(hints);
    m_icon = new TrayIcon(this);
    m_icon->setHint(QStringLiteral("Nomirad"));
    m_icon->setIcon(Pictures::icon(QStringLiteral("nomirad")));
    m_icon->setPopupMenu(m_menu.get());
    mainWindow->installEventFilter(this);
    connect(&options, &Options::changed, this, &TrayResidency::optionChanged);
}

TrayResidency::~TrayResidency() = default;

void TrayResidency::buildMenu(ApplicationHints *hints)
{
    m_menu.reset(styledMenu(new QMenu));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    hints->watchMenu(m_menu.get());

    m_show = m_menu->addAction(tr("Показать"));
    m_menu->setDefaultAction(m_show);
    QFont bold = m_show->font();
    bold.setBold(true); // the default item stands out, as a double-click runs it
    m_show->setFont(bold);
    m_hide = m_menu->addAction(tr("Убрать"));

    buildLanguageMenu(styledMenu(m_menu->addMenu(tr("Язык"))));

    QMenu *optionsMenu = styledMenu(m_menu->addMenu(Pictures::icon(QStringLiteral("tools")), tr("Параметры")));
    m_optionsMenu = optionsMenu->menuAction();
    for (Option option : AllOptions) {
        QAction *item = optionsMenu->addAction(trayCaption(option));
        item->setCheckable(true);
        // The menu ticks an item as it is clicked; the option decides the
        // mark instead, once it is stored.
        connect(item, &QAction::triggered, this, [this, item, option](bool checked) {
            item->setChecked(!checked);
            emit optionItemClicked(option);
        });
        if (const QString reason = unavailableReason(option); !reason.isEmpty()) {
            item->setEnabled(false);
            item->setToolTip(reason);
            optionsMenu->setToolTipsVisible(true);
        }
        m_optionItems[option] = item;
    }

    m_commandsEnd = m_menu->addSeparator();
    m_quit = m_menu->addAction(Pictures::icon(QStringLiteral("exit")), tr("Закрыть"));

    connect(m_show, &QAction::triggered, this, ErrorBoundary::guarded([this] { showFromTray(); }));
    connect(m_hide, &QAction::triggered, this, ErrorBoundary::guarded([this] { sendToTray(); }));
    connect(m_quit, &QAction::triggered, this, ErrorBoundary::guarded([this] { quitFromTray(); }));
}

QAction *TrayResidency::addMenuCommand(const QIcon &icon, const QString &text)
{
    auto *command = new QAction(icon, text, m_menu.get());
    m_menu->insertAction(m_commandsEnd, command);
    return command;
}

QAction *TrayResidency::addUpperCommand(const QString &text)
{
    auto *command = new QAction(text, m_menu.get());
    const QList<QAction *> items = m_menu->actions();
    const qsizetype hide = items.indexOf(m_hide);
    m_menu->insertAction(hide + 1 < items.size() ? items[hide + 1] : nullptr, command);
    return command;
}

void TrayResidency::setStateHint(const QString &state)
{
    m_stateHint = state;
    showHint();
}

void TrayResidency::setBirthdayHint(const QString &birthdays)
{
    m_birthdayHint = birthdays;
    showHint();
}

void TrayResidency::showHint()
{
    QStringList lines{QStringLiteral("Nomirad")};
    for (const QString &line : {m_birthdayHint, m_stateHint})
        if (!line.isEmpty())
            lines << line;
    m_icon->setHint(lines.join(QLatin1Char('\n')));
}

void TrayResidency::buildLanguageMenu(QMenu *menu)
{
    // The mark is on the language chosen, which is in force from the next start.
    for (const Language &language : Languages) {
        const QString code = QLatin1String(language.code);
        QAction *item = menu->addAction(QString::fromUtf8(language.ownName));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, ErrorBoundary::guarded([this, code] {
                    showChosenLanguage(m_language.chosen()); // a refused write leaves the mark where it was
                    m_language.choose(code);
                }));
        m_languageItems[code] = item;
    }
    showChosenLanguage(m_language.chosen());
    connect(&m_language, &LanguageChoice::changed, this, &TrayResidency::showChosenLanguage);
}

void TrayResidency::showChosenLanguage(const QString &code)
{
    for (const auto &[itemCode, item] : m_languageItems)
        item->setChecked(itemCode == code);
    for (const Language &language : Languages)
        if (QAction *item = m_languageItems[QLatin1String(language.code)])
            item->setText(m_language.caption(language));
}

bool TrayResidency::trayAvailable() const
{
    return TrayIcon::hostAvailable();
}

TrayResidency::Start TrayResidency::decideAtStartup()
{
    m_options.load(Option::startminimize);
    m_icon->setIconVisible(true);
    watchTrayHost();
    if (!m_options[Option::startminimize])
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

void TrayResidency::optionChanged(Option option, bool on)
{
    m_optionItems.at(option)->setChecked(on);
    switch (describe(option).effect) {
    case OptionEffect::MinimizeToTray:
        setMinimizeToTray(on);
        break;
    case OptionEffect::TaskbarButton:
        applyTaskbarRule();
        break;
    case OptionEffect::StayOnTop:
    case OptionEffect::None:
        break;
    }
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
    if (inEffect(m_options, Option::hidetask) && trayAvailable())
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
    const QScopedValueRollback quitting(m_quitting, true); // if the user stays, closing to the tray works as before
    m_mainWindow->close();
}

bool TrayResidency::allowClose()
{
    const bool closeToTray = m_options[Option::closetray] && trayAvailable();
    if (!closeToTray || m_sessionEnding || m_quitting)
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
