/*
 * Turns a stored QVariant into an int, and through that into a bool, falling back to the caller's
 * default when the value is of another type or does not fit.
 */
#include "readingrule.h"

#include <limits>

int readStoredInteger(const std::optional<QVariant> &stored, int defaultValue)
{
    if (!stored || !stored->isValid())
        return defaultValue;
    bool ok = false;
    switch (stored->typeId()) {
    case QMetaType::QString: {
        const int value = stored->toString().toInt(&ok, 10);
        return ok ? value : defaultValue;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qlonglong value = stored->toLongLong(&ok);
        // 4294967295 stored as a UInt fits qlonglong but not int, so it gives the default instead
        // of wrapping to -1.
        const bool inRange = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return ok && inRange ? int(value) : defaultValue;
    }
    default:
        return defaultValue;
    }
}

bool readStoredOption(const std::optional<QVariant> &stored, bool defaultValue)
{
    return readStoredInteger(stored, defaultValue ? 1 : 0) != 0;
}
