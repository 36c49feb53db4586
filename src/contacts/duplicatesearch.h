#pragma once
#include "search/duplicaterule.h"

#include <QDate>
#include <QString>
#include <vector>

struct WorkControl;

// Every contact of the file (its fields and the phones and e-mails it
// keeps beyond them), read once on a connection of its own, and the groups
// of likely duplicates among them, the pairs said to be different people
// left apart. `control` (may be null) is told the progress and may cancel:
// then nothing is found.
std::vector<DuplicateGroup> findDuplicatesInFile(const QString &databasePath, const QDate &today, WorkControl *control);
