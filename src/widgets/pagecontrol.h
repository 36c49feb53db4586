#pragma once
#include <QTabWidget>

// A page control whose pages sit 4 pixels in from the sides and 24 below
// the top, 8 narrower and 28 lower than the control, whatever the style's
// own margins, so page coordinates are the same on every desktop.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    static constexpr int PageLeft = 4;
    static constexpr int PageTop = 24;
};
