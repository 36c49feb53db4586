#pragma once

struct OptionFlags;
class OptionEffects;

// The main window's creation step reads the eight options that the tray's
// start-up decision has not, in their stored order, each showing its check
// mark; the ones that act at once act right after they are read.
void readStartupOptions(OptionFlags &options, OptionEffects &effects);
