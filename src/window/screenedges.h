#pragma once
#include <QPoint>
#include <QRect>

class QWidget;
class Options;

// Keeps a window's proposed frame on the work area: an edge within
// `distance` pixels of a work-area edge, or beyond it, is put onto it;
// left, then right, then top, then bottom, so a window wider (taller) than
// the work area ends on its right (bottom) edge. Returns the frame's new
// top left corner; the size never changes.
QPoint snapToWorkArea(const QRect &proposedFrame, const QRect &workArea, int distance);

// The desktop's work area: the primary screen less the panels' room.
QRect workArea();

// The main window is sticky while stic is on (looked at on every move),
// with a distance of 10; a dialog is always kept inside, distance 0.
void keepMainWindowOnWorkArea(QWidget *mainWindow, const Options &options);
void keepDialogOnWorkArea(QWidget *dialog);

// Where the main window starts. The design place is the program's own: a
// window it would leave partly off the work area (a small or scaled
// screen) moves onto it, whole. A remembered place is applied unchanged (a
// monitor left of the primary one has negative coordinates), unless no
// screen shows any of the window: then it comes onto the work area.
void placeAtStart(QWidget *window, bool remembered);
