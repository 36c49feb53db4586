#pragma once
#include <QTabWidget>

// A page control whose pages sit 4 pixels in from the sides and 24 below
// the top, 8 narrower and 28 lower than the control, whatever the style's
// own margins, so page coordinates are the same on every desktop. Ctrl+Tab
// and Ctrl+PgDn (with Shift, or Ctrl+PgUp, the other way) turn the pages
// from anywhere in its window, a grid that keeps Tab for its cells included.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    static constexpr int PageLeft = 4;
    static constexpr int PageTop = 24;

private:
    void turnPage(int step);
};
