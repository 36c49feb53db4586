#include "startupoptions.h"
#include "optioneffects.h"
#include "optionstore.h"

void readStartupOptions(OptionFlags &options, OptionEffects &effects)
{
    for (Option option : AllOptions) {
        if (option == Option::startminimize)
            continue; // read by the tray's start-up decision
        options[option] = readOption(option);
        // The position is loaded before the mark is shown, as it always was.
        if (option == Option::saveposition)
            effects.loadWindowPosition();
        effects.showCheckMark(option, options[option]);
        if (option == Option::minimizetray)
            effects.setMinimizeToTray(options.minimizetray);
        if (option == Option::topwindow)
            effects.applyStayOnTop();
    }
}
