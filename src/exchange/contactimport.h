#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
class ContactReader;
struct ContactRecord;

// What an import did.
struct ImportSummary {
    int added = 0;
    int copies = 0; // exact copies of a contact already in the table
    int empty = 0;  // contacts without a single value
    bool cancelled = false;
    QStringList missingFields;       // fields the table has no column for: not taken
    QStringList notes;               // what the reader mended, in the user's words
    QString keptAside;               // what came with no field to hold it, in words; empty when nothing
    std::vector<qint64> addedRowIds; // the contacts this import added, to take it back
};

// Adds the contacts the reader gives to the table, in one transaction: all
// of them or, on an error (thrown as AppError) or a cancel, none. A contact
// that is an exact copy of one in the table, or of one added before it, is
// skipped. `progress` is told the bytes read now and then.
ImportSummary importContacts(sqlite3 *db, ContactReader &reader, const std::atomic_bool &cancelled,
                             const std::function<void(qint64 bytesRead)> &progress = {});

// A reader for the file by its name and first bytes: vCard or CSV (in
// `csvCodePage` when one is given). Throws AppError when the file cannot
// be opened.
class ContactSource {
public:
    explicit ContactSource(const QString &path, const QByteArray &csvCodePage = {});
    ~ContactSource();
    ContactReader &reader() { return *m_reader; }
    qint64 size() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::unique_ptr<ContactReader> m_reader;
};

// A CSV file whose start is not UTF-8: that start (whole lines, a few
// megabytes at most), to show the user its first contacts in the code
// pages it may be in. Empty for UTF-8, a vCard or a file that cannot be read.
QByteArray nonUtf8CsvStart(const QString &path);
// The first contacts of such a start, read in a code page.
std::vector<ContactRecord> previewCsv(const QByteArray &start, const QByteArray &codePage, int count);

// The summary as the user reads it.
QString describe(const ImportSummary &summary);
