#pragma once
#include "searchtext.h"
#include "data/tablescan.h"

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The contacts' fields as a search compares them (folded; phone numbers
// by their digits too), written once to a file in the user's cache folder,
// so that a search goes through a plain run of text instead of the
// database's pages and keeps nothing of it in memory. The file is this
// run's alone: it has no name and is gone when the index is. It holds the
// table as it was read; whoever asks must know that it still does.
class SearchIndex {
public:
    // A new, empty index in `folder`; `phoneFields`: of the fields each row
    // gives, those holding phone numbers.
    SearchIndex(const QString &folder, std::vector<bool> phoneFields);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    // Filled from `parts` threads at once, each part's rows in id order and
    // the parts' ids apart (as a table scan gives them).
    void beginParts(int parts);
    void add(int part, const TableScan::Row &row);
    void finishPart(int part);
    // False when the file could not be written (no cache folder, a full disk).
    bool finish();

    // Texts with control characters, or with digits other than 0–9 in a
    // phone number, are looked for in the database instead.
    static bool answers(const SearchText &text);
    // Calls `found` for each row the text is in, but those in `skip`
    // (ascending), on `threads` threads: each thread's rows in id order,
    // thread 0's before thread 1's. False when the file could not be read.
    bool find(const SearchText &text, const std::vector<qint64> &skip, int threads,
              const std::function<void(int thread, qint64 rowId)> &found, const std::atomic<bool> &cancelled) const;
    qint64 rowCount() const { return m_rows; }

private:
    struct Block {
        qint64 offset = 0;
        quint32 bytes = 0;
        qint64 firstId = 0;
    };
    struct Part {
        std::vector<qint64> ids;
        std::vector<quint32> ends; // where each row's text ends
        std::string text;
        std::string value; // a field folded, reused
    };
    void writeBlock(Part &part);

    int m_fd = -1;
    std::vector<bool> m_phoneFields;
    std::vector<Part> m_parts;
    std::mutex m_writing;
    qint64 m_end = 0;
    qint64 m_rows = 0;
    bool m_failed = false;
    std::vector<Block> m_blocks; // by first id once finished
};
