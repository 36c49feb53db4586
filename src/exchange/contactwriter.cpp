#include "contactwriter.h"
#include "base/apperror.h"
#include "birthdaytext.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QStringList>

namespace {

constexpr qsizetype FlushAt = 1 << 16;

// A vCard text value: backslashes, commas, semicolons and line breaks escaped.
QByteArray escaped(const QString &value)
{
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ',':
            out += "\\,";
            break;
        case ';':
            out += "\\;";
            break;
        case '\r':
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A content line, name ":" value, folded at 75 octets, never inside a
// UTF-8 sequence; written straight into the card.
void appendFolded(QByteArray &card, QByteArrayView name, QByteArrayView value)
{
    qsizetype used = 0; // octets on the current line
    const auto put = [&](QByteArrayView part) {
        qsizetype i = 0;
        while (i < part.size()) {
            const qsizetype room = 75 - used;
            if (part.size() - i <= room) {
                card.append(part.sliced(i));
                used += part.size() - i;
                return;
            }
            qsizetype cut = i + room;
            while (cut > i && (uchar(part[cut]) & 0xC0) == 0x80)
                --cut;
            card.append(part.sliced(i, cut - i));
            card.append("\r\n ");
            used = 1; // the leading space counts
            i = cut;
        }
    };
    put(name);
    put(":");
    put(value);
    card.append("\r\n");
}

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
        put(csvLineOf(header) + "\r\n");
    }
    void write(const ContactRecord &contact) override
    {
        put(csvLineOf(QStringList(contact.values.begin(), contact.values.end())) + "\r\n");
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
    if (m_device->write(m_buffer) != m_buffer.size()) {
        const auto *file = qobject_cast<QFileDevice *>(m_device);
        throw AppError(QCoreApplication::translate("ContactWriter", "Не удаётся записать файл «%1»: %2.")
                           .arg(file ? file->fileName() : QString(), m_device->errorString()));
    }
    m_buffer.clear();
}

std::unique_ptr<ContactWriter> makeContactWriter(ExportFormat format, QIODevice *device)
{
    switch (format) {
    case ExportFormat::VCard:
        return std::make_unique<VCardWriter>(device);
    case ExportFormat::Csv:
        return std::make_unique<CsvWriter>(device);
    case ExportFormat::Text:
        break;
    }
    return std::make_unique<TextWriter>(device);
}

QByteArray vCardOf(const ContactRecord &c)
{
    using F = ContactField;
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    card.reserve(512);
    const auto add = [&card](QByteArrayView name, const QByteArray &value) { appendFolded(card, name, value); };
    add("N", escaped(c[F::Family]) + ';' + escaped(c[F::Name]) + ';' + escaped(c[F::Lastname]) + ";;");
    // The name shown by address books: the person's name, else the nickname.
    QStringList parts;
    for (F field : {F::Name, F::Lastname, F::Family})
        if (!c[field].trimmed().isEmpty())
            parts << c[field].trimmed();
    add("FN", escaped(parts.isEmpty() ? c[F::Nickname] : parts.join(QLatin1Char(' '))));
    if (!c[F::Nickname].isEmpty())
        add("NICKNAME", escaped(c[F::Nickname]));
    if (!c[F::Mobile].isEmpty())
        add("TEL;TYPE=CELL", escaped(c[F::Mobile]));
    if (!c[F::HomePhone].isEmpty())
        add("TEL;TYPE=HOME", escaped(c[F::HomePhone]));
    if (!c[F::Mail].isEmpty())
        add("EMAIL;TYPE=INTERNET", escaped(c[F::Mail]));
    if (!c[F::Address].isEmpty())
        add("ADR;TYPE=HOME", ";;" + escaped(c[F::Address]) + ";;;;");
    if (!c[F::Birthday].isEmpty()) {
        const QString iso = isoBirthday(c[F::Birthday]);
        if (iso.isEmpty())
            add("BDAY;VALUE=text", escaped(c[F::Birthday]));
        else
            add("BDAY", iso.toLatin1());
    }
    if (!c[F::Icq].isEmpty())
        add("X-ICQ", escaped(c[F::Icq]));
    if (!c[F::Group].isEmpty())
        add("CATEGORIES", escaped(c[F::Group]));
    card += "END:VCARD\r\n";
    return card;
}

QByteArray csvLineOf(const QStringList &values)
{
    QByteArray line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            line += ',';
        QByteArray value = values[i].toUtf8();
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
    return block + '\n';
}
