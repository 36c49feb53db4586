/*
 * Moves contacts from a file into the table. ContactSource opens the file and picks a vCard or CSV
 * reader; importContacts() has ReadAhead run that reader on a second thread, while the calling
 * thread leaves out empty contacts and copies and inserts the rest in one transaction. The
 * ImportSummary it fills is put into words by describe(). nonUtf8CsvStart() and previewCsv() work
 * on the start of a CSV file alone and do not touch the table.
 */
#include "contactimport.h"
#include "base/systemreason.h"
#include "base/apperror.h"
#include "contactreader.h"
#include "contacttable.h"
#include "keptlines.h"
#include "data/sqlitetransaction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

// Covers the field values but not the kept lines, so contacts that differ only in those share a
// hash. An equal hash therefore only names a candidate, and importContacts() compares the rest.
size_t hashOf(const ContactRecord &contact)
{
    return qHashRange(contact.values.begin(), contact.values.end(), 0x4e6f6d69);
}

// Reads contacts on a thread of its own, a few batches ahead of the one
// writing them, so reading the file and writing the table overlap. What the
// reader throws is thrown by next() once the contacts before it are taken.
class ReadAhead {
public:
    // From here until the destructor has joined the thread, the reader is in the worker's hands;
    // it has no lock of its own and must outlive this object.
    explicit ReadAhead(ContactReader &reader) : m_reader(reader), m_thread([this] { run(); }) {}
    // A cancel or a failed insert leaves the import with the worker perhaps waiting on a full
    // queue. The stop flag wakes it, and the join keeps the members alive until it has ended. A
    // batch being read is finished first, as the flag is looked at only between batches.
    ~ReadAhead()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    bool next(ContactRecord &contact, qint64 &bytesRead)
    {
        // The lock is taken once a batch, not once a contact: m_current and m_position belong to
        // the calling thread alone.
        if (m_position == m_current.contacts.size()) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_batches.empty() || m_done; });
            // The queue is looked at before the end or the failure, so batches queued earlier are
            // still handed out.
            if (m_batches.empty()) {
                if (m_failure)
                    std::rethrow_exception(m_failure);
                return false;
            }
            m_current = std::move(m_batches.front());
            m_batches.pop_front();
            m_position = 0;
            lock.unlock();
            // A place in the queue is free now, which the worker may be waiting for.
            m_changed.notify_all();
        }
        contact = std::move(m_current.contacts[m_position++]);
        // The count was taken when the batch was full, so it is the same for all its contacts and
        // moves in steps.
        bytesRead = m_current.bytesRead;
        return true;
    }

private:
    static constexpr std::size_t BatchSize = 256;
    // At most 8 * 256 = 2048 contacts wait here, besides the batch being filled and the one being
    // handed out.
    static constexpr std::size_t BatchesAhead = 8; // memory stays bounded whatever the file's size
    struct Batch {
        std::vector<ContactRecord> contacts;
        qint64 bytesRead = 0;
    };

    void run()
    {
        try {
            for (bool last = false; !last;) {
                Batch batch;
                batch.contacts.reserve(BatchSize);
                ContactRecord contact;
                while (batch.contacts.size() < BatchSize && m_reader.next(contact))
                    batch.contacts.push_back(std::move(contact));
                batch.bytesRead = m_reader.bytesRead();
                // A short batch means the reader has ended: 600 contacts come as 256, 256 and 88.
                // With exactly 512 a third, empty batch is read, which is not queued and only sets
                // m_done.
                last = batch.contacts.size() < BatchSize;
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_batches.size() < BatchesAhead || m_stop; });
                if (m_stop)
                    return;
                if (!batch.contacts.empty())
                    m_batches.push_back(std::move(batch));
                m_done = last;
                lock.unlock();
                m_changed.notify_all();
            }
        } catch (...) {
            {
                const std::lock_guard lock(m_mutex);
                // An exception that left the thread's function would end the program, so it is
                // carried over for next() to throw.
                m_failure = std::current_exception();
                m_done = true;
            }
            m_changed.notify_all();
        }
    }

    ContactReader &m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The queue, m_done, m_stop and m_failure are shared by both threads and touched only under
    // m_mutex.
    std::deque<Batch> m_batches;
    Batch m_current;
    std::size_t m_position = 0;
    bool m_done = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

ImportSummary importContacts(sqlite3 *db, ContactReader &reader, const std::atomic_bool &cancelled,
                             const std::function<void(qint64)> &progress)
{
    ImportSummary summary;
    // The write lock is taken at once, so nobody writes in between the
    // copies being looked for and the contacts being added.
    SqliteTransaction write(db);
    ContactTable table(db);
    summary.missingFields = table.missingFields();

    // A hash per contact in the table; a hash found is checked against the row.
    std::unordered_multimap<size_t, qint64> known;
    // Reads the whole table once, but holds no more than a hash and a row id for each contact.
    table.forEachRow([&](qint64 rowId, const ContactRecord &contact) { known.emplace(hashOf(contact), rowId); });

    ContactRecord contact;
    ContactRecord stored;
    KeptTally kept;
    qint64 told = 0;
    qint64 bytesRead = 0;
    // Made last, so on every way out the worker is joined before the other locals go.
    ReadAhead ahead(reader);
    while (ahead.next(contact, bytesRead)) {
        if (cancelled) {
            summary.cancelled = true;
            return summary;
        }
        // Told at most once in 256 KB read (1 << 18 = 262144 bytes); a smaller file brings no call
        // at all.
        if (progress && bytesRead - told >= (1 << 18)) {
            told = bytesRead;
            progress(told);
        }
        // Must come before the empty check and the hash. The table gives back nothing for a field
        // without a column, so a value left here would keep a contact from ever matching its
        // stored copy.
        for (int field = 0; field < ContactFieldCount; ++field)
            if (!table.hasField(ContactField(field)))
                contact.values[field].clear();
        if (contact.isEmpty()) {
            ++summary.empty;
            continue;
        }
        const size_t hash = hashOf(contact);
        bool copy = false;
        // Each row with this hash is read again and compared in full, kept lines included, until
        // one matches. Contacts with the same values but different kept lines are both added.
        for (auto [it, end] = known.equal_range(hash); it != end && !copy; ++it)
            copy = table.read(it->second, stored) && stored.values == contact.values
                   && sameKeptLines(stored.kept, contact.kept);
        if (copy) {
            ++summary.copies;
            continue;
        }
        const qint64 rowId = table.insert(contact);
        // A contact just added counts as known, so a card that stands twice in the file is added
        // once and counted once as a copy.
        known.emplace(hash, rowId);
        summary.addedRowIds.push_back(rowId);
        kept.count(contact.kept);
        ++summary.added;
    }
    // The check in the loop does not run when next() returns false, so a cancel that came after
    // the last contact is caught here, before the commit.
    if (cancelled) {
        summary.cancelled = true;
        return summary;
    }
    write.commit();
    // The notes are complete only now that the reader has returned false; the worker no longer
    // uses it.
    summary.notes = reader.notes();
    if (!kept.isEmpty())
        summary.keptAside = kept.inWords();
    return summary;
}

// The header declares `d` before m_reader, so the reader is destroyed before the file it points
// to.
struct ContactSource::Private {
    QFile file;
};

namespace {

// The suffix decides first, the content only for other names: a .txt that starts with a byte-order
// mark, blank lines and "begin:vcard" is a vCard, while a .csv with the same bytes is CSV.
bool isVCard(const QFileInfo &info, QByteArray start)
{
    const QString suffix = info.suffix().toLower();
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed().toUpper();
    return suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard")
           || (suffix != QLatin1String("csv") && start.startsWith("BEGIN:VCARD"));
}

} // namespace

// A path that does not exist passes both checks below and fails at open(), which gives the reason
// shown.
ContactSource::ContactSource(const QString &path, const QByteArray &csvCodePage) : d(std::make_unique<Private>())
{
    d->file.setFileName(path);
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isDir())
        throw AppError(
            QCoreApplication::translate("ContactImport", "Не удаётся прочитать файл «%1»: это папка.").arg(shown));
    // A pipe or a device would hold the reading for ever (or give no end).
    if (info.exists() && !info.isFile())
        throw AppError(
            QCoreApplication::translate("ContactImport",
                                        "Не удаётся прочитать файл «%1»: это не обычный файл (канал или устройство).")
                .arg(shown));
    if (!d->file.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("ContactImport", "Не удаётся прочитать файл «%1»: %2.")
                           .arg(shown, systemReasonInWords(d->file.errorString())));
    // peek() leaves the file's position alone, so the reader still gets these bytes.
    m_reader = isVCard(info, d->file.peek(64)) ? makeVCardReader(&d->file, info.absoluteFilePath())
                                               : makeCsvReader(&d->file, info.absoluteFilePath(), csvCodePage);
}

QByteArray nonUtf8CsvStart(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray start = file.read(4 << 20);
    if (isVCard(info, start.left(64)))
        return {};
    // Only a file longer than the 4 MB read is cut. Without a single LF in them nothing is left,
    // and the answer is empty, as for UTF-8.
    if (!file.atEnd()) // whole lines only: a character is never cut
        start.truncate(start.lastIndexOf('\n') + 1);
    return QByteArrayView(start).isValidUtf8() ? QByteArray() : start;
}

// Gives up to `count` contacts; when the reader throws, those read before are still returned.
std::vector<ContactRecord> previewCsv(const QByteArray &start, const QByteArray &codePage, int count)
{
    // QBuffer wants an array it may change, hence the copy; it shares its bytes with `start` until
    // one of them is written to.
    QByteArray bytes = start;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<ContactRecord> contacts;
    try {
        const std::unique_ptr<ContactReader> reader = makeCsvReader(&buffer, QString(), codePage);
        ContactRecord contact;
        while (int(contacts.size()) < count && reader->next(contact))
            contacts.push_back(contact);
    } catch (const AppError &) {
        // the import itself says what is wrong with the file
    }
    return contacts;
}

// Defined here because Private and ContactReader are incomplete types in the header, and
// unique_ptr needs them whole to delete them.
ContactSource::~ContactSource() = default;

// In the same unit as the bytes told to `progress`, so the two make a fraction.
qint64 ContactSource::size() const
{
    return d->file.size();
}

QString describe(const ImportSummary &summary)
{
    // The counts reached before a cancel are left out, since nothing of them stayed in the table.
    if (summary.cancelled)
        return QCoreApplication::translate("ContactImport", "Импорт отменён: база осталась как была.");
    QStringList lines;
    lines << QCoreApplication::translate("ContactImport", "Добавлено контактов: %1.").arg(summary.added);
    if (summary.copies > 0)
        lines << QCoreApplication::translate("ContactImport",
                                             "Пропущено точных копий контактов, которые уже есть в базе: %1.")
                     .arg(summary.copies);
    if (summary.empty > 0)
        lines << QCoreApplication::translate("ContactImport", "Пропущено пустых контактов (без единого значения): %1.")
                     .arg(summary.empty);
    if (!summary.keptAside.isEmpty())
        lines << QCoreApplication::translate("ContactImport",
                                             "Сохранено то, для чего в таблице нет поля (вернётся при экспорте и "
                                             "синхронизации), %1.")
                     .arg(summary.keptAside);
    lines += summary.notes;
    if (!summary.missingFields.isEmpty())
        lines << QCoreApplication::translate("ContactImport", "В таблице нет полей «%1»: их значения не перенесены.")
                     .arg(summary.missingFields.join(QStringLiteral("», «")));
    return lines.join(QLatin1Char('\n'));
}
