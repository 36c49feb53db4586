#pragma once
#include <QObject>

class QWidget;

// X11 window managers take a minimize request only for a window already on
// screen: this shows the window and minimizes it once it is exposed.
void showMinimizedOnceExposed(QWidget *window);
