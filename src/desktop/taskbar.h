#pragma once

class QWidget;

// The window's button on the desktop's taskbar, kept apart from the window
// itself: it can be taken away while the window stays on the screen. A
// hidden window has no button whatever is asked; the choice is kept and
// holds again each time the window is shown.
class Taskbar {
public:
    virtual ~Taskbar() = default;
    virtual void hideButton(QWidget *window) = 0;
    virtual void showButton(QWidget *window) = 0;
    // Whether the window is to have a button while it is shown.
    virtual bool buttonShown(const QWidget *window) const = 0;
};

// The desktop's taskbar: on X11 the window manager's skip-taskbar state.
Taskbar &taskbar();
