#pragma once
#include <QApplication>

// The application object. Its event delivery is the last line of the error
// boundary: whatever a handler lets escape is shown, never passed on into
// Qt's event loop.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
