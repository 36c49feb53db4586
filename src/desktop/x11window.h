#pragma once
#include <QMargins>
#include <optional>

class QWidget;

// The few things the program asks of an X11 window manager directly, by
// the EWMH rules. Each does nothing (or gives nothing) when the program is
// not on X11, as under the offscreen platform of the tests.
namespace X11Window {

bool available();
// Adds or removes one _NET_WM_STATE atom: on a mapped window through the
// window manager, on an unmapped one in the property it reads at mapping.
void setState(QWidget *window, const char *stateAtom, bool on);
// The frame the window manager puts around the window, asked for before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS) when it has none yet.
std::optional<QMargins> frameExtents(QWidget *window);

} // namespace X11Window
