#pragma once
#include <functional>

// When the connection to the X server breaks, Qt says so in a warning and
// ends the program at once. That warning is the last moment the program
// has: the work given here runs then (once), as at the end of a session.
namespace DisplayLoss {
void setLastWork(std::function<void()> work); // nothing: none
}
