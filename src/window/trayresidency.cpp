// The tray icon and its menu, and the start-up decision whether the main
// window is shown.
#include "contacts/mainwindow.h"
#include "options/optionflags.h"
#include "options/optionstore.h"
#include "desktop/applicationhints.h"
#include "desktop/errorboundary.h"
#include "widgets/menustyle.h"
#include "desktop/pictures.h"
#include "desktop/trayicon.h"

#include <QMenu>

namespace {

QAction *item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// An option's item shows the option's state; until the option commands
// take it over, a click leaves the mark as it is.
QAction *checkItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = item(menu, name, caption);
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, action, [action](bool checked) { action->setChecked(!checked); });
    return action;
}

} // namespace

void TForm1::buildTrayMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuStyle::apply(PopupMenu1);
    ApplicationEvents1->watchMenu(PopupMenu1);

    N11 = item(PopupMenu1, QStringLiteral("N11"), QStringLiteral("Показать"));
    PopupMenu1->setDefaultAction(N11);
    QFont bold = N11->font();
    bold.setBold(true); // the default item stands out, as a double-click runs it
    N11->setFont(bold);
    N13 = item(PopupMenu1, QStringLiteral("N13"), QStringLiteral("Убрать"));

    QMenu *language = PopupMenu1->addMenu(QStringLiteral("Язык"));
    MenuStyle::apply(language);
    N23 = language->menuAction();
    N23->setObjectName(QStringLiteral("N23"));
    N24 = checkItem(language, QStringLiteral("N24"), QStringLiteral("Русский"));
    N24->setChecked(true);
    English1 = item(language, QStringLiteral("English1"), QStringLiteral("English"));
    English1->setEnabled(false);

    QMenu *options = PopupMenu1->addMenu(Pictures::icon(QStringLiteral("tools")), QStringLiteral("Параметры"));
    MenuStyle::apply(options);
    N14 = options->menuAction();
    N14->setObjectName(QStringLiteral("N14"));
    Windows1 = checkItem(options, QStringLiteral("Windows1"), QStringLiteral("запускать вместе с Windows"));
    N15 = checkItem(options, QStringLiteral("N15"), QStringLiteral("логотип при запуске"));
    N16 = checkItem(options, QStringLiteral("N16"), QStringLiteral("сворачивать в трей"));
    N17 = checkItem(options, QStringLiteral("N17"), QStringLiteral("закрывать в трей"));
    N18 = checkItem(options, QStringLiteral("N18"), QStringLiteral("запускать свернутым"));
    N19 = checkItem(options, QStringLiteral("N19"), QStringLiteral("убрать из панели задач"));
    N20 = checkItem(options, QStringLiteral("N20"), QStringLiteral("поверх всех окон"));
    N21 = checkItem(options, QStringLiteral("N21"), QStringLiteral("запомнить положение окна"));
    N22 = checkItem(options, QStringLiteral("N22"), QStringLiteral("ллипкое окно"));

    N12 = PopupMenu1->addSeparator();
    N12->setObjectName(QStringLiteral("N12"));
    N10 = PopupMenu1->addAction(Pictures::icon(QStringLiteral("exit")), QStringLiteral("Закрыть"));
    N10->setObjectName(QStringLiteral("N10"));

    connect(N11, &QAction::triggered, this, ErrorBoundary::guarded([this] { N11Click(); }));
    connect(N13, &QAction::triggered, this, ErrorBoundary::guarded([this] { N13Click(); }));
    connect(N10, &QAction::triggered, this, ErrorBoundary::guarded([this] { N10Click(); }));

    CoolTrayIcon1 = new TrayIcon(QStringLiteral("CoolTrayIcon1"), this);
    CoolTrayIcon1->setHint(QStringLiteral("Nomirad"));
    CoolTrayIcon1->setIcon(Pictures::icon(QStringLiteral("nomirad")));
    CoolTrayIcon1->setPopupMenu(PopupMenu1);
    CoolTrayIcon1->onStartup = [this](bool &showMainForm) { CoolTrayIcon1Startup(showMainForm); };
}

void TForm1::CoolTrayIcon1Startup(bool &showMainForm)
{
    Options.startminimize = ReadOption(QStringLiteral("startminimize"), false);
    N18->setChecked(Options.startminimize);
    showMainForm = !Options.startminimize;
}

void TForm1::N11Click()
{
    // "Показать": the main window back on screen, in front.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TForm1::N13Click()
{
    // "Убрать": the main window goes to the tray.
    hide();
}

void TForm1::N10Click()
{
    // "Закрыть" ends the program, whatever closetray says, without storing it.
    Options.closetray = false;
    close();
}
