/*
 * Hides or shows a window's taskbar button by setting a window manager state on it. The choice is
 * kept as a property on the window, where buttonShown() and the show filter read it. The first
 * change also installs the filter, which writes the state again at later shows.
 */
#include "taskbar.h"
#include "x11window.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

const char *const SkipTaskbar = "_NET_WM_STATE_SKIP_TASKBAR";
const char *const HiddenButton = "nomiradTaskbarButtonHidden";

// A window manager forgets a window's state when the window is withdrawn,
// so the choice is written on the window again before every mapping.
class ReapplyOnShow : public QObject {
public:
    using QObject::QObject;
    // The cast holds because set() installs this filter on widgets alone. False lets the event go
    // on to the window.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            X11Window::setState(window, SkipTaskbar, window->property(HiddenButton).toBool());
        }
        return false;
    }
};

class X11Taskbar : public Taskbar {
public:
    void hideButton(QWidget *window) override { set(window, true); }
    void showButton(QWidget *window) override { set(window, false); }
    // A window that was never changed has no such property, which reads as false, so its button
    // counts as shown.
    bool buttonShown(const QWidget *window) const override { return !window->property(HiddenButton).toBool(); }

private:
    void set(QWidget *window, bool hidden)
    {
        // The mark keeps repeated calls from stacking filters; the window owns its filter, which
        // goes with it.
        if (!window->property("nomiradTaskbarWatched").toBool()) {
            window->setProperty("nomiradTaskbarWatched", true);
            window->installEventFilter(new ReapplyOnShow(window));
        }
        // The property is written even for a hidden window, so the next show applies the choice.
        window->setProperty(HiddenButton, hidden);
        X11Window::setState(window, SkipTaskbar, hidden);
    }
};

} // namespace

Taskbar &taskbar()
{
    static X11Taskbar instance;
    return instance;
}
