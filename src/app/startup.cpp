#include "startup.h"
#include "commandline.h"
#include "largeallocations.h"
#include "rasterbuffers.h"
#include "contacts/contactstore.h"
#include "contacts/mainwindow.h"
#include "base/apperror.h"
#include "desktop/autostart.h"
#include "desktop/errorboundary.h"
#include "desktop/guardedapplication.h"
#include "desktop/translations.h"
#include "desktop/stylechoice.h"
#include "dialogs/aboutbox.h"
#include "dialogs/addcontactdialog.h"
#include "firststart.h"
#include "launchstate.h"
#include "options/languagechoice.h"
#include "options/optionsdialog.h"
#include "splashform.h"
#include "widgets/menustyle.h"
#include "window/minimizewhenexposed.h"
#include "window/screenedges.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <csignal>
#include <cstdio>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QThread>
#include <memory>

namespace {

void waitForNotificationArea(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!QSystemTrayIcon::isSystemTrayAvailable() && waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
    }
}

void showMainWindow(MainWindow *window, LaunchState state)
{
    switch (state) {
    case LaunchState::Minimized:
        showMinimizedOnceExposed(window);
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
    // Which file first: with none found, the first-start dialog asks.
    const std::optional<QString> database = chooseStartDatabase(QCoreApplication::arguments());
    if (!database)
        return nullptr;
    auto splash = std::make_unique<SplashForm>();
    QApplication::setApplicationName(QStringLiteral("Nomirad"));

    auto windows = std::make_unique<ProgramWindows>();
    windows->mainWindow = std::make_unique<MainWindow>();
    windows->mainWindow->store().setDatabasePath(*database);
    // A signal that ends the program ends it during start-up too, an error
    // box open or not.
    auto endedDuringStart = std::make_shared<bool>(false);
    const QMetaObject::Connection untilStarted =
        QObject::connect(windows->mainWindow.get(), &MainWindow::sessionEnded, qApp, [endedDuringStart] {
            *endedDuringStart = true;
            QCoreApplication::exit(0); // every loop running, a message box's too
        });
    const auto started = qScopeGuard([&] { QObject::disconnect(untilStarted); });
    try {
        windows->mainWindow->loadLayout();
    } catch (const AppError &e) {
        // The database could not be opened: start-up ends before any window.
        ErrorBoundary::report(e.message());
        return nullptr;
    }
    ErrorBoundary::run([&] { windows->mainWindow->finishCreation(); });
    if (*endedDuringStart)
        return nullptr;

    // The dialogs belong to the main window.
    MainWindow *mainWindow = windows->mainWindow.get();
    windows->addContact = std::make_unique<AddContactDialog>(mainWindow->store().addTable(), mainWindow);
    windows->about = std::make_unique<AboutBox>(mainWindow);
    windows->options = std::make_unique<OptionsDialog>(mainWindow);
    for (QWidget *dialog :
         std::initializer_list<QWidget *>{windows->addContact.get(), windows->about.get(), windows->options.get()})
        keepDialogOnWorkArea(dialog);
    mainWindow->adoptAboutBox(windows->about.get());
    mainWindow->adoptOptionsDialog(windows->options.get());
    return windows; // the splash form goes here
}

int runNomirad(int &argc, char **argv)
{
    returnLargeAllocationsToTheSystem();
    drawWaylandWindowsWithoutOpenGL();
    // Qt takes its own options (-style among them) out of the arguments.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A write past the file-size limit (ulimit -f) fails like a full disk,
    // with its message and what was typed kept, rather than killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // --version and --help answer on the terminal: no display, no window,
    // no second tray icon.
    if (asksForTerminalAnswer(arguments)) {
        QCoreApplication terminal(argc, argv);
        try {
            installTranslations(LanguageChoice::stored());
        } catch (const std::exception &) {
            installTranslations(QLatin1String(Languages.front().code));
        }
        std::fputs(terminalAnswer(arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    GuardedApplication app(argc, argv);
    // The desktop entry's name: a Wayland desktop finds the window's icon
    // and name by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nomirad.Nomirad"));
    QString language = QLatin1String(Languages.front().code);
    try {
        language = LanguageChoice::stored();
    } catch (const std::exception &) {
        // the settings file's fault is reported by the start-up that follows
    }
    installTranslations(language);
    MenuStyle::setBaseStyleName(chosenStyleName(arguments, qgetenv("QT_STYLE_OVERRIDE")));
    QApplication::setStyle(new MenuStyle);
    QApplication::setQuitOnLastWindowClosed(false);

    // Started with the session, the program may come before the panel that
    // holds the notification area; it waits for it a little before it
    // decides whether it can start hidden there.
    if (QCoreApplication::arguments().contains(Autostart::StartedWithSession))
        waitForNotificationArea(8000);

    std::unique_ptr<ProgramWindows> windows = createWindows();
    if (!windows)
        return 1;
    MainWindow *mainWindow = windows->mainWindow.get();
    // The loop ends without another round of close requests (which quit()
    // would make, and which closetray would turn down).
    const auto end = [] { QCoreApplication::exit(0); };
    QObject::connect(mainWindow, &MainWindow::closed, &app, end);
    QObject::connect(mainWindow, &MainWindow::sessionEnded, &app, end);
    switch (mainWindow->startMode()) {
    case TrayResidency::Start::Shown:
        showMainWindow(mainWindow, launchStateFrom(QCoreApplication::arguments()));
        break;
    case TrayResidency::Start::Minimized: // no notification area to hide in
        showMainWindow(mainWindow, LaunchState::Minimized);
        break;
    case TrayResidency::Start::Hidden:
        break;
    }
    return app.exec();
}
