#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a dialog's frame goes to be centred over the main window's frame:
// each half an exact division by 2.0, the result truncated toward zero, so
// a main window at top -300 and 351 high puts a dialog 160 high at -204.
QPoint centerOnMainWindow(const QRect &mainWindowFrame, const QSize &dialogFrame);

// Centres the dialog over the main window before it is shown: its top,
// then its left, as two moves of its frame.
void placeOverMainWindow(QWidget *dialog, QWidget *mainWindow);
