#pragma once
#include "app/startup.h"
#include "contacts/browsepage.h"
#include "contacts/contactstore.h"
#include "contacts/editorpage.h"
#include "contacts/mainwindow.h"
#include "desktop/trayicon.h"
#include "testsupport.h"
#include "ui_browsepage.h"
#include "ui_editorpage.h"
#include "ui_mainwindow.h"
#include "widgets/statusbar.h"
#include "window/trayresidency.h"

#include <QTest>
#include <memory>

// The main window as start-up makes it: layout loaded, creation step run,
// shown, on a desktop with a notification area (unless the test says
// otherwise). Errors of the layout load other than the connection's are
// recorded by the caller's ErrorRecorder.
inline std::unique_ptr<MainWindow> startMainWindow(bool notificationArea = true)
{
    TrayIcon::setHostAvailableForTesting(notificationArea);
    auto window = std::make_unique<MainWindow>();
    window->loadLayout();
    ErrorBoundary::run([&] { window->finishCreation(); });
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    return window;
}

// The controls of the window's pages.
inline const Ui::BrowsePage &browseForm(const MainWindow &window)
{
    return window.browsePage()->form();
}

inline const Ui::EditorPage &editorForm(const MainWindow &window)
{
    return window.editorPage()->form();
}

// The whole program as start-up makes it, the main window shown, on a
// desktop with a notification area.
inline std::unique_ptr<ProgramWindows> startProgram()
{
    TrayIcon::setHostAvailableForTesting(true);
    auto windows = createWindows();
    if (!windows)
        return windows;
    windows->mainWindow->show();
    if (!QTest::qWaitForWindowExposed(windows->mainWindow.get()))
        qWarning("main window not exposed");
    return windows;
}
