#pragma once
#include "contacts/mainwindow.h"

#include <QCoreApplication>
#include <QThread>
#include <QWindow>

namespace Bench {

// Makes the main window as start-up does and waits until it is on the
// screen, so what is measured next is measured on the window a user sees.
inline void showAsStarted(MainWindow &window)
{
    window.loadLayout();
    window.finishCreation();
    window.show();
    for (int wait = 0; wait < 500 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    QCoreApplication::processEvents();
}

} // namespace Bench
