#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3_stmt;

// Goes through every row of a table on a thread of its own, with a
// connection of its own that only reads, so a pass over a million contacts
// never holds up the window and never changes the file. One pass at a time:
// a new one cancels the one running, whose results are never delivered.
class TableScan : public QObject {
    Q_OBJECT
public:
    // A value as UTF-8 (a null pointer for NULL), valid during the call.
    using Value = std::pair<const char *, int>;
    // The row a pass is at: its values are read as they are asked for, so
    // a search that finds its text in the first field reads no more.
    class Row {
    public:
        explicit Row(sqlite3_stmt *statement) : m_statement(statement) {}
        qint64 id() const;
        Value value(int field) const; // of the pass's fields, counted from 0

    private:
        sqlite3_stmt *m_statement;
    };

    struct Pass {
        QString path; // the database file
        QString table;
        QString rowIdName;  // how the table's row id is named
        QStringList fields; // read for each row, in this order
        // The table is read in this many parts at once, by row id, each on
        // a thread of its own: `eachRow` is called for a part's rows, in
        // the order of their ids, on that part's thread.
        int parts = 1;
        // When given (ascending), only these rows are read, one by one.
        std::optional<std::vector<qint64>> onlyRows;
        std::function<void(int part, const Row &row)> eachRow;
        // On the scan's thread, before any row is read: work of the pass's
        // own, which returns its failure (empty: none), the pass's with it.
        std::function<QString(const std::atomic<bool> &cancelled)> beforeRows;
        // On a part's thread, after its last row (a sort of its rows, say).
        std::function<void(int part)> afterPart;
        // On the scan's thread, after the last row of every part.
        std::function<void(const std::atomic<bool> &cancelled)> afterRows;
        // On this object's thread, unless the pass was cancelled.
        std::function<void()> done;
        std::function<void(const QString &message)> failed;
    };

    explicit TableScan(QObject *parent = nullptr);
    ~TableScan() override; // cancels the pass running and waits for its thread

    void start(Pass pass);
    // The file's change counter, moved on by every write of any program;
    // none when it cannot be read or the file does not keep it (WAL).
    static std::optional<quint32> changeCounter(const QString &path);
    void cancel();
    bool isRunning() const;

private:
    struct Run {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    static QString scan(const Pass &pass, const std::atomic<bool> &cancelled);
    static QString scanRows(const Pass &pass, const std::atomic<bool> &cancelled);
    void joinFinished();
    std::vector<Run> m_runs;
};
