#pragma once
#include "exchange/workcontrol.h"

#include <QString>
#include <functional>

class QWidget;

// Runs work on a thread of its own while the window keeps answering; past
// half a second a progress bar with a cancel button shows over `parent`,
// and until the work ends nothing else of the window takes input. An
// AppError the work throws is thrown here, on the window's thread.
void runWithProgress(QWidget *parent, const QString &label, const std::function<void(WorkControl &)> &work);
