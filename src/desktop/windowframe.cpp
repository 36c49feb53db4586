#include "windowframe.h"
#include "x11window.h"

#include <QWidget>

namespace WindowFrame {

QMargins margins(QWidget *window)
{
    // Once the window manager has framed the window, Qt knows the frame.
    if (window->testAttribute(Qt::WA_WState_Created) && window->isVisible()) {
        const QRect frame = window->frameGeometry(), inner = window->geometry();
        if (frame != inner)
            return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
    }
    return X11Window::frameExtents(window).value_or(QMargins());
}

QRect geometry(QWidget *window)
{
    return window->geometry().marginsAdded(margins(window));
}

void moveTo(QWidget *window, QPoint frameTopLeft)
{
    // Qt places a window it has not shown by its inner area, and one on the
    // screen by its frame; the inner area is placed in both cases, so the
    // outcome never depends on which it is.
    const QMargins m = margins(window);
    const QPoint inner = frameTopLeft + QPoint(m.left(), m.top());
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        window->move(frameTopLeft); // frame-inclusive while framed
    else
        window->move(inner);
}

} // namespace WindowFrame
