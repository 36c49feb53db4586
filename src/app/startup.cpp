#include "startup.h"
#include "contacts/mainwindow.h"
#include "dialogs/aboutform.h"
#include "dialogs/addform.h"
#include "forms.h"
#include "launchstate.h"
#include "logonform.h"
#include "options/setupform.h"
#include "desktop/apperror.h"
#include "desktop/errorboundary.h"
#include "desktop/guardedapplication.h"
#include "widgets/menustyle.h"

#include <QEvent>
#include <memory>

TForm1 *Form1 = nullptr;
TfmAdd *fmAdd = nullptr;
TAboutForm *AboutForm = nullptr;
TfmSetup *fmSetup = nullptr;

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

void showMainWindow(TForm1 *window, LaunchState state)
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

Forms::~Forms()
{
    fmSetup = nullptr;
    setup.reset();
    AboutForm = nullptr;
    about.reset();
    fmAdd = nullptr;
    add.reset();
    Form1 = nullptr;
    mainWindow.reset(); // closes the database
}

std::unique_ptr<Forms> createForms()
{
    auto logon = std::make_unique<TfmLogon>();
    QApplication::setApplicationName(QStringLiteral("Nomirad"));

    auto forms = std::make_unique<Forms>();
    forms->mainWindow = std::make_unique<TForm1>();
    try {
        forms->mainWindow->loadLayout();
    } catch (const AppError &e) {
        // The database could not be opened: start-up ends before any window.
        ErrorBoundary::report(e.message());
        return nullptr;
    }
    Form1 = forms->mainWindow.get();
    ErrorBoundary::run([&] { Form1->FormCreate(); });

    forms->add = std::make_unique<TfmAdd>();
    fmAdd = forms->add.get();
    forms->about = std::make_unique<TAboutForm>();
    AboutForm = forms->about.get();
    forms->setup = std::make_unique<TfmSetup>();
    fmSetup = forms->setup.get();
    return forms; // the splash form goes here
}

int runNomirad(int &argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setStyle(new MenuStyle);
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<Forms> forms = createForms();
    if (!forms)
        return 1;
    QObject::connect(forms->mainWindow.get(), &TForm1::closed, &app, &QCoreApplication::quit);
    if (forms->mainWindow->showMainForm())
        showMainWindow(forms->mainWindow.get(), launchStateFrom(QCoreApplication::arguments()));
    return app.exec();
}
