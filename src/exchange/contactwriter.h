#pragma once
#include "contactrecord.h"

#include <QByteArray>
#include <QIODevice>
#include <memory>

// The forms contacts are written out in.
// GoogleCsv: the columns Google Contacts maps on import.
enum class ExportFormat { Text, VCard, Csv, GoogleCsv };

// Writes contacts one after another to a device, in one form.
class ContactWriter {
public:
    virtual ~ContactWriter() = default;
    // Throws AppError when the device refuses the bytes.
    virtual void write(const ContactRecord &contact) = 0;
    // What is still buffered goes to the device.
    void flush();

protected:
    explicit ContactWriter(QIODevice *device) : m_device(device) {}
    void put(const QByteArray &bytes);
    QByteArray m_buffer;

private:
    QIODevice *m_device;
};

std::unique_ptr<ContactWriter> makeContactWriter(ExportFormat format, QIODevice *device);

// One line of a CSV file (RFC 4180), without its line break.
QByteArray csvLineOf(const QStringList &values);
// One contact as a block of «Поле: значение» lines.
QByteArray textBlockOf(const ContactRecord &contact);
