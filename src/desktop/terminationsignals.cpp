/*
 * Carries termination signals from a signal handler into Qt's event loop through a pipe. The
 * constructor makes the pipe, watches its read end and then installs the handlers; the destructor
 * puts the default actions back.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Shared by the process, since a signal handler has no object to reach; it stays open when the
// object goes and is used again by a later one.
int pipeEnds[2] = {-1, -1};

extern "C" void writeSignalToPipe(int signalNumber)
{
    // Only async-signal-safe calls here.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The handler may interrupt code that is about to read errno, so the value is put back.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (pipeEnds[0] < 0) {
        if (::pipe(pipeEnds) != 0)
            return;
        // Non-blocking, so a full pipe cannot hang the handler and the reading loop below ends
        // when the pipe is empty. Close-on-exec keeps the ends out of programs started from here.
        for (int end : pipeEnds) {
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(pipeEnds[0], &byte, 1) == 1)
            emit received(byte);
    });
    // Installed last, when the pipe is ready to be written to. SA_RESTART lets many interrupted
    // system calls resume rather than fail with EINTR.
    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}
