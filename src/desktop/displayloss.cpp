/*
 * Passes Qt's messages on to the handler that was there before and watches them for the broken X11
 * connection. setLastWork() stores the work and hooks the watcher in on its first call; the
 * watcher takes the work out when the warning comes.
 */
#include "displayloss.h"

#include <QString>
#include <QtGlobal>
#include <utility>

namespace DisplayLoss {
namespace {

std::function<void()> &lastWork()
{
    static std::function<void()> work;
    return work;
}

QtMessageHandler previousHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    // The work is taken out of its slot before it runs, so a second such warning, even one raised
    // by the work itself, finds nothing to run.
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        if (std::function<void()> work = std::exchange(lastWork(), nullptr))
            work();
}

} // namespace

void setLastWork(std::function<void()> work)
{
    // Hooked in once per process: a second installation would return watchMessages itself as the
    // previous handler, and it would then call itself without end.
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(watchMessages);
        return true;
    }();
    Q_UNUSED(installed);
    lastWork() = std::move(work);
}

} // namespace DisplayLoss
