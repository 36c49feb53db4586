#pragma once
#include <QString>

class QWidget;

// Reading and writing the options and the window position in the per-user
// store, the autostart entry, and the stay-on-top rule. Each read and write
// is a separate open, access and close of the store.

// The stored option, or its default when there is none or it cannot be read.
bool ReadOption(const QString &name, bool defaultValue);
// Stores "1" or "0"; throws when the store refuses it.
void WriteOption(const QString &name, bool on);
// With saveposition on: the window's left edge from Left (default 100), then
// its top edge from Top (default 10), as two moves; applied unchanged.
void LoadWindowPosition(QWidget *window);
// With saveposition on: the window's left edge as Left, then its top as Top.
void SaveWindowPosition(const QWidget *window);
// Writes (on) or removes (off) the entry that starts the program with the
// session, for the running executable's directory.
void SetAutostartEntry(bool on);
// The main window, and only it, stays on top while topwindow is on.
void ApplyStayOnTop(QWidget *mainWindow);
