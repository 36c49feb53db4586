/*
 * Turns the lines of a read card into vCard 3.0 content lines in one byte buffer, and reads such a
 * buffer back by line, by column and by kind. The keep functions append to the caller's buffer and
 * end what they add with CR LF; forEachKeptLine splits at those breaks again, and the comparison,
 * the taking in of user text and the tally run on it. A line break inside a value therefore has to
 * be escaped before it gets in. Lines whose value a field shows carry a mark after the name, which
 * the tally passes over.
 */
#include "keptlines.h"

#include <QCoreApplication>
#include <algorithm>

// Decides first whether anything has to change; if not, the raw line goes in byte for byte.
// Otherwise the line is rebuilt from its group, name, parameters and value. `line` must be the
// split of `rawLine`, since either of them may be what is written.
void keepCardLine(QByteArray &kept, QByteArrayView rawLine, const VCardLine &line, const QString *decodedValue,
                  CardVersion version)
{
    const VCardParameterList parameters = vCardParameters(line.parameterText());
    const bool text21 = version == CardVersion::V21 && holdsVCardText(line);
    // vCard 4.0's PREF=1 is 3.0's TYPE=pref; its phone as a tel: address
    // is 3.0's number.
    const bool phone40 = version == CardVersion::V40 && line.is("TEL");
    bool rewrite = decodedValue != nullptr || text21;
    // Phones cut a base64 value's padding, which readers of 3.0 require.
    bool base64 = false;
    for (const VCardParameter &parameter : parameters)
        base64 =
            base64
            || (parameter.is("ENCODING") && !parameter.values.isEmpty()
                && (sameVCardWord(parameter.values.front(), "B") || sameVCardWord(parameter.values.front(), "BASE64")));
    // Base64 text has a length that is a multiple of four: 6 characters leave a remainder of 2 and
    // get two '=', 7 leave 3 and get one. A remainder of 1 is no base64 length, so nothing is
    // added.
    const qsizetype padding = base64 && line.value().size() % 4 > 1 ? 4 - line.value().size() % 4 : 0;
    rewrite = rewrite || padding > 0;
    for (const VCardParameter &parameter : parameters)
        rewrite = rewrite || parameter.bare || parameter.is("CHARSET") || parameter.is("ENCODING")
                  || (version == CardVersion::V40 && parameter.is("PREF")) || (phone40 && parameter.is("VALUE"));
    if (!rewrite) {
        kept += rawLine;
        kept += "\r\n";
        return;
    }
    if (!line.group().isEmpty()) {
        kept += line.group();
        kept += '.';
    }
    kept += line.name();
    for (const VCardParameter &parameter : parameters) {
        if (parameter.is("CHARSET"))
            continue; // the value is UTF-8 now
        // Only the label is dealt with in this branch: a caller with a quoted-printable line has
        // to pass its decoded value too.
        if (parameter.is("ENCODING")) {
            // Quoted-printable is undone here; base64 stays, as vCard 3.0's b.
            const QByteArrayView encoding = parameter.values.isEmpty() ? QByteArrayView() : parameter.values.front();
            if (sameVCardWord(encoding, "BASE64") || sameVCardWord(encoding, "B"))
                kept += ";ENCODING=b";
            continue;
        }
        if (version == CardVersion::V40 && parameter.is("PREF")) {
            appendVCardParameter(kept, "TYPE", {"pref"});
            continue;
        }
        if (phone40 && parameter.is("VALUE"))
            continue;
        appendVCardParameter(kept, parameter.name, parameter.values);
    }
    kept += ':';
    // The line "TEL;VALUE=uri;PREF=1:tel:+123" stands in `kept` as "TEL;TYPE=pref:" by now, and
    // this makes it "TEL;TYPE=pref:+123".
    if (phone40 && line.value().size() >= 4 && sameVCardWord(line.value().first(4), "tel:"))
        kept += line.value().sliced(4);
    else if (text21)
        appendVCard21Value(kept, line.name(),
                           decodedValue ? QStringView(*decodedValue) : QStringView(QString::fromUtf8(line.value())));
    else if (decodedValue)
        appendVCardLineBreaks(kept, decodedValue->toUtf8());
    else
        kept += line.value();
    kept.append(padding, '=');
    kept += "\r\n";
}

namespace {
const char ShownMark[] = ";X-NOMIRAD-SHOWN=1";
}

void keepShownLine(QByteArray &kept, QByteArrayView rawLine, const VCardLine &line, const QString *decodedValue,
                   CardVersion version)
{
    // Built apart, because the mark's place is counted from the start of this line and not of
    // `kept`: for "item1.ADR" it is 5 + 1 + 3 = 9.
    QByteArray own;
    keepCardLine(own, rawLine, line, decodedValue, version);
    kept += withShownMark(own, (line.group().isEmpty() ? 0 : line.group().size() + 1) + line.name().size());
}

QByteArray withShownMark(QByteArrayView line, qsizetype nameEnd)
{
    QByteArray marked;
    marked.reserve(line.size() + qsizetype(sizeof ShownMark));
    marked += line.first(nameEnd);
    marked += ShownMark;
    marked += line.sliced(nameEnd);
    return marked;
}

bool isShownLine(const VCardLine &line)
{
    // The parameter text begins after the first semicolon, so the mark is looked for without its
    // own leading one.
    return line.parameterText().contains(QByteArrayView(ShownMark).sliced(1));
}

QByteArray withoutShownMark(QByteArrayView line)
{
    QByteArray out = line.toByteArray();
    // sizeof counts the closing zero byte of the literal as well, hence the 1 taken off.
    if (const qsizetype at = out.indexOf(ShownMark); at >= 0)
        out.remove(at, qsizetype(sizeof ShownMark) - 1);
    return out;
}

void keepProperty(QByteArray &kept, QByteArrayView nameAndParameters, QStringView value)
{
    // Name and parameters go out verbatim: they must already be in vCard form, as only the value
    // is escaped.
    kept += nameAndParameters;
    kept += ':';
    appendVCardText(kept, value);
    kept += "\r\n";
}

void keepShownProperty(QByteArray &kept, QByteArrayView name, QByteArrayView parameters, QStringView value)
{
    kept += name;
    kept += ShownMark;
    kept += parameters;
    kept += ':';
    appendVCardText(kept, value);
    kept += "\r\n";
}

void keepShownAddress(QByteArray &kept, QByteArrayView parameters, QStringView address)
{
    kept += "ADR";
    kept += ShownMark;
    kept += parameters;
    // The street is the third of ADR's seven components, so two semicolons go before it and four
    // after: "Main St, 5" becomes ":;;Main St\, 5;;;;". addressFieldText skips the empty ones and
    // gives the same text back.
    kept += ":;;";
    appendVCardText(kept, address);
    kept += ";;;;\r\n";
}

void keepColumn(QByteArray &kept, QStringView column, QStringView value)
{
    kept += "X-NOMIRAD-COLUMN:";
    appendVCardText(kept, column);
    kept += ';';
    appendVCardText(kept, value);
    kept += "\r\n";
}

std::optional<KeptColumn> keptColumnOf(const VCardLine &line)
{
    if (!sameVCardWord(line.name(), "X-NOMIRAD-COLUMN"))
        return std::nullopt;
    // A named string, because the views in `parts` point into it.
    const QString value = QString::fromUtf8(line.value());
    const auto parts = vCardComponents(value);
    if (parts.size() < 2)
        return std::nullopt;
    // The value is everything after the first unescaped semicolon, not just parts[1]: "a\;b;c;d"
    // gives the column "a;b" and the value "c;d".
    return KeptColumn{vCardText(parts[0]), vCardText(value.sliced(parts[0].size() + 1))};
}

// The views handed to `visit` point into `kept`, so the visitor must not change that buffer and
// may store them only while it lives. Blank lines are passed over, and a last line without a break
// still counts.
void forEachKeptLine(QByteArrayView kept, const std::function<void(QByteArrayView)> &visit)
{
    qsizetype start = 0;
    while (start < kept.size()) {
        qsizetype end = kept.indexOf('\n', start);
        if (end < 0)
            end = kept.size();
        QByteArrayView line = kept.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            visit(line);
        start = end + 1;
    }
}

bool sameKeptLines(QByteArrayView a, QByteArrayView b)
{
    // Reordering lines that each end in CR LF keeps the total size, so a difference settles it
    // without sorting.
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    QList<QByteArrayView> left, right;
    forEachKeptLine(a, [&left](QByteArrayView line) { left << line; });
    forEachKeptLine(b, [&right](QByteArrayView line) { right << line; });
    // Sorting keeps duplicates: a line held twice on one side has to be there twice on the other.
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    return left == right;
}

QByteArray keptLinesFrom(QStringView text)
{
    QByteArray kept;
    const QByteArray bytes = text.toUtf8();
    QByteArray unified = bytes;
    // forEachKeptLine breaks only at LF, so text with lone CRs would otherwise pass as one long
    // line.
    unified.replace("\r\n", "\n").replace('\r', '\n');
    forEachKeptLine(unified, [&kept](QByteArrayView line) {
        // BEGIN, END and VERSION frame a card; kept as properties, they would break up the card
        // they are written into.
        if (const std::optional<VCardLine> property = VCardLine::split(line);
            property && !property->name().isEmpty() && !property->is("BEGIN") && !property->is("END")
            && !property->is("VERSION")) {
            kept += line;
            kept += "\r\n";
        }
    });
    return kept;
}

// To be called once for each contact: a call raises m_contacts by one at most, and only if it met
// a line that counts. A return inside the visitor just goes on to the next line.
void KeptTally::count(QByteArrayView kept)
{
    bool any = false;
    forEachKeptLine(kept, [this, &any](QByteArrayView line) {
        // Only the name is wanted: the line is not split whole (a photo's
        // line is long), unless it may carry the shown mark.
        qsizetype nameEnd = 0;
        qsizetype nameStart = 0;
        while (nameEnd < line.size() && line[nameEnd] != ':' && line[nameEnd] != ';') {
            // The group is left out of the name: in "item1.TEL;TYPE=home:" nameStart becomes 6 and
            // nameEnd 9, which leaves "TEL".
            if (line[nameEnd] == '.')
                nameStart = nameEnd + 1;
            ++nameEnd;
        }
        if (nameEnd == line.size() || nameEnd == nameStart)
            return;
        if (line.sliced(nameEnd).startsWith(ShownMark))
            return;
        // The mark can also stand behind another parameter. A search of the head is cheap, and
        // only a line with a hit is split whole.
        const qsizetype headEnd = line.indexOf(':', nameEnd);
        if (line.first(headEnd < 0 ? line.size() : headEnd).contains(QByteArrayView(ShownMark).sliced(1))) {
            const std::optional<VCardLine> property = VCardLine::split(line);
            if (!property || isShownLine(*property))
                return;
        }
        any = true;
        const QByteArray name = line.sliced(nameStart, nameEnd - nameStart).toByteArray().toUpper();
        for (auto &[known, times] : m_byName)
            if (known == name) {
                ++times;
                return;
            }
        m_byName.append({name, 1});
    });
    m_contacts += any;
}

QString KeptTally::inWords() const
{
    struct Kind {
        const char *name;
        const char *words;
    };
    static const Kind kinds[] = {
        {"TEL", QT_TRANSLATE_NOOP("KeptLines", "телефоны")},
        {"EMAIL", QT_TRANSLATE_NOOP("KeptLines", "адреса почты")},
        {"ORG", QT_TRANSLATE_NOOP("KeptLines", "организации")},
        {"TITLE", QT_TRANSLATE_NOOP("KeptLines", "должности")},
        {"URL", QT_TRANSLATE_NOOP("KeptLines", "веб-страницы")},
        {"NOTE", QT_TRANSLATE_NOOP("KeptLines", "заметки")},
        {"ADR", QT_TRANSLATE_NOOP("KeptLines", "адреса")},
        {"PHOTO", QT_TRANSLATE_NOOP("KeptLines", "фотографии")},
        {"X-NOMIRAD-COLUMN", QT_TRANSLATE_NOOP("KeptLines", "столбцы без поля")},
    };
    QStringList parts;
    int others = 0;
    for (const auto &[name, times] : m_byName) {
        const Kind *kind = nullptr;
        for (const Kind &k : kinds)
            if (name == k.name)
                kind = &k;
        if (kind)
            parts << QStringLiteral("%1 — %2").arg(QCoreApplication::translate("KeptLines", kind->words)).arg(times);
        else
            others += times;
    }
    // Names outside the table above are summed into one number, put after the known kinds.
    if (others > 0)
        parts << QCoreApplication::translate("KeptLines", "другие свойства — %1").arg(others);
    // The joined list goes in last, so that no later arg() looks for placeholders in its text.
    return QCoreApplication::translate("KeptLines", "у контактов: %1 (%2)")
        .arg(m_contacts)
        .arg(parts.join(QStringLiteral(", ")));
}
