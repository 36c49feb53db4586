#include "trayresidency.h"
#include "desktop/applicationhints.h"
#include "desktop/errorboundary.h"
#include "desktop/pictures.h"
#include "desktop/trayicon.h"
#include "options/optionstore.h"
#include "widgets/menustyle.h"

#include <QMenu>
#include <QWidget>

namespace {

// The captions of the options' items, in the options' order.
QString itemCaption(Option option)
{
    switch (option) {
    case Option::AutoRun: return QStringLiteral("запускать вместе с Windows");
    case Option::logon: return QStringLiteral("логотип при запуске");
    case Option::minimizetray: return QStringLiteral("сворачивать в трей");
    case Option::closetray: return QStringLiteral("закрывать в трей");
    case Option::startminimize: return QStringLiteral("запускать свернутым");
    case Option::hidetask: return QStringLiteral("убрать из панели задач");
    case Option::topwindow: return QStringLiteral("поверх всех окон");
    case Option::saveposition: return QStringLiteral("запомнить положение окна");
    case Option::stic: return QStringLiteral("ллипкое окно");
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
    m_icon->setPopupMenu(m_menu);
}

TrayResidency::~TrayResidency() = default;

void TrayResidency::buildMenu(ApplicationHints *hints)
{
    m_menu = styledMenu(new QMenu(m_mainWindow));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    hints->watchMenu(m_menu);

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
        // Until the option commands take it over, a click leaves the mark.
        connect(item, &QAction::triggered, item, [item](bool checked) { item->setChecked(!checked); });
        m_optionItems[option] = item;
    }

    m_menu->addSeparator();
    m_quit = m_menu->addAction(Pictures::icon(QStringLiteral("exit")), QStringLiteral("Закрыть"));

    connect(m_show, &QAction::triggered, this, ErrorBoundary::guarded([this] { showFromTray(); }));
    connect(m_hide, &QAction::triggered, this, ErrorBoundary::guarded([this] { sendToTray(); }));
    connect(m_quit, &QAction::triggered, this, ErrorBoundary::guarded([this] { quitFromTray(); }));
}

bool TrayResidency::decideAtStartup()
{
    m_options.startminimize = readOption(Option::startminimize);
    showCheckMark(Option::startminimize, m_options.startminimize);
    m_icon->setIconVisible(true);
    return !m_options.startminimize;
}

void TrayResidency::showCheckMark(Option option, bool on)
{
    m_optionItems.at(option)->setChecked(on);
}

void TrayResidency::setMinimizeToTray(bool on)
{
    m_icon->setMinimizeToTray(on);
}

void TrayResidency::showFromTray()
{
    if (m_mainWindow->isMinimized())
        m_mainWindow->showNormal();
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void TrayResidency::sendToTray()
{
    m_mainWindow->hide();
}

void TrayResidency::quitFromTray()
{
    m_options.closetray = false;
    m_mainWindow->close();
}
