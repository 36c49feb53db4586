/*
 * Reads a table in the background and hands each row to the callbacks of a pass. start() launches
 * one thread, which runs the preparation, then either looks up a given list of row ids or cuts the
 * table into id ranges read in parallel, each over its own connection. The outcome is queued back
 * to the object's thread. A shared cancelled flag is what stops a pass: the lock wait, the running
 * SQL and the row loops all look at it, and it is checked once more on delivery.
 */
#include "tablescan.h"
#include "sqlitefailure.h"
#include "sqlitefile.h"
#include "sqlname.h"

#include "base/parallel.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QScopeGuard>
#include <cerrno>
#include <sqlite3.h>

namespace {

// Waits for another program's write lock a while, as the window's reads
// do, but stops at once when the pass is cancelled.
struct LockWait {
    // Belongs to the run, and must outlive the connection that uses it.
    const std::atomic<bool> *cancelled;
    QElapsedTimer waited;
    static int wait(void *self, int)
    {
        auto *w = static_cast<LockWait *>(self);
        // Returning 0 makes the waiting SQLite call fail as busy. The clock starts when the
        // connection is opened, so its waits share one 3000 ms limit.
        if (*w->cancelled || w->waited.elapsed() > 3000)
            return 0;
        sqlite3_sleep(5);
        return 1;
    }
};

// SQLite's progress handler: a nonzero result interrupts the running statement, whose step then
// returns an error. The loops therefore look at the cancelled flag before they look at the result
// code.
int stopWhenCancelled(void *cancelled)
{
    return static_cast<const std::atomic<bool> *>(cancelled)->load() ? 1 : 0;
}

} // namespace

qint64 TableScan::Row::id() const
{
    // Every SELECT of a pass puts the row id first, so it is column 0 and field 0 is column 1.
    return sqlite3_column_int64(m_statement, 0);
}

TableScan::Value TableScan::Row::value(int field) const
{
    // The text is asked for before its size: the call may convert the value to UTF-8, and the byte
    // count must be that of the converted text.
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, field + 1));
    return {text, text ? sqlite3_column_bytes(m_statement, field + 1) : 0};
}

TableScan::TableScan(QObject *parent) : QObject(parent) {}

// Cancelled runs that are still winding down are joined as well: destroying a std::thread that is
// still joinable ends the program.
TableScan::~TableScan()
{
    cancel();
    for (Run &run : m_runs)
        run.thread.join();
}

void TableScan::cancel()
{
    // Only raises the flags and returns at once; the threads stop at their next check.
    for (Run &run : m_runs)
        *run.cancelled = true;
}

bool TableScan::isRunning() const
{
    // A cancelled run does not count, even while its thread is still stopping. A finished one no
    // longer counts either, though its queued done or failed may not have been called yet.
    for (const Run &run : m_runs)
        if (!*run.finished && !*run.cancelled)
            return true;
    return false;
}

void TableScan::joinFinished()
{
    for (auto run = m_runs.begin(); run != m_runs.end();) {
        // The flag is the last thing the thread sets, so this join hardly waits. It must come
        // before the erase, which destroys the thread object.
        if (*run->finished) {
            run->thread.join();
            run = m_runs.erase(run);
        } else
            ++run;
    }
}

void TableScan::start(Pass pass)
{
    // Only runs already finished are joined here, so the caller is not held up by the pass it has
    // just cancelled. That one stays in m_runs until a later start or the destructor.
    cancel();
    joinFinished();
    // Shared, because the queued delivery may run after joinFinished has erased the run's entry.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto shared = std::make_shared<Pass>(std::move(pass));
    std::thread thread([this, shared, cancelled, finished] {
        // An empty text means no failure, but also a cancelled pass, so the flag has to be checked
        // beside it.
        const QString failure = scan(*shared, *cancelled);
        if (!*cancelled && failure.isEmpty() && shared->afterRows)
            shared->afterRows(*cancelled);
        // Delivered on this object's thread, and only if nothing newer has
        // started by then. The object waits for this thread before it goes.
        QMetaObject::invokeMethod(
            this,
            [shared, cancelled, failure] {
                if (*cancelled)
                    return;
                if (failure.isEmpty()) {
                    if (shared->done)
                        shared->done();
                } else if (shared->failed)
                    shared->failed(failure);
            },
            Qt::QueuedConnection);
        *finished = true;
    });
    m_runs.push_back({std::move(thread), cancelled, finished});
}

namespace {

// A connection of the pass's own that only reads.
class ReadingConnection {
public:
    ReadingConnection(const QString &path, const std::atomic<bool> &cancelled) : m_lockWait{&cancelled, {}}
    {
        m_lockWait.waited.start();
        try {
            m_db = openSqliteDatabase(path, {.readSchemaNow = false});
        } catch (const SqliteOpenFailure &) {
            // m_open stays false, which makes prepare() fail and sends the caller to failure().
            return; // the window's own connection tells what is wrong
        }
        m_open = true;
        // SQLite keeps the address of m_lockWait, which is one reason this object cannot be
        // copied.
        sqlite3_busy_handler(m_db, &LockWait::wait, &m_lockWait);
        // The flag is looked at about every 10000 steps of SQLite's virtual machine, so even a
        // statement that yields no row for a long time can be stopped.
        sqlite3_progress_handler(m_db, 10000, &stopWhenCancelled, const_cast<std::atomic<bool> *>(&cancelled));
        // Each row is read once: a few pages keep the upper levels of the
        // table's tree at hand.
        sqlite3_exec(m_db, "PRAGMA query_only = ON; PRAGMA cache_size = 64", nullptr, nullptr, nullptr);
    }
    ~ReadingConnection()
    {
        // The statement goes first: a connection closed with one still alive stays open until it
        // is finalized. Both calls accept null, as after a failed open.
        sqlite3_finalize(m_statement);
        sqlite3_close_v2(m_db);
    }
    ReadingConnection(const ReadingConnection &) = delete;
    ReadingConnection &operator=(const ReadingConnection &) = delete;

    bool prepare(const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        return m_open
               && sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt *statement() const { return m_statement; }
    // A read transaction held while it lives.
    class Transaction {
    public:
        // Must end before its connection does, so it is declared after it.
        explicit Transaction(ReadingConnection &c) : m_db(c.m_db)
        {
            sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        }
        ~Transaction() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

    private:
        sqlite3 *m_db;
    };
    QString failure() const
    {
        // Without a handle there is no SQLite error to ask for, so the failure is told as a file
        // that cannot be opened, with errno as the system's reason.
        return sqliteFailureMessage(m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN,
                                    m_db ? sqlite3_system_errno(m_db) : errno,
                                    m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
    }

private:
    LockWait m_lockWait;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_open = false;
};

} // namespace

std::optional<quint32> TableScan::changeCounter(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The counter fills bytes 24 to 27 of the header, so 28 bytes are enough; a shorter file, such
    // as an empty one, has none.
    const QByteArray header = file.read(28);
    if (header.size() < 28 || header[18] != 1) // 1: rollback journal; 2: WAL, whose writes leave it
        return std::nullopt;
    const auto *b = reinterpret_cast<const uchar *>(header.constData()) + 24;
    // Stored with the highest byte first: 0, 0, 1, 2 reads as 258.
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

QString TableScan::scanRows(const Pass &pass, const std::atomic<bool> &cancelled)
{
    QString sql = QStringLiteral("SELECT ") + pass.rowIdName;
    for (const QString &field : pass.fields)
        sql += QStringLiteral(", ") + quoted(field);
    sql += QStringLiteral(" FROM %1 WHERE %2 = ?").arg(quoted(pass.table), pass.rowIdName);
    ReadingConnection reading(pass.path, cancelled);
    if (!reading.prepare(sql))
        return reading.failure();
    sqlite3_stmt *select = reading.statement();
    // One read transaction for them all, as a whole pass has.
    ReadingConnection::Transaction whole(reading);
    const Row row(select);
    // One prepared statement serves all the ids, in the order given. An id whose row is gone gives
    // SQLITE_DONE at once and is passed over without an error. All rows are reported as part 0.
    for (qint64 rowId : *pass.onlyRows) {
        sqlite3_bind_int64(select, 1, rowId);
        const int rc = sqlite3_step(select);
        if (cancelled)
            return QString();
        if (rc == SQLITE_ROW)
            pass.eachRow(0, row);
        else if (rc != SQLITE_DONE)
            return reading.failure();
        // A statement must be reset before the next id can be bound to it.
        sqlite3_reset(select);
    }
    if (pass.afterPart)
        pass.afterPart(0);
    return QString();
}

QString TableScan::scan(const Pass &pass, const std::atomic<bool> &cancelled)
{
    if (pass.beforeRows) {
        const QString failure = pass.beforeRows(cancelled);
        // A cancelled pass returns no failure, since its stop is not an error to show.
        if (!failure.isEmpty())
            return cancelled ? QString() : failure;
    }
    // An empty list is not the same as no list: it reads nothing yet still ends its part, while no
    // list means the whole table.
    if (pass.onlyRows && pass.onlyRows->empty()) {
        if (pass.afterPart)
            pass.afterPart(0);
        return QString();
    }
    if (pass.onlyRows)
        return scanRows(pass, cancelled);
    const QString table = quoted(pass.table);
    // The table is cut into parts by row id, each read on a thread and a
    // connection of its own.
    qint64 first = 0, last = -1;
    if (pass.parts > 1) {
        ReadingConnection range(pass.path, cancelled);
        // Two separate subqueries, because SQLite goes straight to one end of the tree for a lone
        // min or max, but walks the whole table when both are asked for in one SELECT.
        if (!range.prepare(
                QStringLiteral("SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM %2)").arg(pass.rowIdName, table)))
            return range.failure();
        const int rc = sqlite3_step(range.statement());
        if (rc != SQLITE_ROW)
            return cancelled ? QString() : range.failure();
        // In an empty table both are NULL and read as 0, so the parts still run, find no row and
        // call afterPart.
        first = sqlite3_column_int64(range.statement(), 0);
        last = sqlite3_column_int64(range.statement(), 1);
    }
    // With a single part the range was not read, last is still -1, and the table is read without a
    // WHERE.
    const int parts = last >= first ? pass.parts : 1;
    // One slot for each part, so the threads write their failures without a lock.
    std::vector<QString> failures(static_cast<size_t>(parts));
    const auto scanPart = [&](int part) {
        QString sql = QStringLiteral("SELECT ") + pass.rowIdName;
        for (const QString &field : pass.fields)
            sql += QStringLiteral(", ") + quoted(field);
        sql += QStringLiteral(" FROM ") + table;
        if (parts > 1) {
            // Each part ends just before the next begins, with no gap or overlap. Ids 1 to 10 in 4
            // parts give 1–2, 3–5, 6–7 and 8–10. The ranges are equal in ids, not in rows, so gaps
            // in the ids make the parts uneven.
            const qint64 span = last - first + 1;
            const qint64 from = first + span * part / parts;
            const qint64 to = part == parts - 1 ? last : first + span * (part + 1) / parts - 1;
            sql += QStringLiteral(" WHERE %1 BETWEEN %2 AND %3").arg(pass.rowIdName).arg(from).arg(to);
        }
        ReadingConnection reading(pass.path, cancelled);
        if (!reading.prepare(sql)) {
            failures[size_t(part)] = reading.failure();
            return;
        }
        // Looks at the statement's current row and holds no values, so one object serves the whole
        // loop.
        const Row row(reading.statement());
        for (;;) {
            const int rc = sqlite3_step(reading.statement());
            if (cancelled)
                return;
            if (rc == SQLITE_DONE) {
                if (pass.afterPart)
                    pass.afterPart(part);
                return;
            }
            if (rc != SQLITE_ROW) {
                failures[size_t(part)] = reading.failure();
                return;
            }
            pass.eachRow(part, row);
        }
    };
    runInParallel(parts, scanPart);
    // When several parts fail, the lowest-numbered one's message is reported.
    for (const QString &failure : failures)
        if (!failure.isEmpty())
            return failure;
    return QString();
}
