#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// Goes through every row of a table on a thread of its own, with a
// connection of its own that only reads, so a pass over a million contacts
// never holds up the window and never changes the file. One pass at a time:
// a new one cancels the one running, whose results are never delivered.
class TableScan : public QObject {
    Q_OBJECT
public:
    // A value as UTF-8 (a null pointer for NULL), valid during the call.
    using Value = std::pair<const char *, int>;

    struct Pass {
        QString path;        // the database file
        QString table;
        QString rowIdName;   // how the table's row id is named
        QStringList fields;  // read for each row, in this order
        // On the scan's thread: each row, its id and its fields' values.
        std::function<void(qint64 rowId, const Value *values)> eachRow;
        // On the scan's thread, after the last row (a sort, say).
        std::function<void(const std::atomic<bool> &cancelled)> afterRows;
        // On this object's thread, unless the pass was cancelled.
        std::function<void()> done;
        std::function<void(const QString &message)> failed;
    };

    explicit TableScan(QObject *parent = nullptr);
    ~TableScan() override; // cancels the pass running and waits for its thread

    void start(Pass pass);
    void cancel();
    bool isRunning() const;

private:
    struct Run {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    static QString scan(const Pass &pass, const std::atomic<bool> &cancelled);
    void joinFinished();
    std::vector<Run> m_runs;
};
