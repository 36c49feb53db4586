#pragma once
#include <QProxyStyle>

class QWidget;

// The styled look of the program's menus: Tahoma 8 pt on button face, the
// highlight colour for the selected item (its text staying in the menu-text
// colour), a 24-pixel icon column, no gradient. Disabled items can be
// highlighted too, so their hints reach the status bar. As the program's
// style it also gives the tooltips their pause. It draws over the style the
// user chose (Fusion unless asked otherwise).
class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(const QString &baseStyle = baseStyleName());
    // The style under the program's own, for every one made after it is set.
    static void setBaseStyleName(const QString &name);
    static QString baseStyleName();
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    // A disabled picture is the picture, faded.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;

    // Applies the look to a menu bar or a pop-up menu and its submenus.
    static void apply(QWidget *menuOrBar);
    // The look for menus drawn in this palette: disabled items stay legible
    // on a dark one.
    static QString styleSheet(const QPalette &palette);
};
