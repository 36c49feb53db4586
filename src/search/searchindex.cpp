#include "searchindex.h"

#include "base/parallel.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// A block is a run of rows, written whole: the row count and the text's
// size, each row's id, where each row's text ends, then the text. A row's
// text is each field folded, ending in a zero byte, then the digits of each
// phone field, ending so too. Digits 0–9 of a phone number are written as
// the bytes 0x10–0x19, and the fields' own control characters as 0x1F, so
// that a phone number's digits are found among phone digits alone and a
// text (which never holds a control character here) never among them.
//
// The folded text is spelt for the index: ASCII as it is, a small Russian
// letter (а–я) as one byte, 0xE0–0xFF, and any other character as four
// bytes, a lead of 0xC0–0xDF and three of 0x80–0xBF. A Russian table's text
// is then about half as many bytes to read and look through, and a text
// found never starts or ends inside another character.

namespace {

constexpr size_t BlockText = 64 * 1024;
constexpr char DigitBase = 0x10;

// Moves `size` bytes from `at` on with pread or pwrite, which may move fewer at a time.
template <typename Transfer>
bool transferAll(size_t size, qint64 at, Transfer transfer)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(done, size - done, off_t(at + qint64(done)));
        // A signal may interrupt the call before it moves anything; that is tried again. Zero,
        // such as pread at the file's end, counts as failure, or the loop would never finish.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool writeAll(int fd, const char *data, size_t size, qint64 at)
{
    return transferAll(size, at,
                       [&](size_t done, size_t left, off_t where) { return ::pwrite(fd, data + done, left, where); });
}

bool readAll(int fd, char *data, size_t size, qint64 at)
{
    return transferAll(size, at,
                       [&](size_t done, size_t left, off_t where) { return ::pread(fd, data + done, left, where); });
}

// Folded UTF-8 (as SearchText writes it) in the index's spelling, added to
// `out`; the control characters a field holds become 0x1F.
void appendSpeltForIndex(std::string_view utf8, std::string &out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    const auto continuation = [&](int at) { return p + at < end && (p[at] & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out += char(c < 0x20 ? 0x1F : c);
            ++p;
            continue;
        }
        char32_t code = 0xDC00 + c; // a byte that starts no character: itself
        int length = 1;
        if (c >= 0xC2 && c <= 0xDF && continuation(1)) {
            code = char32_t(c & 0x1F) << 6 | (p[1] & 0x3F);
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF && continuation(1) && continuation(2)) {
            code = char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            length = 3;
        } else if (c >= 0xF0 && c <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
            code = char32_t(c & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            length = 4;
        }
        p += length;
        if (code >= 0x430 && code <= 0x44F) {
            out += char(0xE0 + (code - 0x430));
        } else {
            out += char(0xC0 | ((code >> 18) & 0x1F));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
}

// The same shift as add makes: «916» becomes the bytes 0x19 0x11 0x16. It holds for 0–9 alone,
// which answers makes sure of.
std::string encodedDigits(const QByteArray &digits)
{
    std::string out(digits.constData(), size_t(digits.size()));
    for (char &c : out)
        c = char(DigitBase + (c - '0'));
    return out;
}

template <typename T>
T readNumber(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

SearchIndex::SearchIndex(const QString &folder, std::vector<bool> phoneFields) : m_phoneFields(std::move(phoneFields))
{
    if (!QDir().mkpath(folder))
        return;
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("search-XXXXXX")));
    // mkostemp writes the chosen name over the X's, so it needs bytes it may change. If it fails,
    // m_fd is -1 and finish returns false.
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    // Nameless from the start: nothing is left behind, however the program ends.
    if (m_fd >= 0)
        ::unlink(name.constData());
}

SearchIndex::~SearchIndex()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void SearchIndex::beginParts(int parts)
{
    m_parts.assign(size_t(parts), Part{});
}

void SearchIndex::add(int partIndex, const TableScan::Row &row)
{
    Part &part = m_parts[size_t(partIndex)];
    for (size_t f = 0; f < m_phoneFields.size(); ++f) {
        const auto [value, length] = row.value(int(f));
        SearchText::foldedUtf8(value, length, part.value);
        appendSpeltForIndex(part.value, part.text);
        part.text += '\0';
    }
    for (size_t f = 0; f < m_phoneFields.size(); ++f) {
        if (!m_phoneFields[f])
            continue;
        const auto [value, length] = row.value(int(f));
        SearchText::digitsUtf8(value, length, part.value);
        for (char &c : part.value)
            if (c >= '0' && c <= '9')
                c = char(DigitBase + (c - '0'));
        part.text += part.value;
        part.text += '\0';
    }
    part.ids.push_back(row.id());
    part.ends.push_back(quint32(part.text.size()));
    if (part.text.size() >= BlockText)
        writeBlock(part);
}

void SearchIndex::writeBlock(Part &part)
{
    if (part.ids.empty())
        return;
    const auto rows = quint32(part.ids.size());
    const auto textBytes = quint32(part.text.size());
    std::string block;
    block.reserve(8 + rows * 12 + textBytes);
    block.append(reinterpret_cast<const char *>(&rows), 4);
    block.append(reinterpret_cast<const char *>(&textBytes), 4);
    block.append(reinterpret_cast<const char *>(part.ids.data()), rows * 8);
    block.append(reinterpret_cast<const char *>(part.ends.data()), rows * 4);
    block += part.text;
    {
        const std::lock_guard lock(m_writing);
        // After one failed write nothing more is written: an index with a gap would silently miss
        // rows, so finish reports the whole of it as failed.
        if (m_fd < 0 || m_failed || !writeAll(m_fd, block.data(), block.size(), m_end)) {
            m_failed = true;
        } else {
            m_blocks.push_back({m_end, quint32(block.size()), part.ids.front()});
            m_end += qint64(block.size());
            m_rows += rows;
        }
    }
    part.ids.clear();
    part.ends.clear();
    part.text.clear();
}

// Writes the rows left over since the last full block; without it they would be lost when finish
// drops the parts.
void SearchIndex::finishPart(int part)
{
    writeBlock(m_parts[size_t(part)]);
}

bool SearchIndex::finish()
{
    m_parts = {};
    // Threads append blocks in whatever order they fill them; sorting by first id lets find give
    // ascending rows, since the parts' ids do not overlap.
    std::sort(m_blocks.begin(), m_blocks.end(), [](const Block &a, const Block &b) { return a.firstId < b.firstId; });
    return m_fd >= 0 && !m_failed;
}

bool SearchIndex::answers(const SearchText &text)
{
    if (text.isEmpty() || !text.isWellFormed())
        return false;
    for (char c : text.foldedTextUtf8())
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    for (char c : text.phoneDigitsUtf8())
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool SearchIndex::find(const SearchText &text, const std::vector<qint64> &skip, int threads,
                       const std::function<void(int thread, qint64 rowId)> &found,
                       const std::atomic<bool> &cancelled) const
{
    std::string words;
    appendSpeltForIndex(std::string_view(text.foldedTextUtf8().constData(), size_t(text.foldedTextUtf8().size())),
                        words);
    const std::string digits = encodedDigits(text.phoneDigitsUtf8());
    // Each thread takes a run of blocks of about the same size.
    threads = std::clamp(threads, 1, std::max(1, int(m_blocks.size())));
    std::vector<size_t> firstBlock{0};
    for (int t = 1; t < threads; ++t) {
        const qint64 wanted = m_end * t / threads;
        size_t b = firstBlock.back();
        while (b < m_blocks.size() && m_blocks[b].offset < wanted)
            ++b;
        firstBlock.push_back(b);
    }
    firstBlock.push_back(m_blocks.size());
    std::vector<char> failed(size_t(threads), 0);

    const auto search = [&](int thread) {
        std::string block;
        std::vector<char> hit;
        for (size_t b = firstBlock[size_t(thread)]; b < firstBlock[size_t(thread) + 1] && !cancelled; ++b) {
            block.resize(m_blocks[b].bytes);
            if (!readAll(m_fd, block.data(), block.size(), m_blocks[b].offset)) {
                failed[size_t(thread)] = 1;
                return;
            }
            const auto rows = readNumber<quint32>(block.data());
            const char *ids = block.data() + 8;
            const char *ends = ids + size_t(rows) * 8;
            const char *rowText = ends + size_t(rows) * 4;
            const size_t textBytes = readNumber<quint32>(block.data() + 4);
            const auto endOf = [&](size_t row) { return size_t(readNumber<quint32>(ends + row * 4)); };
            hit.assign(rows, 0);
            const auto look = [&](const char *needle, size_t length) {
                size_t from = 0, row = 0;
                while (from < textBytes) {
                    const void *at = ::memmem(rowText + from, textBytes - from, needle, length);
                    if (!at)
                        return;
                    const size_t pos = size_t(static_cast<const char *>(at) - rowText);
                    while (endOf(row) <= pos)
                        ++row;
                    hit[row] = 1;
                    from = endOf(row);
                }
            };
            look(words.data(), words.size());
            if (!digits.empty())
                look(digits.data(), digits.size());
            for (size_t row = 0; row < rows; ++row) {
                if (!hit[row])
                    continue;
                const auto id = readNumber<qint64>(ids + row * 8);
                if (!std::binary_search(skip.begin(), skip.end(), id))
                    found(thread, id);
            }
        }
    };
    runInParallel(threads, search);
    return std::find(failed.begin(), failed.end(), 1) == failed.end();
}
