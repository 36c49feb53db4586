#pragma once
#include <functional>

class Options;

// The main window's creation step loads the eight options that the tray's
// start-up decision has not, in their stored order; the remembered
// position is loaded right after saveposition is.
void loadStartupOptions(Options &options, const std::function<void()> &loadWindowPosition);
