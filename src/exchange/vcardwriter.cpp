#include "vcardwriter.h"
#include "birthdays/birthdaytext.h"
#include "keptlines.h"
#include "vcardfields.h"

#include <functional>

void VCardLineWriter::text(QStringView value)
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

void VCardLineWriter::put(QByteArrayView part)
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

QByteArray vCardOf(const ContactRecord &c, const QString &uid)
{
    using F = ContactField;
    QByteArray card;
    card.reserve(512);
    card.append("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    VCardLineWriter out(card);
    if (!uid.isEmpty())
        out.line("UID", uid);
    // A name or an address as the card had it (title, parts, type) goes
    // back out while the field shows the same.
    const auto shown = [&c](QByteArrayView name, const std::function<bool(QStringView value)> &same) {
        QByteArray found;
        forEachKeptLine(c.kept, [&](QByteArrayView line) {
            const std::optional<VCardLine> property = VCardLine::split(line);
            if (found.isEmpty() && property && property->is(name) && isShownLine(*property)
                && same(QString::fromUtf8(property->value())))
                found = withoutShownMark(line);
        });
        return found;
    };
    const QByteArray names = c.kept.isEmpty() ? QByteArray() : shown("N", [&c](QStringView value) {
        const auto parts = vCardComponents(value);
        const auto part = [&parts](qsizetype i) { return i < parts.size() ? vCardText(parts[i]) : QString(); };
        return part(0) == c[F::Family] && part(1) == c[F::Name] && part(2) == c[F::Lastname];
    });
    if (!names.isEmpty()) {
        out.whole(names);
    } else {
        out.begin("N");
        out.text(c[F::Family]);
        out.raw(";");
        out.text(c[F::Name]);
        out.raw(";");
        out.text(c[F::Lastname]);
        out.raw(";;");
        out.end();
    }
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
    const QByteArray address =
        c.kept.isEmpty() || c[F::Address].isEmpty()
            ? QByteArray()
            : shown("ADR", [&c](QStringView value) { return addressFieldText(value) == c[F::Address]; });
    if (!address.isEmpty()) {
        out.whole(address);
    } else if (!c[F::Address].isEmpty()) {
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
    forEachKeptLine(c.kept, [&](QByteArrayView line) {
        if (!uid.isEmpty() || line.contains("X-NOMIRAD-SHOWN"))
            if (const std::optional<VCardLine> property = VCardLine::split(line);
                property && (isShownLine(*property) || (!uid.isEmpty() && property->is("UID"))))
                return;
        out.whole(line);
    });
    card.append("END:VCARD\r\n");
    return card;
}
