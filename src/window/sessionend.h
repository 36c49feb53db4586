#pragma once
#include <QObject>

class TrayResidency;

// The end of the user's session: the session manager's question whether
// the session may end (answered yes at once), and the signals by which a
// session, a service manager or a terminal ends a program. Either marks
// the session as ending, so no close request hides to the tray any more;
// a signal then ends the program at once, without a question and without
// storing the window's position.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    SessionEnd(TrayResidency &tray, QObject *parent = nullptr);

signals:
    // The program is to end now.
    void ended();
};
