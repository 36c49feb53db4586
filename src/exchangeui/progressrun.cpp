/*
 * Runs the work on a second thread while the calling thread sits in an event loop that a 50 ms
 * timer ends once `done` is set. The loop runs up to twice: first without a dialog, then, if work
 * remains, under a progress dialog fed from the shared WorkControl. The thread is joined before
 * its exception is rethrown.
 */
#include "progressrun.h"
#include "base/apperror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <thread>

void runWithProgress(QWidget *parent, const QString &label, const std::function<void(WorkControl &)> &work)
{
    WorkControl control;
    std::atomic_bool done = false;
    std::exception_ptr failure;
    // The lambda uses this function's locals by reference, so the join below must come before they
    // go out of scope.
    std::thread worker([&] {
        // An exception leaving a thread's function would terminate the program, so any type is
        // caught and carried over as a pointer.
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Work that takes 120 ms is noticed at the tick near 150 ms, and no dialog appears.
        if (done)
            loop.quit();
    });
    poll.start();
    // The first half second passes without a dialog; typing meanwhile waits.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QProgressDialog progress(label, QCoreApplication::translate("ProgressRun", "Отмена"), 0, 1000, parent);
        progress.setWindowTitle(label); // what is being done, as the bar's own text says
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        // Without these two the dialog would reset and hide on reaching 1000, even with the work
        // still running.
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&control, &progress] {
            // This only raises a flag; the wait goes on until the work returns or throws.
            control.cancelled = true;
            progress.setLabelText(QCoreApplication::translate("ProgressRun", "Отмена…"));
        });
        QObject::connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(control.permille); });
        progress.show();
        if (!done)
            loop.exec();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
