#pragma once
#include "optiontable.h"

#include <QString>

class QWidget;

// Reading and writing the options and the window position in the per-user
// store, and the autostart entry. Each read and write
// is a separate open, access and close of the store.

// The stored option, or its default when there is none or it cannot be read.
bool readOption(Option option);
bool readOption(const QString &name, bool defaultValue);
// Stores "1" or "0"; throws when the store refuses it.
void writeOption(Option option, bool on);
void writeOption(const QString &name, bool on);
// With saveposition on: the window's left edge from Left (default 100), then
// its top edge from Top (default 10), as two moves; applied unchanged. The
// frame's size from Width and Height, when stored, no less than the design size.
void loadWindowPosition(QWidget *window, bool saveposition);
// With saveposition on: the window's left edge as Left, then its top as
// Top, then its frame's size as Width and Height.
void saveWindowPosition(QWidget *window, bool saveposition);
// Writes (on) or removes (off) the entry that starts the program with the
// session, for the running executable's directory.
void setAutostartEntry(bool on);
