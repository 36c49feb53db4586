#pragma once
#include "exchange/contactimport.h"

#include <QString>

class QWidget;

// The import as the user meets it: a file picked, read into the database
// on a thread of its own with a progress bar, and a summary.

// Where the file dialogs of import and export start: the user's documents,
// else the home folder.
QString contactFilesFolder();
// A vCard or CSV file the user picks; empty when they change their mind.
QString askForContactsFile(QWidget *parent);
// Adds the file's contacts to the database at `databasePath`. Throws
// AppError (naming the file) when it cannot, and nothing is added.
ImportSummary importIntoDatabase(QWidget *parent, const QString &databasePath, const QString &sourcePath);
// The summary. With `mayTakeBack` and contacts added it offers «Отменить
// импорт»; with `likelyDuplicates`, «Найти дубликаты…». What was chosen:
enum class SummaryChoice { Close, TakeBack, FindDuplicates };
SummaryChoice showImportSummary(QWidget *parent, const ImportSummary &summary, bool mayTakeBack = false,
                                int likelyDuplicates = 0);
