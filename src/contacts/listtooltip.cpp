/*
 * Decides whether a list row's text is cut off and, if so, gives the tooltip's text, position and
 * the row's rectangle.
 */
#include "listtooltip.h"

std::optional<ListTooltip> listTooltip(const ListTooltipQuery &q)
{
    if (q.itemIndex < 0)
        return std::nullopt;
    // QRect::right() is the last pixel; the row's right edge lies just past it.
    const int rowRight = q.itemRect.x() + q.itemRect.width();
    // For a row from 0 to 100, text 98 wide fits and 99 gets a tip.
    if (q.textWidth <= rowRight - 2)
        return std::nullopt;
    const int rowTop = q.clientRect.top() + (q.itemIndex - q.topIndex) * q.itemHeight;
    const int clientRight = q.clientRect.x() + q.clientRect.width();
    ListTooltip tip;
    tip.text = q.itemText;
    tip.cursorRect = QRect(QPoint(q.clientRect.left(), rowTop), QPoint(clientRight - 1, rowTop + q.itemHeight - 1));
    tip.position = QPoint(q.outerRect.left() + q.clientRect.left() + 1, q.outerRect.top() + rowTop - 1);
    return tip;
}
