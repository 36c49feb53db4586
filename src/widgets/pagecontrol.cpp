/*
 * Holds a tab widget's pages at fixed offsets and turns them from the keyboard. The constructor
 * installs a proxy style that answers two layout questions itself and leaves the rest to the base
 * style, then binds the shortcuts to turnPage().
 */
#include "pagecontrol.h"

#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>

namespace {

class PageGeometryStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        // A control of 200 by 100 gives a page at (4, 24) of 192 by 72.
        if (element == SE_TabWidgetTabContents && option)
            return option->rect.adjusted(PageControl::PageLeft, PageControl::PageTop, -PageControl::PageLeft,
                                         -(PageControl::PageLeft));
        if (element == SE_TabWidgetTabPane && option)
            return option->rect.adjusted(0, PageControl::PageTop - 2, 0, 0);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    auto *style = new PageGeometryStyle;
    // setStyle() does not take ownership, so the control is made the parent.
    style->setParent(this);
    setStyle(style);

    const auto turn = [this](const QList<QKeySequence> &keys, int step) {
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, step] { turnPage(step); });
        }
    };
    turn({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Shift with Tab can arrive as Backtab or as Tab, so the forms are bound separately.
    turn({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);
}

void PageControl::turnPage(int step)
{
    // With no pages the modulo below would divide by zero.
    if (count() < 2 || !isEnabled())
        return;
    // Adding the count keeps the sum from going negative: of three pages, a step of -1 from page 0
    // gives 2 % 3 = 2, the last.
    setCurrentIndex((currentIndex() + step + count()) % count());
}
