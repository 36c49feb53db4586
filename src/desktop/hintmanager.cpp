#include "hintmanager.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace {
int currentPause = 500;
int currentHidePause = 2500;
} // namespace

namespace HintManager {

int hintPause()
{
    return currentPause;
}

int hintHidePause()
{
    return currentHidePause;
}

void setHintPause(int milliseconds)
{
    currentPause = milliseconds;
}

void setHintHidePause(int milliseconds)
{
    currentHidePause = milliseconds;
}

void show(const QString &text, QPoint position, QWidget *widget, const QRect &cursorRect)
{
    // Qt puts a tooltip a little below and right of the point it is given.
    const QPoint qtOffset(2, 16);
    QToolTip::showText(position - qtOffset, text, widget, cursorRect, currentHidePause);
    // The tooltip's window is made anew at its first showing, so the
    // pointer is let through once it exists.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible() && top->windowHandle())
            top->windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
}

void hide()
{
    QToolTip::hideText();
}

} // namespace HintManager
