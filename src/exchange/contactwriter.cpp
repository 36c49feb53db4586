#include "contactwriter.h"
#include "base/apperror.h"
#include "birthdaytext.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QStringList>

namespace {

constexpr qsizetype FlushAt = 1 << 16;

// Writes a card's content lines straight into it: values escaped as vCard
// text (backslashes, commas, semicolons, line breaks), lines folded at 75
// octets, never inside a UTF-8 sequence. Every exported contact passes
// through here, so nothing is built apart and copied.
class CardBuilder {
public:
    explicit CardBuilder(QByteArray &card) : m_card(card) {}

    void begin(QByteArrayView name)
    {
        m_used = 0;
        put(name);
        put(":");
    }
    void raw(QByteArrayView text) { put(text); }
    void text(QStringView value)
    {
        // Escaping at most doubles a UTF-16 unit's three octets.
        m_scratch.resize(value.size() * 6);
        char *out = m_scratch.data();
        for (qsizetype i = 0; i < value.size(); ++i) {
            const char16_t c = value[i].unicode();
            if (c < 0x80) {
                switch (c) {
                case '\\':
                case ',':
                case ';':
                    *out++ = '\\';
                    *out++ = char(c);
                    break;
                case '\r':
                    if (i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                        ++i;
                    [[fallthrough]];
                case '\n':
                    *out++ = '\\';
                    *out++ = 'n';
                    break;
                default:
                    *out++ = char(c);
                }
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
                const char32_t code = QChar::surrogateToUcs4(c, value[++i].unicode());
                *out++ = char(0xF0 | (code >> 18));
                *out++ = char(0x80 | ((code >> 12) & 0x3F));
                *out++ = char(0x80 | ((code >> 6) & 0x3F));
                *out++ = char(0x80 | (code & 0x3F));
            } else {
                // A lone surrogate goes out as U+FFFD, as QString::toUtf8() writes it.
                const char16_t code = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
                *out++ = char(0xE0 | (code >> 12));
                *out++ = char(0x80 | ((code >> 6) & 0x3F));
                *out++ = char(0x80 | (code & 0x3F));
            }
        }
        put(QByteArrayView(m_scratch.constData(), out - m_scratch.constData()));
    }
    void end() { m_card.append("\r\n"); }

    // A whole line of one text value.
    void line(QByteArrayView name, QStringView value)
    {
        begin(name);
        text(value);
        end();
    }

private:
    void put(QByteArrayView part)
    {
        qsizetype i = 0;
        while (i < part.size()) {
            const qsizetype room = 75 - m_used;
            if (part.size() - i <= room) {
                m_card.append(part.sliced(i));
                m_used += part.size() - i;
                return;
            }
            qsizetype cut = i + room;
            while (cut > i && (uchar(part[cut]) & 0xC0) == 0x80)
                --cut;
            m_card.append(part.sliced(i, cut - i));
            m_card.append("\r\n ");
            m_used = 1; // the leading space counts
            i = cut;
        }
    }

    QByteArray &m_card;
    QByteArray m_scratch;
    qsizetype m_used = 0; // octets on the current line
};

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
    QByteArray card;
    card.reserve(512);
    card.append("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    CardBuilder out(card);
    out.begin("N");
    out.text(c[F::Family]);
    out.raw(";");
    out.text(c[F::Name]);
    out.raw(";");
    out.text(c[F::Lastname]);
    out.raw(";;");
    out.end();
    // The name shown by address books: the person's name, else the nickname.
    out.begin("FN");
    bool named = false;
    for (F field : {F::Name, F::Lastname, F::Family}) {
        const QStringView part = QStringView(c[field]).trimmed();
        if (part.isEmpty())
            continue;
        if (named)
            out.raw(" ");
        out.text(part);
        named = true;
    }
    if (!named)
        out.text(c[F::Nickname]);
    out.end();
    if (!c[F::Nickname].isEmpty())
        out.line("NICKNAME", c[F::Nickname]);
    if (!c[F::Mobile].isEmpty())
        out.line("TEL;TYPE=CELL", c[F::Mobile]);
    if (!c[F::HomePhone].isEmpty())
        out.line("TEL;TYPE=HOME", c[F::HomePhone]);
    if (!c[F::Mail].isEmpty())
        out.line("EMAIL;TYPE=INTERNET", c[F::Mail]);
    if (!c[F::Address].isEmpty()) {
        out.begin("ADR;TYPE=HOME");
        out.raw(";;");
        out.text(c[F::Address]);
        out.raw(";;;;");
        out.end();
    }
    if (!c[F::Birthday].isEmpty()) {
        const QString iso = isoBirthday(c[F::Birthday]);
        if (iso.isEmpty())
            out.line("BDAY;VALUE=text", c[F::Birthday]);
        else
            out.line("BDAY", iso);
    }
    if (!c[F::Icq].isEmpty())
        out.line("X-ICQ", c[F::Icq]);
    if (!c[F::Group].isEmpty())
        out.line("CATEGORIES", c[F::Group]);
    card.append("END:VCARD\r\n");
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
