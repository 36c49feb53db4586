/*
 * Spaces out automatic retries and tells which failures are worth retrying at all.
 */
#include "syncerror.h"

#include <algorithm>

int retryPauseMs(int failures)
{
    constexpr qint64 FirstMs = 30 * 1000, LongestMs = 30 * 60 * 1000;
    // The seventh failure gives 6 doublings: 1920 s, cut to 1800 s.
    const int doublings = std::clamp(failures - 1, 0, 10);
    return int(std::min(FirstMs << doublings, LongestMs));
}

bool retryMayHelp(SyncFailureKind kind)
{
    switch (kind) {
    case SyncFailureKind::RefusedPassword:
    case SyncFailureKind::UntrustedCertificate:
    case SyncFailureKind::RedirectedElsewhere:
        return false;
    default:
        return true;
    }
}
