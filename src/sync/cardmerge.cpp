#include "cardmerge.h"
#include "base/apperror.h"
#include "exchange/contactreader.h"
#include "exchange/contactwriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <algorithm>

namespace {

// One property of a card, as written (folds and all), and what it is.
struct Line {
    QByteArray raw;          // with its line break
    QByteArray name;         // upper case, without its group
    QList<QByteArray> types; // lower case
    QByteArray value;
};

Line parsed(const QByteArray &raw)
{
    Line line{raw, {}, {}, {}};
    QByteArray logical = raw;
    logical.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
    while (logical.endsWith('\n') || logical.endsWith('\r'))
        logical.chop(1);
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < logical.size() && colon < 0; ++i) {
        if (logical[i] == '"')
            quoted = !quoted;
        else if (logical[i] == ':' && !quoted)
            colon = i;
    }
    if (colon < 0)
        return line;
    const QList<QByteArray> head = logical.left(colon).split(';');
    QByteArray name = head.first().trimmed().toUpper();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    line.name = name;
    for (qsizetype i = 1; i < head.size(); ++i) {
        QByteArray parameter = head[i].trimmed().toLower();
        if (parameter.startsWith("type="))
            parameter = parameter.mid(5);
        else if (parameter.contains('='))
            continue;
        for (QByteArray type : parameter.split(','))
            line.types << type.replace('"', "").trimmed();
    }
    line.value = logical.mid(colon + 1);
    return line;
}

// A card's properties in their order.
QList<Line> linesOf(const QByteArray &card)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < card.size()) {
        qsizetype end = start;
        // A line goes on while the next one starts with a space or a tab.
        for (;;) {
            const qsizetype lf = card.indexOf('\n', end);
            if (lf < 0) {
                end = card.size();
                break;
            }
            end = lf + 1;
            if (end >= card.size() || (card[end] != ' ' && card[end] != '\t'))
                break;
        }
        const QByteArray raw = card.mid(start, end - start);
        if (!raw.trimmed().isEmpty())
            lines << parsed(raw.endsWith('\n') ? raw : raw + "\r\n");
        start = end;
    }
    return lines;
}

// The property a field is kept in, as the card reader picks it.
bool holds(ContactField field, const Line &line)
{
    using F = ContactField;
    switch (field) {
    case F::Nickname:
        return line.name == "NICKNAME";
    case F::Family:
    case F::Name:
    case F::Lastname:
        return line.name == "N";
    case F::Mobile:
        return line.name == "TEL" && line.types.contains("cell");
    case F::HomePhone:
        return line.name == "TEL" && line.types.contains("home") && !line.types.contains("fax")
               && !line.types.contains("cell");
    case F::Mail:
        return line.name == "EMAIL";
    case F::Address:
        return line.name == "ADR";
    case F::Birthday:
        return line.name == "BDAY";
    case F::Icq:
        return line.name == "X-ICQ" || (line.name == "IMPP" && line.value.toLower().startsWith("icq:"));
    case F::Group:
        return line.name == "CATEGORIES";
    }
    return false;
}

qsizetype firstHolding(const QList<Line> &lines, ContactField field, const QByteArray &alsoName = {})
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (holds(field, lines[i]) || (!alsoName.isEmpty() && lines[i].name == alsoName))
            return i;
    return -1;
}

} // namespace

ContactRecord recordOfCard(const QByteArray &card)
{
    QByteArray bytes = card;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<ContactReader> reader =
        makeVCardReader(&buffer, QCoreApplication::translate("CardDav", "карточка с сервера"));
    ContactRecord record;
    if (!reader->next(record))
        throw AppError(QCoreApplication::translate("CardDav", "Карточка с сервера пуста."));
    return record;
}

QString uidOfCard(const QByteArray &card)
{
    for (const Line &line : linesOf(card))
        if (line.name == "UID")
            return QString::fromUtf8(line.value).trimmed();
    return {};
}

QByteArray newCard(const ContactRecord &contact, const QString &uid)
{
    QByteArray card = vCardOf(contact);
    const qsizetype afterVersion = card.indexOf("VERSION:3.0\r\n") + 13;
    card.insert(afterVersion, "UID:" + uid.toUtf8() + "\r\n");
    return card;
}

QByteArray mergedCard(const QByteArray &fetched, const ContactRecord &ours, const FieldsKept &kept)
{
    using F = ContactField;
    const ContactRecord theirs = recordOfCard(fetched);
    QList<Line> lines = linesOf(fetched);
    const QList<Line> mine = linesOf(vCardOf(ours));
    const auto replace = [&](ContactField field, const QByteArray &alsoName = {}) {
        const qsizetype at = firstHolding(lines, field, alsoName);
        const qsizetype own = firstHolding(mine, field, alsoName);
        if (at >= 0 && own >= 0) {
            lines[at] = mine[own];
        } else if (at >= 0) {
            lines.removeAt(at);
        } else if (own >= 0) {
            qsizetype end = lines.size();
            while (end > 0 && lines[end - 1].name != "END")
                --end;
            lines.insert(end > 0 ? end - 1 : lines.size(), mine[own]);
        }
    };
    bool nameChanged = false;
    for (int i = 0; i < ContactFieldCount; ++i) {
        const F field = F(i);
        if (!kept[i] || ours[field] == theirs[field])
            continue;
        if (field == F::Family || field == F::Name || field == F::Lastname)
            nameChanged = true;
        else
            replace(field);
    }
    if (nameChanged) {
        // N is rewritten whole from the table's fields; a part the table
        // lacks keeps the card's.
        ContactRecord names = ours;
        for (F field : {F::Family, F::Name, F::Lastname})
            if (!kept[int(field)])
                names[field] = theirs[field];
        const QList<Line> ownNames = linesOf(vCardOf(names));
        for (const QByteArray &property : {QByteArray("N"), QByteArray("FN")}) {
            const auto isIt = [&](const Line &line) { return line.name == property; };
            const auto at = std::find_if(lines.begin(), lines.end(), isIt);
            const auto own = std::find_if(ownNames.begin(), ownNames.end(), isIt);
            if (at != lines.end())
                *at = *own;
        }
    }
    QByteArray card;
    for (const Line &line : lines)
        card += line.raw;
    return card;
}
