#pragma once
#include <QMargins>
#include <QObject>
#include <QWidget>
#include <optional>

// The few things the program asks of an X11 window manager directly, by
// the EWMH rules. Each does nothing (or gives nothing) when the program is
// not on X11, as under the offscreen platform of the tests.
namespace X11Window {

bool available();
// Adds or removes one _NET_WM_STATE atom: on a mapped window through the
// window manager, on an unmapped one in the property it reads at mapping.
void setState(QWidget *window, const char *stateAtom, bool on);
// The frame the window manager puts around the window, as far as it has
// said (_NET_FRAME_EXTENTS). Until it has, it is asked, once per window
// (_NET_REQUEST_FRAME_EXTENTS), and nothing is given: the answer comes
// later, and frameExtentsWatch() announces it.
std::optional<QMargins> frameExtents(QWidget *window);
// The frame extents last given for any window; none before the first.
QMargins lastFrameExtents();
// Where the window's inner area is on the screen now, as the X server has
// it (in Qt's pixels); none for a window not made, or off X11. Qt's own
// idea follows the events it has read, which may be out of date while the
// window manager is still framing and placing the window.
std::optional<QPoint> innerTopLeft(QWidget *window);
// Whether the window is on the screen as far as the X server knows: mapped,
// and framed by the window manager (its frame mapped too). While a window
// manager takes a new window in, it passes through places that mean nothing.
// True off X11, where nothing can be asked.
bool isViewable(QWidget *window);

class FrameExtentsWatch : public QObject {
    Q_OBJECT
signals:
    // The window manager has set the frame extents of this window.
    void changed(WId window);
};
FrameExtentsWatch &frameExtentsWatch();

} // namespace X11Window
