/*
 * Turns contacts into bytes of the chosen form and hands them to a device in large pieces. Each
 * writer here formats a contact and passes the result to put(), which gathers bytes and calls
 * flush() once enough have come together. Destroying a writer does not flush it, so the caller has
 * to call flush() after the last contact or the tail stays unwritten. The plain CSV writer queues
 * its header row on construction, so even an export without contacts has one.
 */
#include "contactwriter.h"
#include "base/systemreason.h"
#include "base/apperror.h"
#include "vcardwriter.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr qsizetype FlushAt = 1 << 16;

class VCardWriter : public ContactWriter {
public:
    VCardWriter(QIODevice *device) : ContactWriter(device) {}
    void write(const ContactRecord &contact) override { put(vCardOf(contact)); }
};

class CsvWriter : public ContactWriter {
public:
    explicit CsvWriter(QIODevice *device) : ContactWriter(device)
    {
        QStringList header;
        for (int field = 0; field < ContactFieldCount; ++field)
            header << columnName(ContactField(field));
        // What no column holds goes in the last one as vCard lines, so the
        // file brings it back.
        header << QStringLiteral("vCard");
        put(csvLineOf(header) + "\r\n");
    }
    void write(const ContactRecord &contact) override
    {
        // Gives 12 cells, the 11 fields and the kept lines, to match the header row.
        QStringList values(contact.values.begin(), contact.values.end());
        values << QString::fromUtf8(contact.kept);
        put(csvLineOf(values) + "\r\n");
    }
};

class TextWriter : public ContactWriter {
public:
    TextWriter(QIODevice *device) : ContactWriter(device) {}
    void write(const ContactRecord &contact) override { put(textBlockOf(contact)); }
};

} // namespace

void ContactWriter::put(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= FlushAt)
        flush();
}

void ContactWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    // A short write counts as a failure too, and the buffer is cleared only after a full one. The
    // file name and folder can be told only when the device is a file.
    if (m_device->write(m_buffer) != m_buffer.size()) {
        const auto *file = qobject_cast<QFileDevice *>(m_device);
        throw AppError(QCoreApplication::translate("ContactWriter", "Не удаётся записать файл «%1»: %2.")
                           .arg(file ? file->fileName() : QString(),
                                writeFailureInWords(m_device->errorString(),
                                                    file ? QFileInfo(file->fileName()).absolutePath() : QString())));
    }
    m_buffer.clear();
}

std::unique_ptr<ContactWriter> makeGoogleCsvWriter(QIODevice *device);

std::unique_ptr<ContactWriter> makeContactWriter(ExportFormat format, QIODevice *device)
{
    switch (format) {
    case ExportFormat::VCard:
        return std::make_unique<VCardWriter>(device);
    case ExportFormat::Csv:
        return std::make_unique<CsvWriter>(device);
    case ExportFormat::GoogleCsv:
        return makeGoogleCsvWriter(device);
    case ExportFormat::Text:
        break;
    }
    return std::make_unique<TextWriter>(device);
}

QByteArray csvLineOf(const QStringList &values)
{
    QByteArray line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            line += ',';
        QByteArray value = values[i].toUtf8();
        // Quotes are added only where a plain value would be misread or could lose its outer
        // spaces: a,b becomes "a,b" and 5" becomes "5""". The emptiness test guards front() and
        // back().
        if (value.contains(',') || value.contains('"') || value.contains('\n') || value.contains('\r')
            || (!value.isEmpty() && (value.front() == ' ' || value.back() == ' '))) {
            value.replace('"', "\"\"");
            line += '"' + value + '"';
        } else {
            line += value;
        }
    }
    return line;
}

QByteArray textBlockOf(const ContactRecord &contact)
{
    QByteArray block;
    for (int field = 0; field < ContactFieldCount; ++field) {
        const QString &value = contact.values[field];
        if (!value.isEmpty())
            block += (fieldLabel(ContactField(field)) + QStringLiteral(": ") + value).toUtf8() + '\n';
    }
    // The extra line feed leaves a blank line between contacts.
    return block + '\n';
}
