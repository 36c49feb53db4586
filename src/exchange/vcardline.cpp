/*
 * Reads and writes vCard text at the level of single lines. vCardLinesOf joins folded lines,
 * VCardLine::split cuts one into group, name, parameters and value, and the parameter functions
 * take the middle part further; much of this works on views, so the bytes of the line must outlive
 * what was split from them. In the other direction, the append functions escape text, line breaks
 * and parameters into a growing buffer. Values stay escaped until vCardText is called on them, and
 * have to be cut into components before that.
 */
#include "vcardline.h"

#include <array>

namespace {

// The first separator outside double quotes, or -1.
qsizetype indexOutsideQuotes(QByteArrayView text, char separator, qsizetype from = 0)
{
    // The search starts as if outside quotes, so `from` must not lie within a quoted part. A quote
    // that is never closed hides every separator after it.
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted)
            return i;
    }
    return -1;
}

QByteArrayView unquoted(QByteArrayView text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return text.sliced(1, text.size() - 2);
    return text;
}

void takeParameter(VCardParameters &p, const VCardParameter &parameter)
{
    const QByteArrayView first = parameter.values.isEmpty() ? QByteArrayView() : parameter.values.front();
    // Repeated TYPE parameters add up, while for the others the last one wins. Types are lowered
    // and the encoding raised here, so that later comparisons can use one spelling.
    if (parameter.is("TYPE")) // vCard 4.0 quotes a list: TYPE="home,voice"
        for (const QByteArrayView value : parameter.values)
            for (const QByteArrayView type : QLatin1StringView(value).tokenize(QLatin1Char(',')))
                p.types << type.trimmed().toByteArray().toLower();
    else if (parameter.is("ENCODING"))
        p.encoding = first.toByteArray().toUpper();
    else if (parameter.is("CHARSET"))
        p.charset = first.toByteArray();
    else if (parameter.is("VALUE"))
        p.valueType = first.toByteArray().toUpper();
}

bool isTransferEncoding(QByteArrayView text)
{
    for (const char *encoding : {"QUOTED-PRINTABLE", "BASE64", "8BIT", "7BIT"})
        if (sameVCardWord(text, encoding))
            return true;
    return false;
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
        // "=41" becomes 4 * 16 + 1 = 65, the letter A. An '=' without two hex digits after it is
        // copied as it stands, so damaged text loses nothing.
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isQuotedPrintable(QByteArrayView line)
{
    // Only the part before the value is searched, so a value that mentions the encoding does not
    // count.
    const qsizetype colon = indexOutsideQuotes(line, ':');
    return colon >= 0 && line.first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

} // namespace

bool sameVCardWord(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives nothing when no colon stands outside quotes. A colon inside a quoted parameter does not
// end the head: in TEL;X="a:b":123 the value is 123.
std::optional<VCardLine> VCardLine::split(QByteArrayView line)
{
    const qsizetype colon = indexOutsideQuotes(line, ':');
    if (colon < 0)
        return std::nullopt;
    VCardLine out;
    const QByteArrayView head = line.first(colon);
    const qsizetype semicolon = head.indexOf(';');
    QByteArrayView name = head.first(semicolon < 0 ? head.size() : semicolon).trimmed();
    // "item1.TEL" gives the group "item1" and the name "TEL". The last dot counts, so a group may
    // hold dots itself.
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
        out.m_group = name.first(dot);
        name = name.sliced(dot + 1);
    }
    out.m_name = name;
    // The upper-cased copy has a fixed size. A longer name is left out of it, with m_upperLength
    // at its initial value, but is still whole in m_name.
    if (name.size() <= qsizetype(sizeof out.m_upper)) {
        for (qsizetype i = 0; i < name.size(); ++i)
            out.m_upper[i] = (name[i] >= 'a' && name[i] <= 'z') ? char(name[i] - 'a' + 'A') : name[i];
        out.m_upperLength = name.size();
    }
    if (semicolon >= 0)
        out.m_parameters = head.sliced(semicolon + 1);
    out.m_value = line.sliced(colon + 1);
    return out;
}

bool VCardParameter::is(QByteArrayView other) const
{
    return sameVCardWord(name, other);
}

VCardParameterList vCardParameters(QByteArrayView parameterText)
{
    VCardParameterList parameters;
    // Split at the semicolons outside double quotes, each trimmed; empty
    // ones left out.
    for (qsizetype start = 0; start < parameterText.size();) {
        qsizetype end = indexOutsideQuotes(parameterText, ';', start);
        if (end < 0)
            end = parameterText.size();
        const QByteArrayView written = parameterText.sliced(start, end - start).trimmed();
        start = end + 1;
        if (written.isEmpty())
            continue;
        VCardParameter parameter;
        const qsizetype equals = indexOutsideQuotes(written, '=');
        QByteArrayView values = written;
        if (equals < 0) {
            // vCard 2.1 writes types and encodings bare: "TEL;CELL;HOME".
            parameter.bare = true;
            // A bare word serves as its own value: "CELL" becomes TYPE with the value CELL, and
            // "BASE64" becomes ENCODING with the value BASE64.
            parameter.name = isTransferEncoding(written) ? QByteArrayView("ENCODING") : QByteArrayView("TYPE");
        } else {
            parameter.name = written.first(equals).trimmed();
            values = written.sliced(equals + 1);
        }
        // Commas inside quotes do not split, so TYPE="home,voice",pref has two values,
        // "home,voice" and "pref". Empty values are left out, so a parameter may end up with none,
        // and its readers have to check before taking the first.
        for (qsizetype from = 0; from <= values.size();) {
            qsizetype to = indexOutsideQuotes(values, ',', from);
            if (to < 0)
                to = values.size();
            if (const QByteArrayView value = unquoted(values.sliced(from, to - from)); !value.isEmpty())
                parameter.values.append(value);
            from = to + 1;
        }
        parameters.append(std::move(parameter));
    }
    return parameters;
}

void appendVCardParameter(QByteArray &out, QByteArrayView name, const VCardParameterValues &values)
{
    out += ';';
    out += name;
    out += '=';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        QByteArray value = values[i].toByteArray();
        // A double quote would end a quoted value early, so it goes out as a single one.
        value.replace('"', '\'');
        // vCardParameters has taken the quotes off; without them again, a separator in the value
        // would be read as the line's own.
        const bool quote = value.contains(':') || value.contains(';') || value.contains(',');
        if (quote)
            out += '"';
        out += value;
        if (quote)
            out += '"';
    }
}

VCardParameters VCardLine::parameters() const
{
    // A file writes the same few parameter texts on line after line
    // ("CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE", "TYPE=CELL"): each is
    // read once per thread and its reading shared (the lists are
    // implicitly shared, so a copy costs no allocation).
    struct Read {
        QByteArray text;
        VCardParameters parameters;
    };
    constexpr int Remembered = 16;
    thread_local std::array<Read, Remembered> read;
    thread_local int next = 0;
    // Slots not yet filled hold an empty text. As an empty one returns here, the search below
    // cannot match such a slot.
    if (m_parameters.isEmpty())
        return {};
    for (const Read &known : read)
        if (known.text.size() == m_parameters.size() && known.text == m_parameters)
            return known.parameters;
    VCardParameters p;
    for (const VCardParameter &parameter : vCardParameters(m_parameters))
        takeParameter(p, parameter);
    // Longer texts are read anew each time, so that the slots do not hold on to big ones.
    if (m_parameters.size() <= 200) {
        // The slots are filled in a ring: after slot 15 the next is 0, and the oldest reading is
        // replaced.
        read[size_t(next)] = {m_parameters.toByteArray(), p};
        next = (next + 1) % Remembered;
    }
    return p;
}

QByteArray VCardLine::unencodedValue(const VCardParameters &parameters) const
{
    // Base64 stays encoded and the charset is not applied: what comes back are still octets in the
    // charset of the card.
    return parameters.encoding == "QUOTED-PRINTABLE" ? fromQuotedPrintable(m_value) : m_value.toByteArray();
}

bool continuesVCardLine(const QByteArray &line, QByteArrayView next)
{
    if (!next.isEmpty() && (next[0] == ' ' || next[0] == '\t'))
        return true;
    // Base64 may end in '=' as padding, so the sign alone does not make a soft break; the line
    // must also be quoted-printable. The cheap test of the last character goes first.
    return line.endsWith('=') && isQuotedPrintable(line);
}

// To be called only after continuesVCardLine has said yes: the second branch cuts off the last
// octet, taking it for the '=' of a soft break.
void joinVCardLine(QByteArray &line, QByteArrayView next)
{
    if (!next.isEmpty() && (next[0] == ' ' || next[0] == '\t')) {
        line += next.sliced(1);
    } else { // a soft line break
        line.chop(1);
        line += next;
    }
}

QList<VCardRawLine> vCardLinesOf(const QByteArray &card)
{
    QList<VCardRawLine> lines;
    qsizetype start = 0;
    // Returns the line without its LF or CR LF, and sets `end` to where the next one starts. That
    // is past `from` as long as `from` lies within the card, so the loops below move on.
    const auto physicalLine = [&card](qsizetype from, qsizetype &end) {
        const qsizetype lf = card.indexOf('\n', from);
        end = lf < 0 ? card.size() : lf + 1;
        QByteArrayView text = QByteArrayView(card).sliced(from, (lf < 0 ? card.size() : lf) - from);
        return text.endsWith('\r') ? text.chopped(1) : text;
    };
    while (start < card.size()) {
        qsizetype end = start;
        QByteArray unfolded = physicalLine(start, end).toByteArray();
        while (end < card.size()) {
            qsizetype after = end;
            const QByteArrayView next = physicalLine(end, after);
            if (!continuesVCardLine(unfolded, next))
                break;
            joinVCardLine(unfolded, next);
            end = after;
        }
        // Each entry carries both forms: the octets as they stood, folds included, and the joined
        // line for parsing. A last line without a break gets one, so that another can follow it.
        QByteArray written = card.mid(start, end - start);
        if (!written.endsWith('\n'))
            written += "\r\n";
        if (!unfolded.trimmed().isEmpty())
            lines.append({written, unfolded});
        start = end;
    }
    return lines;
}

void appendVCardText(QByteArray &out, QStringView value)
{
    // Written by hand, straight into the output: every exported contact
    // passes through here. Escaping at most doubles a UTF-16 unit's three
    // octets.
    const qsizetype start = out.size();
    // Room for the worst case is made once, so `at` stays valid through the loop, and the rest is
    // cut off at the end. For "a,b" and a CR LF, 5 units, 30 octets are added and 6 used: a\,b\n.
    out.resize(start + value.size() * 6);
    char *at = out.data() + start;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case '\\':
            case ',':
            case ';':
                *at++ = '\\';
                *at++ = char(c);
                break;
            // CR LF is one break and gives a single \n: the LF is skipped here, and a lone CR
            // falls through to the same output.
            case '\r':
                if (i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                    ++i;
                [[fallthrough]];
            case '\n':
                *at++ = '\\';
                *at++ = 'n';
                break;
            default:
                *at++ = char(c);
            }
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            // The pair is written as one character of four octets, and the step of `i` uses up its
            // second half: D83D DE00 is U+1F600 and goes out as F0 9F 98 80.
            const char32_t code = QChar::surrogateToUcs4(c, value[++i].unicode());
            *at++ = char(0xF0 | (code >> 18));
            *at++ = char(0x80 | ((code >> 12) & 0x3F));
            *at++ = char(0x80 | ((code >> 6) & 0x3F));
            *at++ = char(0x80 | (code & 0x3F));
        } else {
            // A lone surrogate goes out as U+FFFD, as QString::toUtf8() writes it.
            const char16_t code = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            *at++ = char(0xE0 | (code >> 12));
            *at++ = char(0x80 | ((code >> 6) & 0x3F));
            *at++ = char(0x80 | (code & 0x3F));
        }
    }
    out.truncate(at - out.constData());
}

// For values that are escaped already or hold no text: only real line breaks are replaced, as they
// would end the content line. Backslashes, commas and semicolons pass unchanged, where
// appendVCardText would escape them a second time.
void appendVCardLineBreaks(QByteArray &out, QByteArrayView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n') {
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += "\\n";
        } else {
            out += value[i];
        }
    }
}

namespace {

enum class ValueShape { Text, Components, Items, Other };

// The names here that are not Other are the same ones holdsVCardText accepts. A name added to one
// list has to go into the other, or its 2.1 value is not escaped as text.
ValueShape shapeOf(QByteArrayView name)
{
    for (const char *components : {"N", "ADR", "ORG"})
        if (sameVCardWord(name, components))
            return ValueShape::Components;
    for (const char *items : {"CATEGORIES", "NICKNAME"})
        if (sameVCardWord(name, items))
            return ValueShape::Items;
    for (const char *text : {"FN", "NOTE", "TITLE", "ROLE", "LABEL", "SORT-STRING", "X-ABLABEL"})
        if (sameVCardWord(name, text))
            return ValueShape::Text;
    return ValueShape::Other;
}

// One 2.1 text part: its only escape, "\;", undone, then escaped anew.
void appendVCard21Text(QByteArray &out, QStringView part)
{
    QString plain = part.toString();
    // Without this step the backslash of "\;" would itself be escaped. Other backslashes are plain
    // text in 2.1, so "C:\dir" goes out as "C:\\dir".
    plain.replace(QLatin1String("\\;"), QLatin1String(";"));
    appendVCardText(out, plain);
}

// The parts of a 2.1 value between separators not escaped by a backslash.
template <typename Visit>
void forEachVCard21Part(QStringView value, QChar separator, Visit visit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= value.size(); ++i) {
        // The index runs one past the end, so the last part is visited by the same code; an empty
        // value gives one empty part.
        if (i < value.size() && (value[i] != separator || (i > 0 && value[i - 1] == QLatin1Char('\\'))))
            continue;
        // `start` is 0 only for the first part, as it lies behind a separator from then on.
        visit(value.sliced(start, i - start), start == 0);
        start = i + 1;
    }
}

} // namespace

bool holdsVCardText(const VCardLine &line)
{
    // Through the line's own upper-cased name: every kept line of a 2.1
    // card is asked.
    for (const char *text :
         {"N", "ADR", "ORG", "CATEGORIES", "NICKNAME", "FN", "NOTE", "TITLE", "ROLE", "LABEL", "SORT-STRING"})
        if (line.is(text))
            return true;
    return sameVCardWord(line.name(), "X-ABLABEL");
}

void appendVCard21Value(QByteArray &out, QByteArrayView name, QStringView value)
{
    switch (shapeOf(name)) {
    case ValueShape::Text:
        appendVCard21Text(out, value);
        return;
    case ValueShape::Components:
    case ValueShape::Items: {
        // Parts are escaped one by one and the separators written between them raw; escaping the
        // value whole would turn its structure into text. "Doe;John\;Jr" has the parts "Doe" and
        // "John\;Jr" and comes out the same.
        const QChar separator = shapeOf(name) == ValueShape::Items ? QLatin1Char(',') : QLatin1Char(';');
        forEachVCard21Part(value, separator, [&](QStringView part, bool first) {
            if (!first)
                out += char(separator.unicode());
            appendVCard21Text(out, part);
        });
        return;
    }
    case ValueShape::Other:
        appendVCardLineBreaks(out, value.toUtf8());
        return;
    }
}

QString vCardText(QStringView value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value.toString();
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Escapes are undone in one pass from the left, so an escaped backslash followed by n
        // stays a backslash and an n, not a line break. A lone backslash at the end is kept.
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
QString vCardText(const QString &value)
{
    return value.contains(QLatin1Char('\\')) ? vCardText(QStringView(value)) : value;
}

// Always gives at least one part, so callers may take the first without a check. The parts are
// views, still escaped, and hold only while the text behind `value` lives.
QVarLengthArray<QStringView, 8> vCardComponents(QStringView value)
{
    QVarLengthArray<QStringView, 8> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Whatever follows a backslash is stepped over, so "a\;b;c" is cut once, into "a\;b" and
        // "c".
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
