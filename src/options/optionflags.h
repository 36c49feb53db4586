#pragma once

// The nine on/off options, held in memory for the whole run and named after
// their stored values. All are off until read at start-up.
struct OptionFlags {
    bool AutoRun = false;
    bool logon = false;
    bool minimizetray = false;
    bool closetray = false;
    bool startminimize = false;
    bool hidetask = false;
    bool topwindow = false;
    bool saveposition = false;
    bool stic = false;
};

// The one instance, shared by the main window, the options dialog and the
// tray commands.
extern OptionFlags Options;
