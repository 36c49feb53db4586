#include "tablescan.h"
#include "sqlitefailure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QScopeGuard>
#include <cerrno>
#include <sqlite3.h>

namespace {

QString quotedName(const QString &identifier)
{
    QString name = identifier;
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Waits for another program's write lock a while, as the window's reads
// do, but stops at once when the pass is cancelled.
struct LockWait {
    const std::atomic<bool> *cancelled;
    QElapsedTimer waited;
    static int wait(void *self, int)
    {
        auto *w = static_cast<LockWait *>(self);
        if (*w->cancelled || w->waited.elapsed() > 3000)
            return 0;
        sqlite3_sleep(5);
        return 1;
    }
};

int stopWhenCancelled(void *cancelled)
{
    return static_cast<const std::atomic<bool> *>(cancelled)->load() ? 1 : 0;
}

} // namespace

TableScan::TableScan(QObject *parent) : QObject(parent) {}

TableScan::~TableScan()
{
    cancel();
    for (Run &run : m_runs)
        run.thread.join();
}

void TableScan::cancel()
{
    for (Run &run : m_runs)
        *run.cancelled = true;
}

bool TableScan::isRunning() const
{
    for (const Run &run : m_runs)
        if (!*run.finished && !*run.cancelled)
            return true;
    return false;
}

void TableScan::joinFinished()
{
    for (auto run = m_runs.begin(); run != m_runs.end();) {
        if (*run->finished) {
            run->thread.join();
            run = m_runs.erase(run);
        } else
            ++run;
    }
}

void TableScan::start(Pass pass)
{
    cancel();
    joinFinished();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto shared = std::make_shared<Pass>(std::move(pass));
    std::thread thread([this, shared, cancelled, finished] {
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

QString TableScan::scan(const Pass &pass, const std::atomic<bool> &cancelled)
{
    sqlite3 *db = nullptr;
    const auto closeDb = qScopeGuard([&] { sqlite3_close_v2(db); });
    const auto failure = [&] {
        return sqliteFailureMessage(db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN,
                                    db ? sqlite3_system_errno(db) : errno,
                                    db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
    };
    if (sqlite3_open_v2(pass.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        return failure();
    LockWait lockWait{&cancelled, {}};
    lockWait.waited.start();
    sqlite3_busy_handler(db, &LockWait::wait, &lockWait);
    sqlite3_progress_handler(db, 10000, &stopWhenCancelled, const_cast<std::atomic<bool> *>(&cancelled));
    sqlite3_exec(db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);

    QString sql = QStringLiteral("SELECT ") + pass.rowIdName;
    for (const QString &field : pass.fields)
        sql += QStringLiteral(", ") + quotedName(field);
    sql += QStringLiteral(" FROM ") + quotedName(pass.table);
    sqlite3_stmt *select = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(select); });
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &select, nullptr) != SQLITE_OK)
        return failure();
    const int count = int(pass.fields.size());
    std::vector<Value> values(static_cast<size_t>(count));
    for (;;) {
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_DONE)
            return QString();
        if (cancelled)
            return QString();
        if (rc != SQLITE_ROW)
            return failure();
        for (int f = 0; f < count; ++f) {
            const char *value = reinterpret_cast<const char *>(sqlite3_column_text(select, f + 1));
            values[size_t(f)] = {value, value ? sqlite3_column_bytes(select, f + 1) : 0};
        }
        pass.eachRow(sqlite3_column_int64(select, 0), values.data());
    }
}
