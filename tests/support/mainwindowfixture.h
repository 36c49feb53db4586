#pragma once
#include "contacts/mainwindow.h"
#include "testsupport.h"

#include <QTest>
#include <memory>

// The main window as start-up makes it: layout loaded, creation step run,
// shown. Errors of the layout load other than the connection's are
// recorded by the caller's ErrorRecorder.
inline std::unique_ptr<TForm1> startMainWindow()
{
    auto window = std::make_unique<TForm1>();
    window->loadLayout();
    ErrorBoundary::run([&] { window->FormCreate(); });
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    return window;
}
