#pragma once
#include <QString>

struct WorkControl;

// Access (Jet 3 and 4) files: the contact table of the Windows version.
// They are read by nomirad-jet-reader, a process of its own over libmdb,
// with a time limit and a cap on what it may print, since libmdb loops for
// ever on some damaged files.

// The file starts as a Jet database does.
bool isJetFile(const QString &path);

// Writes the Access file's table "Nomirad" as a new SQLite contact
// database at `target` (never over a file that is there): every column and
// every value, dates as «дд.мм.гггг», the row id as the integer key. The
// Access file is only read. Throws AppError naming the file when it cannot
// be read; on a cancel nothing is written.
void convertJetFile(const QString &jetPath, const QString &target, WorkControl &control);

// Where the Access file goes when it is converted, next to the new file.
QString keptAccessFileName(const QString &jetPath);
