/*
 * Converts between vCards and contact records, and merges a contact into a card fetched from the
 * server. The merge works on the card's raw lines: it cuts the card into lines, swaps, drops or
 * inserts the lines of differing fields, and joins the raw bytes again, so untouched lines come
 * out byte for byte. Replacement lines are not built here but picked from a card that vCardOf
 * writes for our contact.
 */
#include "cardmerge.h"
#include "base/apperror.h"
#include "exchange/contactreader.h"
#include "exchange/vcardfields.h"
#include "exchange/vcardline.h"
#include "exchange/vcardwriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <algorithm>

namespace {

// One property of a card as written (folds and all), and its slot.
struct Line {
    QByteArray raw;  // with its line break
    QByteArray name; // upper case, without its group
    CardSlot slot = CardSlot::None;
};

QList<Line> linesOf(const QByteArray &card)
{
    QList<Line> lines;
    for (const VCardRawLine &raw : vCardLinesOf(card)) {
        Line line{raw.written, {}, CardSlot::None};
        // A line that does not split still gets an entry, with an empty name, so that joining the
        // raw parts gives it back.
        if (const std::optional<VCardLine> property = VCardLine::split(raw.unfolded)) {
            line.name = property->name().toByteArray().toUpper();
            line.slot = slotOf(*property, property->parameters());
        }
        lines << line;
    }
    return lines;
}

qsizetype firstHolding(const QList<Line> &lines, ContactField field)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (slotHolds(lines[i].slot, field))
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
    for (const VCardRawLine &raw : vCardLinesOf(card))
        if (const std::optional<VCardLine> line = VCardLine::split(raw.unfolded); line && line->is("UID"))
            return vCardText(QString::fromUtf8(line->value()).trimmed());
    return {};
}

QByteArray newCard(const ContactRecord &contact, const QString &uid)
{
    return vCardOf(contact, uid);
}

QByteArray mergedCard(const QByteArray &fetched, const ContactRecord &ours, const FieldsKept &kept)
{
    using F = ContactField;
    const ContactRecord theirs = recordOfCard(fetched);
    QList<Line> lines = linesOf(fetched);
    const QList<Line> mine = linesOf(vCardOf(ours));
    const auto replace = [&](ContactField field) {
        // Only the first line holding the field is looked up, so a second one of the same kind
        // keeps its place and value.
        const qsizetype at = firstHolding(lines, field);
        const qsizetype own = firstHolding(mine, field);
        if (at >= 0 && own >= 0) {
            lines[at] = mine[own];
        } else if (at >= 0) {
            // Our own card has no line for this field, so the fetched line goes.
            lines.removeAt(at);
        } else if (own >= 0) {
            // Walks back to the last END and inserts in front of it: with BEGIN, VERSION, N and
            // END the loop stops at end = 4 and the line goes in at index 3. Without an END the
            // line is appended.
            qsizetype end = lines.size();
            while (end > 0 && lines[end - 1].name != "END")
                --end;
            lines.insert(end > 0 ? end - 1 : lines.size(), mine[own]);
        }
    };
    bool nameChanged = false;
    for (int i = 0; i < ContactFieldCount; ++i) {
        const F field = F(i);
        // The comparison is with what the fetched card reads as, so a line with an equal value
        // keeps the other program's parameters and folding.
        if (!kept[i] || ours[field] == theirs[field])
            continue;
        // The three name fields share the N line, so they cannot be replaced one at a time; they
        // are only noted here and written together below.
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
            // A name line is replaced where the card has it and is not added where it is missing.
            if (at != lines.end())
                *at = *own;
        }
    }
    QByteArray card;
    for (const Line &line : lines)
        card += line.raw;
    return card;
}
