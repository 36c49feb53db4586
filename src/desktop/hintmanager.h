#pragma once
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The program-wide tooltip timing and the showing of a tooltip where the
// program says. The pauses start at the platform's usual 500 and 2500 ms;
// the application's style reads the first, the second is each tooltip's
// time on screen.
namespace HintManager {

int hintPause();
int hintHidePause();
void setHintPause(int milliseconds);
void setHintHidePause(int milliseconds);

// Shows `text` with the tooltip's top left corner at `position` (screen),
// kept while the pointer stays inside `cursorRect` (the widget's
// coordinates), for the hint-hide pause. The tooltip lets the pointer
// through, so the widget under it keeps the pointer.
void show(const QString &text, QPoint position, QWidget *widget, const QRect &cursorRect);
void hide();

} // namespace HintManager
