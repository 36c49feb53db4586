#include "applicationhints.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

ApplicationHints::ApplicationHints(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ApplicationHints::~ApplicationHints()
{
    qApp->removeEventFilter(this);
}

QString ApplicationHints::hintOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->statusTip().isEmpty())
            return widget->statusTip();
        if (widget->isWindow())
            break;
    }
    return QString();
}

void ApplicationHints::pointerAt(const QWidget *widget)
{
    setHint(hintOf(widget));
}

void ApplicationHints::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    emit hintChanged(m_hint);
}

void ApplicationHints::watchMenu(QMenu *menu)
{
    connect(menu, &QMenu::hovered, this, [this](QAction *action) { setHint(action->statusTip()); });
    // Opening a menu highlights its title, however it was opened: a click on
    // a title the pointer already rested on moves nothing.
    // While it is open the pointer's comings and goings (the menu taking
    // the mouse from the bar) say nothing.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        ++m_menusOpen;
        setHint(menu->menuAction()->statusTip());
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_menusOpen = std::max(m_menusOpen - 1, 0);
        setHint(QString());
    });
}

void ApplicationHints::watchMenuBar(QMenuBar *bar)
{
    // A title gives its hint once it is highlighted: its menu open, or the
    // bar taken by the keyboard. The pointer over the closed bar gives none.
    connect(bar, &QMenuBar::hovered, this, [this, bar](QAction *action) {
        if (QApplication::activePopupWidget() || bar->hasFocus())
            setHint(action->statusTip());
    });
}

bool ApplicationHints::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) && watched->isWidgetType()
        && !QApplication::activePopupWidget() && m_menusOpen == 0) {
        QWidget *under = QApplication::widgetAt(QCursor::pos());
        if (type == QEvent::Enter && !under)
            under = static_cast<QWidget *>(watched);
        pointerAt(under);
    }
    return false;
}
