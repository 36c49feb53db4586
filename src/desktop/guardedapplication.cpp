/*
 * Wraps Qt's event delivery in ErrorBoundary::run.
 */
#include "guardedapplication.h"
#include "errorboundary.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the delivery throws, so the event then counts as not handled.
    bool result = false;
    ErrorBoundary::run([&] { result = QApplication::notify(receiver, event); });
    return result;
}
