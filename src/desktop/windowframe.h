#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>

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
// Puts the frame's top left corner at the point, as the window's position
// rule corrects it.
void moveTo(QWidget *window, QPoint frameTopLeft);
// Puts the frame's top left corner at the point as it stands, the position
// rule aside until the window's next move: a remembered place comes back
// as it was kept.
void restoreTo(QWidget *window, QPoint frameTopLeft);
// Runs a placement of the window (moves reckoned from its frame) and, if the
// frame is not known yet, runs it again once it is, the first time only.
void place(QWidget *window, const std::function<void()> &placement);

// A rule that every position of a window's frame goes through: each move
// the program makes, before it is made, and each move or resize the window
// manager reports, corrected at once. It gets the proposed frame and gives
// the frame's top left corner. There is no notice before a move on X11,
// so a move the window manager makes is put right after it.
using PositionRule = std::function<QPoint(const QRect &proposedFrame)>;
void setPositionRule(QWidget *window, PositionRule rule);

} // namespace WindowFrame
