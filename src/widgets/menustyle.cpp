#include "menustyle.h"

#include "desktop/hintmanager.h"
#include "desktop/resources.h"

#include <QApplication>
#include <QMenu>
#include <QStyleFactory>

MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    // The program's own tooltip timing.
    if (hint == SH_ToolTip_WakeUpDelay)
        return HintManager::hintPause();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QString MenuStyle::styleSheet()
{
    return QStringLiteral(
        "QMenuBar { background: palette(button); font-family: Tahoma; font-size: 11px; }"
        "QMenuBar::item { padding: 2px 6px; border: 1px solid transparent; background: transparent; }"
        "QMenuBar::item:selected { background: palette(highlight); border-color: palette(highlight);"
        "  color: palette(window-text); }"
        "QMenu { background: palette(button); font-family: Tahoma; font-size: 11px;"
        "  border: 1px solid palette(mid); padding: 1px; }"
        "QMenu::item { padding: 3px 18px 3px 6px; margin: 0px; border: 1px solid transparent;"
        "  color: palette(window-text); }"
        "QMenu::item:selected { background: palette(highlight); border-color: palette(highlight);"
        "  color: palette(window-text); }"
        "QMenu::item:disabled { color: palette(mid); }"
        "QMenu::icon { padding-left: 4px; }"
        "QMenu::separator { height: 1px; background: palette(mid); margin: 3px 2px 3px 28px; }"
        "QMenu::indicator { width: 13px; height: 13px; left: 5px; }"
        "QMenu::indicator:checked { image: url(:/icons/check.svg); background: palette(highlight);"
        "  border: 1px solid palette(highlight); }");
}

void MenuStyle::apply(QWidget *menuOrBar)
{
    ensureResources();
    static MenuStyle *shared = [] {
        auto *style = new MenuStyle;
        style->setParent(qApp);
        return style;
    }();
    menuOrBar->setStyle(shared);
    menuOrBar->setStyleSheet(styleSheet());
}
