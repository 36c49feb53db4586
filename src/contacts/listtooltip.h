#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// The nickname list's tooltip: a nickname wider than its row is shown
// whole in a tooltip laid over that row. Plain values, so the rule is
// tested without a window. All rectangles but the outer one are in the
// list's client coordinates; the outer one, border included, is on the
// screen.
struct ListTooltipQuery {
    int itemIndex = -1; // the item under the pointer; -1 for none
    QString itemText;
    int textWidth = 0; // the text's width in the list's font
    QRect itemRect;
    QRect clientRect;
    int topIndex = 0; // the first visible item
    int itemHeight = 0;
    QRect outerRect;
};

struct ListTooltip {
    QString text;     // the item's text, whole and unchanged
    QRect cursorRect; // kept while the pointer stays in this row
    QPoint position;  // the tooltip's top left corner on the screen
};

// None when there is no item under the pointer or its text fits: a text
// is given a tooltip only when it is wider than the row's right edge less 2.
std::optional<ListTooltip> listTooltip(const ListTooltipQuery &q);
