#pragma once
#include "sync/syncerror.h"

#include <QString>

// What the user reads of a failed sync.
QString syncFailureText(const SyncFailure &failure);
