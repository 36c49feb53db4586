/*
 * Loads the options one at a time, each announced as it arrives, and calls the position loader
 * whether saveposition is on or off.
 */
#include "startupoptions.h"
#include "options.h"

void loadStartupOptions(Options &options, const std::function<void()> &loadWindowPosition)
{
    for (Option option : AllOptions) {
        if (option == Option::startminimize)
            continue; // loaded by the tray's start-up decision
        options.load(option);
        if (option == Option::saveposition)
            loadWindowPosition();
    }
}
