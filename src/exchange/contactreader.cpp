#include "contactreader.h"
#include "base/systemreason.h"
#include "base/apperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <cstring>

bool ContactReader::fill()
{
    if (m_atEnd)
        return false;
    if (m_position > 0) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    m_newlineAt = -1;
    const QByteArray chunk = m_device->read(1 << 16);
    if (chunk.isEmpty()) {
        const auto *file = qobject_cast<QFileDevice *>(m_device);
        if (file && file->error() != QFileDevice::NoError)
            failFile(systemReasonInWords(file->errorString()));
        m_atEnd = true;
        return false;
    }
    m_bytesRead += chunk.size();
    m_buffer += chunk;
    return true;
}

namespace {

// Where the line starting at `begin` ends, among `size` bytes, and where the
// next one starts. Any line end counts: LF, CR LF, CR alone (old Macs), and a
// run of CRs before an LF (CR CR LF, as some phones write). False when the
// bytes hold no whole line end yet. `newline` is the first LF's place, or
// `size` when there is none.
bool findLineEnd(const char *begin, qsizetype size, qsizetype newlineAt, qsizetype &end, qsizetype &next)
{
    const bool newline = newlineAt < size;
    const qsizetype searched = newlineAt;
    const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', size_t(searched)));
    if (!cr) {
        if (!newline)
            return false;
        end = searched;
        next = searched + 1;
        return true;
    }
    end = cr - begin;
    qsizetype after = end;
    while (after < searched && begin[after] == '\r')
        ++after;
    if (after == searched && newline) { // CRs, then the LF: one line end
        next = searched + 1;
        return true;
    }
    if (after == size) // CRs up to the end of what is read: an LF may follow
        return false;
    next = end + 1;
    return true;
}

} // namespace

bool ContactReader::readRawLine(QByteArray &line, bool &cut)
{
    line.truncate(0); // its buffer is used again
    cut = false;
    const auto take = [&line, &cut](QByteArrayView bytes) {
        if (cut)
            return;
        line += bytes;
        if (line.size() > MaxValue) {
            line.truncate(MaxValue);
            cut = true;
        }
    };
    for (;;) {
        const char *begin = m_buffer.constData() + m_position;
        const qsizetype size = m_buffer.size() - m_position;
        // The next LF is looked for once a buffer, not once a line, so a
        // file with CRs alone is read in linear time too.
        if (m_newlineAt < m_position) {
            const auto *newline = static_cast<const char *>(std::memchr(begin, '\n', size_t(size)));
            m_newlineAt = newline ? m_position + (newline - begin) : m_buffer.size();
        }
        qsizetype end = 0;
        qsizetype next = 0;
        if (findLineEnd(begin, size, m_newlineAt - m_position, end, next)) {
            take(QByteArrayView(begin, end));
            m_position += next;
            break;
        }
        // No whole line end yet: keep what fits (an overlong line's rest is
        // dropped), and leave trailing CRs to be judged with what follows.
        qsizetype kept = size;
        while (kept > 0 && begin[kept - 1] == '\r')
            --kept;
        take(QByteArrayView(begin, kept));
        m_position += kept;
        // A file of contacts has its first line end within its first
        // bytes; one that has none in a megabyte is no such file, and is
        // not read to its end (it may be gigabytes) to say so.
        if (m_lineNumber == 0 && m_bytesRead > FirstLineLimit)
            failFile(QCoreApplication::translate("ContactReader",
                                                 "это не файл контактов: в его первом мегабайте нет ни одного "
                                                 "конца строки."));
        if (!fill()) {
            if (line.isEmpty() && !cut && m_position == m_buffer.size())
                return false;
            m_position = m_buffer.size(); // CRs at the very end end the last line
            break;
        }
    }
    if (m_lineNumber == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3); // a byte-order mark, as Windows programs write
    ++m_lineNumber;
    return true;
}

void ContactReader::fail(int line, const QString &what) const
{
    throw AppError(QCoreApplication::translate("ContactReader", "Файл «%1», строка %2: %3")
                       .arg(QDir::toNativeSeparators(m_fileName))
                       .arg(line)
                       .arg(what));
}

void ContactReader::failFile(const QString &what) const
{
    throw AppError(QCoreApplication::translate("ContactReader", "Не удаётся прочитать файл «%1»: %2")
                       .arg(QDir::toNativeSeparators(m_fileName), what));
}
