#include "contactreader.h"
#include "base/apperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>

bool ContactReader::fill()
{
    if (m_atEnd)
        return false;
    if (m_position > 0) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    const QByteArray chunk = m_device->read(1 << 16);
    if (chunk.isEmpty()) {
        const auto *file = qobject_cast<QFileDevice *>(m_device);
        if (file && file->error() != QFileDevice::NoError)
            failFile(file->errorString());
        m_atEnd = true;
        return false;
    }
    m_bytesRead += chunk.size();
    m_buffer += chunk;
    return true;
}

bool ContactReader::readRawLine(QByteArray &line, bool &cut)
{
    line.truncate(0); // its buffer is used again
    cut = false;
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', m_position);
        if (end >= 0) {
            if (!cut)
                line += QByteArrayView(m_buffer).sliced(m_position, end - m_position);
            m_position = end + 1;
            break;
        }
        // No line break yet: keep what fits, drop the rest of an overlong line.
        if (!cut) {
            line += QByteArrayView(m_buffer).sliced(m_position);
            if (line.size() > MaxValue) {
                line.truncate(MaxValue);
                cut = true;
            }
        }
        m_position = m_buffer.size();
        if (!fill()) {
            if (line.isEmpty() && !cut)
                return false;
            break;
        }
    }
    if (line.size() > MaxValue) {
        line.truncate(MaxValue);
        cut = true;
    }
    if (line.endsWith('\r'))
        line.chop(1);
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
