#pragma once
#include <QVariant>
#include <optional>

// How a stored value reads as a signed 32-bit integer: a missing value,
// empty text or text that is not a whole decimal number gives the default.
// A value stored as a number rather than text (a registry DWORD, or an INI
// value written by another program) reads as that number when it is a whole
// number in range; any other kind of value (a list, binary data) gives the
// default.
int readStoredInteger(const std::optional<QVariant> &stored, int defaultValue);

// An option is on for any number but 0.
bool readStoredOption(const std::optional<QVariant> &stored, bool defaultValue);
