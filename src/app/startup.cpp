#include "startup.h"
#include "contacts/mainwindow.h"
#include "desktop/apperror.h"
#include "desktop/errorboundary.h"
#include "desktop/guardedapplication.h"
#include "dialogs/aboutbox.h"
#include "dialogs/addcontactdialog.h"
#include "launchstate.h"
#include "options/optionsdialog.h"
#include "splashform.h"
#include "widgets/menustyle.h"

#include <QEvent>
#include <memory>

namespace {

// X11 window managers take a minimize request only for a window already on
// screen, so a minimized start shows the window and minimizes it once it
// is exposed.
class MinimizeWhenExposed : public QObject {
public:
    explicit MinimizeWhenExposed(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            QMetaObject::invokeMethod(m_window, [w = m_window] { w->showMinimized(); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
};

void showMainWindow(MainWindow *window, LaunchState state)
{
    switch (state) {
    case LaunchState::Minimized:
        new MinimizeWhenExposed(window);
        window->show();
        break;
    case LaunchState::Maximized:
        window->showMaximized();
        break;
    case LaunchState::Normal:
        window->show();
        break;
    }
}

} // namespace

ProgramWindows::~ProgramWindows() = default;

std::unique_ptr<ProgramWindows> createWindows()
{
    auto splash = std::make_unique<SplashForm>();
    QApplication::setApplicationName(QStringLiteral("Nomirad"));

    auto windows = std::make_unique<ProgramWindows>();
    windows->mainWindow = std::make_unique<MainWindow>();
    try {
        windows->mainWindow->loadLayout();
    } catch (const AppError &e) {
        // The database could not be opened: start-up ends before any window.
        ErrorBoundary::report(e.message());
        return nullptr;
    }
    ErrorBoundary::run([&] { windows->mainWindow->finishCreation(); });

    windows->addContact = std::make_unique<AddContactDialog>();
    windows->about = std::make_unique<AboutBox>();
    windows->options = std::make_unique<OptionsDialog>();
    return windows; // the splash form goes here
}

int runNomirad(int &argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setStyle(new MenuStyle);
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<ProgramWindows> windows = createWindows();
    if (!windows)
        return 1;
    QObject::connect(windows->mainWindow.get(), &MainWindow::closed, &app, &QCoreApplication::quit);
    if (windows->mainWindow->startsShown())
        showMainWindow(windows->mainWindow.get(), launchStateFrom(QCoreApplication::arguments()));
    return app.exec();
}
