#include "vcardline.h"

namespace {

// The first separator outside double quotes, or -1.
qsizetype indexOutsideQuotes(QByteArrayView text, char separator, qsizetype from = 0)
{
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted)
            return i;
    }
    return -1;
}

bool sameIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && QtPrivate::compareStrings(a, b, Qt::CaseInsensitive) == 0;
}

QByteArrayView unquoted(QByteArrayView text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return text.sliced(1, text.size() - 2);
    return text;
}

void takeParameter(VCardParameters &p, QByteArrayView parameter)
{
    const qsizetype equals = parameter.indexOf('=');
    // vCard 2.1 writes types and encodings bare: "TEL;CELL;HOME".
    const QByteArrayView key = equals < 0 ? QByteArrayView("TYPE") : parameter.first(equals).trimmed();
    const QByteArrayView text = unquoted(equals < 0 ? parameter : parameter.sliced(equals + 1));
    if (equals < 0 && (sameIgnoringCase(text, "QUOTED-PRINTABLE") || sameIgnoringCase(text, "BASE64")))
        p.encoding = text.toByteArray().toUpper();
    else if (sameIgnoringCase(key, "TYPE"))
        for (const QByteArrayView type : QLatin1StringView(text).tokenize(QLatin1Char(',')))
            p.types << unquoted(type).toByteArray().toLower();
    else if (sameIgnoringCase(key, "ENCODING"))
        p.encoding = text.toByteArray().toUpper();
    else if (sameIgnoringCase(key, "CHARSET"))
        p.charset = text.toByteArray();
    else if (sameIgnoringCase(key, "VALUE"))
        p.valueType = text.toByteArray().toUpper();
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

bool isQuotedPrintable(QByteArrayView line)
{
    const qsizetype colon = indexOutsideQuotes(line, ':');
    return colon >= 0 && line.first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

} // namespace

std::optional<VCardLine> VCardLine::split(QByteArrayView line)
{
    const qsizetype colon = indexOutsideQuotes(line, ':');
    if (colon < 0)
        return std::nullopt;
    VCardLine out;
    const QByteArrayView head = line.first(colon);
    const qsizetype semicolon = head.indexOf(';');
    QByteArrayView name = head.first(semicolon < 0 ? head.size() : semicolon).trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
        out.m_group = name.first(dot);
        name = name.sliced(dot + 1);
    }
    out.m_name = name;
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

QList<QByteArrayView> vCardParameterList(QByteArrayView text)
{
    QList<QByteArrayView> list;
    qsizetype start = 0;
    while (start <= text.size() && !text.isEmpty()) {
        qsizetype end = indexOutsideQuotes(text, ';', start);
        if (end < 0)
            end = text.size();
        if (const QByteArrayView parameter = text.sliced(start, end - start).trimmed(); !parameter.isEmpty())
            list << parameter;
        start = end + 1;
    }
    return list;
}

VCardParameters VCardLine::parameters() const
{
    VCardParameters p;
    for (const QByteArrayView parameter : vCardParameterList(m_parameters))
        takeParameter(p, parameter);
    return p;
}

QByteArray VCardLine::unencodedValue(const VCardParameters &parameters) const
{
    return parameters.encoding == "QUOTED-PRINTABLE" ? fromQuotedPrintable(m_value) : m_value.toByteArray();
}

bool continuesVCardLine(const QByteArray &line, QByteArrayView next)
{
    if (!next.isEmpty() && (next[0] == ' ' || next[0] == '\t'))
        return true;
    return line.endsWith('=') && isQuotedPrintable(line);
}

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
        QByteArray written = card.mid(start, end - start);
        if (!written.endsWith('\n'))
            written += "\r\n";
        if (!unfolded.trimmed().isEmpty())
            lines.append({written, unfolded});
        start = end;
    }
    return lines;
}

QString vCardText(QStringView value)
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
QString vCardText(const QString &value)
{
    return value.contains(QLatin1Char('\\')) ? vCardText(QStringView(value)) : value;
}

QVarLengthArray<QStringView, 8> vCardComponents(QStringView value)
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
