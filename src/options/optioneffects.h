#pragma once
#include "optionflags.h"

// What the rest of the program does when an option takes a value: the tray
// menu shows it, and some options act at once. The main window provides it.
class OptionEffects {
public:
    virtual ~OptionEffects() = default;
    // The option's check mark in the tray menu.
    virtual void showCheckMark(Option option, bool on) = 0;
    virtual bool checkMark(Option option) const = 0;
    // Minimizing sends the main window to the tray.
    virtual void setMinimizeToTray(bool on) = 0;
    // The taskbar button is taken away while hidetask is on.
    virtual void applyTaskbarRule() = 0;
    // The main window stays on top while topwindow is on.
    virtual void applyStayOnTop() = 0;
    // The remembered position, while saveposition is on.
    virtual void loadWindowPosition() = 0;
};
