#include "screenedges.h"
#include "options/optionavailability.h"
#include "desktop/windowframe.h"
#include "options/options.h"

#include <QGuiApplication>
#include <algorithm>
#include <QLayout>
#include <QScreen>
#include <QWidget>

QPoint snapToWorkArea(const QRect &proposedFrame, const QRect &workArea, int distance)
{
    // Right and bottom lie just outside the area.
    const int left = workArea.x(), right = workArea.x() + workArea.width();
    const int top = workArea.y(), bottom = workArea.y() + workArea.height();
    const int cx = proposedFrame.width(), cy = proposedFrame.height();
    int x = proposedFrame.x(), y = proposedFrame.y();
    if (x <= left + distance)
        x = left;
    if (x + cx >= right - distance)
        x = right - cx;
    if (y <= top + distance)
        y = top;
    if (y + cy >= bottom - distance)
        y = bottom - cy;
    return {x, y};
}

QRect workArea()
{
    // Read anew each time: a panel may have moved since.
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

QPoint keepOn(const QRect &frame, int distance)
{
    const QRect area = workArea();
    return area.isValid() ? snapToWorkArea(frame, area, distance) : frame.topLeft();
}

} // namespace

void keepMainWindowOnWorkArea(QWidget *mainWindow, const Options &options)
{
    WindowFrame::setPositionRule(mainWindow, [&options](const QRect &frame) {
        return inEffect(options, Option::stic) ? keepOn(frame, 10) : frame.topLeft();
    });
}

void keepDialogOnWorkArea(QWidget *dialog)
{
    WindowFrame::setPositionRule(dialog, [](const QRect &frame) { return keepOn(frame, 0); });
}

void placeAtStart(QWidget *window, bool remembered)
{
    // Measured at the size it will be shown at: no less than the least its
    // layout gives it (the menu bar's height is known only now).
    if (QLayout *layout = window->layout())
        layout->activate();
    window->resize(window->size().expandedTo(window->minimumSize()));
    const QRect area = workArea();
    const QRect frame = WindowFrame::geometry(window);
    if (!area.isValid() || area.contains(frame))
        return;
    if (remembered) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (std::any_of(screens.begin(), screens.end(), [&](QScreen *s) { return s->geometry().intersects(frame); }))
            return;
    }
    WindowFrame::moveTo(window, snapToWorkArea(frame, area, 0));
}
