#pragma once
#include "optiontable.h"

#include <QString>

// Reading and writing the options in the per-user store, and the
// autostart entry. Each read and write
// is a separate open, access and close of the store.

// The stored option, or its default when there is none or it cannot be read.
bool readOption(Option option);
bool readOption(const QString &name, bool defaultValue);
// Stores "1" or "0"; throws when the store refuses it.
void writeOption(Option option, bool on);
void writeOption(const QString &name, bool on);
// Writes (on) or removes (off) the entry that starts the program with the
// session, for the running executable's directory.
void setAutostartEntry(bool on);
