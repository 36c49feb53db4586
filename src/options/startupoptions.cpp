// The main window's creation step reads the eight options that the tray's
// start-up event has not, each setting its tray item's check mark, and
// applies those that act at once. The window's close stores its position.
#include "contacts/mainwindow.h"
#include "optionflags.h"
#include "optionstore.h"
#include "desktop/errorboundary.h"
#include "desktop/trayicon.h"

#include <QAction>

void TForm1::readOptions()
{
    Options.AutoRun = ReadOption(QStringLiteral("AutoRun"), false);
    Windows1->setChecked(Options.AutoRun);
    Options.logon = ReadOption(QStringLiteral("logon"), true);
    N15->setChecked(Options.logon);
    Options.minimizetray = ReadOption(QStringLiteral("minimizetray"), false);
    N16->setChecked(Options.minimizetray);
    CoolTrayIcon1->setMinimizeToTray(Options.minimizetray);
    Options.closetray = ReadOption(QStringLiteral("closetray"), false);
    N17->setChecked(Options.closetray);
    Options.hidetask = ReadOption(QStringLiteral("hidetask"), false);
    N19->setChecked(Options.hidetask);
    Options.topwindow = ReadOption(QStringLiteral("topwindow"), false);
    N20->setChecked(Options.topwindow);
    ApplyStayOnTop(this);
    Options.saveposition = ReadOption(QStringLiteral("saveposition"), true);
    LoadWindowPosition(this);
    N21->setChecked(Options.saveposition);
    Options.stic = ReadOption(QStringLiteral("stic"), false);
    N22->setChecked(Options.stic);
}

void TForm1::FormClose()
{
    // A store that cannot be written costs the remembered position, not the
    // way out of the program: the error is shown and the window closes.
    ErrorBoundary::run([this] { SaveWindowPosition(this); });
}
