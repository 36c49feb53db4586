#pragma once

class QWidget;

// The main window's remembered place and size, read and written beside the
// window in the per-user store, each value its own open and close of it.
// With saveposition on: the window's left edge from Left (default 100), then
// its top edge from Top (default 10), put back as they were kept (the
// screen edges' rule leaves them until the next move). The frame's size from Width and Height, when stored, no less
// than the design size.
void loadWindowPosition(QWidget *window, bool saveposition);
// With saveposition on: the window's left edge as Left, then its top as
// Top, then its frame's size as Width and Height.
void saveWindowPosition(QWidget *window, bool saveposition);
