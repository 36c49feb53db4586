/*
 * Writes one contact as the bytes of a vCard. VCardLineWriter appends to a byte array its caller
 * owns and counts the octets of the line in progress, so names, separators and values share one
 * folding. vCardOf pairs the record's fields with the kept lines that still match them, writes
 * such a field as its kept line or else afresh, and copies the other kept lines last. What the
 * field steps mark as written decides which lines that last pass drops, so it has to come after
 * them.
 */
#include "vcardwriter.h"
#include "birthdays/birthdaytext.h"
#include "keptlines.h"
#include "vcardfields.h"

#include <QVarLengthArray>
#include <algorithm>
#include <functional>

void VCardLineWriter::text(QStringView value)
{
    m_scratch.resize(0); // its room kept for the next value
    appendVCardText(m_scratch, value);
    put(m_scratch);
}

void VCardLineWriter::put(QByteArrayView part)
{
    qsizetype i = 0;
    while (i < part.size()) {
        // Can be 0 when the line is exactly full; the fold then goes out first and the part starts
        // on the new line. With 70 octets used, a part of 10 puts 5 here and 5 after the fold,
        // leaving the count at 6.
        const qsizetype room = 75 - m_used;
        if (part.size() - i <= room) {
            m_card.append(part.sliced(i));
            m_used += part.size() - i;
            return;
        }
        qsizetype cut = i + room;
        // The cut is inside the part here, since more than the room is left. Octets of the form
        // 10xxxxxx continue a character, so the cut steps back to the octet that starts it.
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
    // back out while the field shows the same. The kept lines so marked
    // are found in one pass.
    struct ShownLine {
        QByteArrayView line;
        VCardLine property;
        bool written = false;
    };
    QVarLengthArray<ShownLine, 8> shownLines;
    forEachKeptLine(c.kept, [&shownLines](QByteArrayView line) {
        if (const std::optional<VCardLine> property = VCardLine::split(line); property && isShownLine(*property))
            shownLines.append({line, *property});
    });
    // Hands out the first unwritten line of that name whose value matches, and marks it, so one
    // line never serves two fields. An empty result tells the caller to write the field itself.
    const auto shown = [&shownLines](QByteArrayView name, const std::function<bool(QStringView value)> &same) {
        for (ShownLine &candidate : shownLines)
            if (!candidate.written && candidate.property.is(name)
                && same(QString::fromUtf8(candidate.property.value()))) {
                candidate.written = true;
                return withoutShownMark(candidate.line);
            }
        return QByteArray();
    };
    const QByteArray names = c.kept.isEmpty() ? QByteArray() : shown("N", [&c](QStringView value) {
        const auto parts = vCardComponents(value);
        // A component the line lacks reads as empty, so "A;B" still matches a record with an empty
        // Lastname.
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
        // Closes the five components of N, the last two empty.
        out.raw(";;");
        out.end();
    }
    // The name shown by address books: the person's name, else the nickname.
    out.begin("FN");
    // Blank parts are skipped before the space is added: "Anna", a blank and "Lee" give "Anna
    // Lee". FN goes out even if the nickname is empty too, as vCard 3.0 requires the property.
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
    // A phone or e-mail as the card had it (its group and label, pref,
    // further types) while the field shows the same number.
    const auto fieldLine = [&](F field, QByteArrayView name, QByteArrayView own) {
        // An emptied field claims no line, so its kept line stays unwritten and is dropped at the
        // end.
        if (c[field].isEmpty())
            return;
        const QByteArray asCame = c.kept.isEmpty() ? QByteArray() : shown(name, [&](QStringView value) {
            return (name == "TEL" ? phoneNumber(value) : vCardText(value)) == c[field];
        });
        if (asCame.isEmpty())
            out.line(own, c[field]);
        else
            out.whole(asCame);
    };
    // The order matters when both phones hold the same number and one TEL line was kept: Mobile
    // takes that line and HomePhone is written afresh.
    fieldLine(F::Mobile, "TEL", "TEL;TYPE=CELL");
    fieldLine(F::HomePhone, "TEL", "TEL;TYPE=HOME");
    fieldLine(F::Mail, "EMAIL", "EMAIL;TYPE=INTERNET");
    const QByteArray address =
        c.kept.isEmpty() || c[F::Address].isEmpty()
            ? QByteArray()
            : shown("ADR", [&c](QStringView value) { return addressFieldText(value) == c[F::Address]; });
    if (!address.isEmpty()) {
        out.whole(address);
    } else if (!c[F::Address].isEmpty()) {
        out.begin("ADR;TYPE=HOME");
        // ADR has seven components; the whole address goes into the third, the street.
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
    // A shown line left out (its field was changed) takes its group's
    // other lines (an iPhone's label of that phone) with it.
    QVarLengthArray<QByteArrayView, 4> groupsLeftOut;
    for (const ShownLine &candidate : shownLines)
        if (!candidate.written && !candidate.property.group().isEmpty())
            groupsLeftOut.append(candidate.property.group());
    const auto isShown = [&shownLines](QByteArrayView line) {
        // Lines are matched by where they start, not by their text, so both passes must see the
        // same bytes of c.kept.
        return std::any_of(shownLines.cbegin(), shownLines.cend(),
                           [&line](const ShownLine &candidate) { return candidate.line.data() == line.data(); });
    };
    forEachKeptLine(c.kept, [&](QByteArrayView line) {
        if (isShown(line))
            return;
        // Lines are split again only if a given UID or a dropped group could exclude them. Without
        // a given UID the kept one goes out.
        if (!uid.isEmpty() || !groupsLeftOut.isEmpty())
            if (const std::optional<VCardLine> property = VCardLine::split(line);
                property
                && ((!uid.isEmpty() && property->is("UID"))
                    || (!property->group().isEmpty() && groupsLeftOut.contains(property->group()))))
                return;
        out.whole(line);
    });
    card.append("END:VCARD\r\n");
    return card;
}
