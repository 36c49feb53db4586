/*
 * Gives menus their look in two layers: a proxy style over a named base style, and a style sheet
 * built from a palette. The base name lives in one static string that the constructor's default
 * argument reads. The first apply() makes a single style that later calls share, so
 * setBaseStyleName() has to come before it to affect the menus.
 */
#include "menustyle.h"

#include <QPainter>

#include "desktop/hintmanager.h"
#include "desktop/readablecolour.h"
#include "desktop/resources.h"

#include <QApplication>
#include <QMenu>
#include <QStyleFactory>

namespace {

QString &baseName()
{
    static QString name = QStringLiteral("Fusion");
    return name;
}

QStyle *createBase(const QString &name)
{
    // A style Qt does not know falls back to the one the forms are laid out for.
    if (QStyle *style = QStyleFactory::create(name))
        return style;
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

// QProxyStyle takes ownership of its base, so each MenuStyle gets one created for it alone.
MenuStyle::MenuStyle(const QString &baseStyle) : QProxyStyle(createBase(baseStyle)) {}

void MenuStyle::setBaseStyleName(const QString &name)
{
    baseName() = name;
}

QString MenuStyle::baseStyleName()
{
    return baseName();
}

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

QString MenuStyle::styleSheet(const QPalette &palette)
{
    // The usual light palette draws disabled items in its mid tone; on a
    // dark one that all but vanishes, so they take a tone between the text
    // and the menu's face instead.
    const QColor face = palette.color(QPalette::Button);
    QString disabled = QStringLiteral("palette(mid)");
    // Lightness runs from 0 to 255, so this splits the range in half: a face of #303030 (48) takes
    // the blend, one of #f0f0f0 (240) keeps the mid tone.
    if (face.lightness() < 128)
        disabled = blend(face, palette.color(QPalette::WindowText), 0.6).name();
    // The order of the rules matters: the disabled rule follows the selected one with equal
    // weight, so a highlighted disabled item keeps its dimmed text. The transparent border on a
    // plain item holds the pixel that the selected one colours, so nothing shifts as the highlight
    // moves.
    return QStringLiteral("QMenuBar { background: palette(button); font-family: Tahoma; font-size: 11px; }"
                          "QMenuBar::item { padding: 2px 6px; border: 1px solid transparent; background: transparent; }"
                          "QMenuBar::item:selected { background: palette(highlight); border-color: palette(highlight);"
                          "  color: palette(window-text); }"
                          "QMenu { background: palette(button); font-family: Tahoma; font-size: 11px;"
                          "  border: 1px solid palette(mid); padding: 1px; }"
                          "QMenu::item { padding: 3px 18px 3px 6px; margin: 0px; border: 1px solid transparent;"
                          "  color: palette(window-text); }"
                          "QMenu::item:selected { background: palette(highlight); border-color: palette(highlight);"
                          "  color: palette(window-text); }"
                          "QMenu::item:disabled { color: %1; }"
                          "QMenu::icon { padding-left: 4px; }"
                          "QMenu::separator { height: 1px; background: palette(mid); margin: 3px 2px 3px 28px; }"
                          "QMenu::indicator { width: 13px; height: 13px; left: 5px; }"
                          "QMenu::indicator:checked { image: url(:/icons/check.svg); background: palette(highlight);"
                          "  border: 1px solid palette(highlight); }")
        .arg(disabled);
}

void MenuStyle::apply(QWidget *menuOrBar)
{
    ensureResources();
    // Made once, on the first call. QWidget::setStyle() does not take ownership, so the
    // application object is made the parent.
    static MenuStyle *shared = [] {
        auto *style = new MenuStyle(baseStyleName());
        style->setParent(qApp);
        return style;
    }();
    menuOrBar->setStyle(shared);
    // The dimmed colour may be a fixed one worked out from the palette of this moment, so a menu
    // whose palette changes needs apply() again.
    menuOrBar->setStyleSheet(styleSheet(menuOrBar->palette()));
}

QPixmap MenuStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap faded(pixmap.size());
    // Both pixmaps carry the same ratio, so the picture covers the copy exactly: at ratio 2, 32
    // device pixels are drawn as 16 units.
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    // A new pixmap's contents are undefined until filled, and they would show through the faded
    // picture.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.4);
    painter.drawPixmap(0, 0, pixmap);
    return faded;
}
