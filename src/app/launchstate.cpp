/*
 * Turns -iconic, anywhere in the arguments, into a minimized start.
 */
#include "launchstate.h"

LaunchState launchStateFrom(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("-iconic")) ? LaunchState::Minimized : LaunchState::Normal;
}
