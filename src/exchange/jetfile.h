#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
// `codePage` decodes Jet 3 text (libmdb's names: "CP1251", "CP866",
// "KOI8-R"); empty: the one the file's header names.
void convertJetFile(const QString &jetPath, const QString &target, WorkControl &control,
                    const QByteArray &codePage = {});

// The first rows of the table, to show before the file is read whole.
struct JetPreview {
    int jetVersion = 0; // 0: Jet 3 (Access 97), whose text needs its code page
    QStringList columns;
    QList<QStringList> rows;
};
// `control`, when given, can cancel the reading.
JetPreview previewJetFile(const QString &jetPath, const QByteArray &codePage, int rows = 10,
                          const QString &tableName = QStringLiteral("Nomirad"), WorkControl *control = nullptr);

// Where the Access file goes when it is converted, next to the new file.
QString keptAccessFileName(const QString &jetPath);
