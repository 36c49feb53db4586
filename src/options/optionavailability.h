#pragma once
#include "optiontable.h"

#include <QString>

class Options;

// An option this session's window system cannot carry out (on Wayland:
// the window's position, sticky edges, stay-on-top, no taskbar button) is
// shown unavailable with the reason, and keeps its stored value for the
// next session that can.
bool availableHere(Option option);
QString unavailableReason(Option option); // empty when available
// Whether the option is on and can act in this session.
bool inEffect(const Options &options, Option option);
