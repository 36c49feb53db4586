#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// Every position of a window of the program means its outer frame, title
// bar and borders included, whether or not the window has been shown yet.
// Nothing else moves a window.
namespace WindowFrame {

// The frame around the window's inner area: the window manager's, asked
// for before the window is first shown; none where there is no frame to
// know of (offscreen, or a window manager that does not tell).
QMargins margins(QWidget *window);
// The outer frame in screen coordinates.
QRect geometry(QWidget *window);
// Puts the frame's top left corner at the point.
void moveTo(QWidget *window, QPoint frameTopLeft);

} // namespace WindowFrame
