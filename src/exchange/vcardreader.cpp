#include "birthdaytext.h"
#include "codepage.h"
#include "contactreader.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVarLengthArray>
#include <cctype>

namespace {

// Splits at a separator outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray &text, char separator)
{
    QList<QByteArray> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << text.mid(start);
    return parts;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray fromQuotedPrintable(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The components of a structured value, split at unescaped semicolons.
QVarLengthArray<QStringView, 8> components(QStringView value)
{
    QVarLengthArray<QStringView, 8> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\'))
            ++i;
        else if (value[i] == QLatin1Char(';')) {
            parts.append(value.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(value.sliced(std::min(start, value.size())));
    return parts;
}

QString unescaped(QStringView value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value.toString();
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

// A whole value without escapes is kept as it is, not copied.
QString unescaped(const QString &value)
{
    return value.contains(QLatin1Char('\\')) ? unescaped(QStringView(value)) : value;
}

struct Property {
    QByteArray name;   // upper case, without its group
    QStringList types; // lower case
    QByteArray encoding;
    QByteArray charset;
    QByteArray valueType;
    QByteArrayView value; // in the line read
};

class VCardReader : public ContactReader {
public:
    VCardReader(QIODevice *device, const QString &fileName) : ContactReader(device, fileName) {}

    bool next(ContactRecord &contact) override
    {
        QByteArray line;
        bool cut = false;
        int startLine = 0;
        bool inside = false;
        int nested = 0;
        Card card;
        while (readLogicalLine(line, cut, startLine)) {
            if (line.trimmed().isEmpty())
                continue;
            const qsizetype colon = colonOf(line);
            if (colon < 0) {
                if (!inside)
                    fail(startLine,
                         QCoreApplication::translate(
                             "VCardReader", "это не файл vCard (контакт должен начинаться строкой «BEGIN:VCARD»)."));
                fail(startLine, QCoreApplication::translate("VCardReader",
                                                            "строка не похожа на строку vCard (в ней нет двоеточия)."));
            }
            const QByteArrayView head = QByteArrayView(line).first(colon);
            // The name: up to the first parameter, without its group ("item1.").
            qsizetype nameEnd = head.indexOf(';');
            QByteArrayView nameView = head.first(nameEnd < 0 ? head.size() : nameEnd).trimmed();
            if (const qsizetype dot = nameView.lastIndexOf('.'); dot >= 0)
                nameView = nameView.sliced(dot + 1);
            // Upper-cased in place: a name is read for every line of the file.
            char upper[10];
            const qsizetype nameLength = nameView.size() <= 10 ? nameView.size() : 6;
            for (qsizetype i = 0; i < nameLength; ++i)
                upper[i] = nameView.size() <= 10 ? char(std::toupper(uchar(nameView[i]))) : "X-LONG"[i];
            const QByteArrayView name(upper, nameLength);
            const QByteArray rest = name == "BEGIN" || name == "END" || name == "VERSION"
                                        ? line.mid(colon + 1).trimmed().toUpper()
                                        : QByteArray();
            if (!inside) {
                if (name != "BEGIN" || rest != "VCARD")
                    fail(startLine,
                         QCoreApplication::translate(
                             "VCardReader", "это не файл vCard (контакт должен начинаться строкой «BEGIN:VCARD»)."));
                inside = true;
                m_version = "2.1";
                continue;
            }
            if (name == "BEGIN") { // a card inside a card (2.1 AGENT): passed over
                ++nested;
                continue;
            }
            if (name == "END") {
                if (nested > 0) {
                    --nested;
                    continue;
                }
                contact = card.finish();
                return true;
            }
            if (nested > 0)
                continue;
            if (name == "VERSION") {
                m_version = rest;
                continue;
            }
            if (!isMapped(name))
                continue; // photos, notes, unknown properties
            if (cut)
                fail(startLine, QCoreApplication::translate("VCardReader", "значение длиннее 8 МБ."));
            Property property = parse(name, head, QByteArrayView(line).sliced(colon + 1));
            if (property.encoding == "B" || property.encoding == "BASE64")
                continue;
            card.take(property, decoded(property, startLine));
        }
        if (inside)
            fail(lineNumber(), QCoreApplication::translate(
                                   "VCardReader", "файл обрывается посреди контакта (нет строки «END:VCARD»)."));
        return false;
    }

private:
    struct Card {
        ContactRecord record;
        QString formattedName;
        QStringList otherPhones;

        void take(const Property &p, const QString &value)
        {
            using F = ContactField;
            const auto setOnce = [this](F field, const QString &text) {
                if (record[field].isEmpty())
                    record[field] = text;
            };
            if (p.name == "N") {
                const auto parts = components(value);
                const auto part = [&parts](qsizetype i) { return i < parts.size() ? parts[i] : QStringView(); };
                setOnce(F::Family, unescaped(part(0)));
                setOnce(F::Name, unescaped(part(1)));
                setOnce(F::Lastname, unescaped(part(2)));
            } else if (p.name == "FN") {
                if (formattedName.isEmpty())
                    formattedName = unescaped(value);
            } else if (p.name == "NICKNAME") {
                setOnce(F::Nickname, unescaped(value));
            } else if (p.name == "TEL") {
                const QString number = unescaped(value);
                if (p.types.contains(QLatin1String("cell")))
                    setOnce(F::Mobile, number);
                else if (p.types.contains(QLatin1String("home")) && !p.types.contains(QLatin1String("fax")))
                    setOnce(F::HomePhone, number);
                else if (!p.types.contains(QLatin1String("fax")))
                    otherPhones << number;
            } else if (p.name == "EMAIL") {
                setOnce(F::Mail, unescaped(value));
            } else if (p.name == "ADR") {
                QStringList parts;
                for (const QStringView part : components(value))
                    if (!part.trimmed().isEmpty())
                        parts << unescaped(part).trimmed();
                setOnce(F::Address, parts.join(QStringLiteral(", ")));
            } else if (p.name == "BDAY") {
                setOnce(F::Birthday, p.valueType == "TEXT" ? unescaped(value) : storedBirthday(unescaped(value)));
            } else if (p.name == "X-ICQ") {
                setOnce(F::Icq, unescaped(value));
            } else if (p.name == "IMPP") {
                if (value.startsWith(QLatin1String("icq:"), Qt::CaseInsensitive))
                    setOnce(F::Icq, unescaped(value.mid(4)));
            } else if (p.name == "CATEGORIES") {
                setOnce(F::Group, unescaped(value));
            }
        }

        ContactRecord finish()
        {
            using F = ContactField;
            if (record[F::Mobile].isEmpty() && !otherPhones.isEmpty())
                record[F::Mobile] = otherPhones.takeFirst();
            if (record[F::HomePhone].isEmpty() && !otherPhones.isEmpty())
                record[F::HomePhone] = otherPhones.takeFirst();
            if (record[F::Nickname].isEmpty())
                record[F::Nickname] = formattedName;
            record.giveNicknameFromName();
            return record;
        }
    };

    static bool isMapped(QByteArrayView name)
    {
        for (const char *mapped : {"N", "FN", "NICKNAME", "TEL", "EMAIL", "ADR", "BDAY", "X-ICQ", "IMPP", "CATEGORIES"})
            if (name == mapped)
                return true;
        return false;
    }

    static qsizetype colonOf(const QByteArray &line)
    {
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ':' && !quoted)
                return i;
        }
        return -1;
    }

    static Property parse(QByteArrayView name, QByteArrayView head, QByteArrayView value)
    {
        Property p;
        p.name = name.toByteArray();
        p.value = value;
        if (!head.contains(';'))
            return p; // no parameters
        const QList<QByteArray> parameters = splitOutsideQuotes(head.toByteArray(), ';');
        for (qsizetype i = 1; i < parameters.size(); ++i) {
            const QByteArrayView parameter = QByteArrayView(parameters[i]).trimmed();
            const qsizetype equals = parameter.indexOf('=');
            const QByteArrayView key = equals < 0 ? QByteArrayView("TYPE") : parameter.first(equals).trimmed();
            QByteArrayView text = equals < 0 ? parameter : parameter.sliced(equals + 1).trimmed();
            if (text.startsWith('"') && text.endsWith('"') && text.size() >= 2)
                text = text.sliced(1, text.size() - 2);
            const auto is = [](QByteArrayView a, const char *b) {
                return QtPrivate::compareStrings(a, QByteArrayView(b), Qt::CaseInsensitive) == 0;
            };
            if (equals < 0 && (is(text, "QUOTED-PRINTABLE") || is(text, "BASE64")))
                p.encoding = text.toByteArray().toUpper();
            else if (is(key, "TYPE"))
                for (const QByteArrayView type : QLatin1StringView(text).tokenize(QLatin1Char(',')))
                    p.types << QString::fromLatin1(type.trimmed()).toLower();
            else if (is(key, "ENCODING"))
                p.encoding = text.toByteArray().toUpper();
            else if (is(key, "CHARSET"))
                p.charset = text.toByteArray();
            else if (is(key, "VALUE"))
                p.valueType = text.toByteArray().toUpper();
        }
        return p;
    }

    QString decoded(const Property &p, int line) const
    {
        const QByteArray unquoted = p.encoding == "QUOTED-PRINTABLE" ? fromQuotedPrintable(p.value) : QByteArray();
        const QByteArrayView bytes = p.encoding == "QUOTED-PRINTABLE" ? QByteArrayView(unquoted) : p.value;
        if (!p.charset.isEmpty()) {
            if (std::optional<QString> text = decodeCodePage(bytes, p.charset))
                return *text;
            fail(line, QCoreApplication::translate("VCardReader", "неизвестная кодировка «%1».")
                           .arg(QString::fromLatin1(p.charset)));
        }
        if (std::optional<QString> text = decodeStrictUtf8(bytes))
            return *text;
        // Old phones write vCard 2.1 in the system's code page without saying so.
        if (m_version == "2.1")
            if (std::optional<QString> text = decodeCodePage(bytes, "windows-1251"))
                return *text;
        fail(line, QCoreApplication::translate("VCardReader", "текст не в кодировке UTF-8."));
    }

    // One property, its folded lines joined (and quoted-printable soft
    // line breaks undone).
    bool readLogicalLine(QByteArray &line, bool &cut, int &startLine)
    {
        if (!m_havePending) {
            if (!readRawLine(m_pending, m_pendingCut))
                return false;
            m_pendingLine = lineNumber();
        }
        // The lines' buffers change hands rather than being copied: one
        // allocation a line less.
        line.swap(m_pending);
        cut = m_pendingCut;
        startLine = m_pendingLine;
        m_havePending = false;
        QByteArray &next = m_next;
        bool nextCut = false;
        while (readRawLine(next, nextCut)) {
            const bool folded = !next.isEmpty() && (next[0] == ' ' || next[0] == '\t');
            const bool softBreak = !folded && line.endsWith('=') && isQuotedPrintable(line);
            if (!folded && !softBreak) {
                m_pending.swap(next);
                m_pendingCut = nextCut;
                m_havePending = true;
                m_pendingLine = lineNumber();
                return true;
            }
            if (softBreak)
                line.chop(1);
            const QByteArrayView more = folded ? QByteArrayView(next).sliced(1) : QByteArrayView(next);
            if (cut || nextCut || line.size() + more.size() > MaxValue)
                cut = true;
            else
                line += more;
        }
        return true;
    }

    static bool isQuotedPrintable(const QByteArray &line)
    {
        const qsizetype colon = colonOf(line);
        return colon >= 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
    }

    QByteArray m_pending;
    QByteArray m_next;
    bool m_pendingCut = false;
    bool m_havePending = false;
    int m_pendingLine = 0;
    QByteArray m_version = "2.1";
};

} // namespace

std::unique_ptr<ContactReader> makeVCardReader(QIODevice *device, const QString &fileName)
{
    return std::make_unique<VCardReader>(device, fileName);
}
