/*
 * Makes one contact of several without dropping a value. The indexes in `chosen` count within
 * fieldChoices(), so mergedContact() must get the same contacts in the same order as when the user
 * chose. Values passed over become vCard lines in `kept`, next to the lines the contacts already
 * had.
 */
#include "contactmerge.h"
#include "keptlines.h"
#include "vcardfields.h"
#include "vcardline.h"

#include <QCoreApplication>
#include <QSet>

// Values are compared exactly: "Ann" and "ann" are two choices. An empty value is never one.
QStringList fieldChoices(const std::vector<ContactRecord> &contacts, ContactField field)
{
    QStringList choices;
    for (const ContactRecord &contact : contacts)
        if (!contact[field].isEmpty() && !choices.contains(contact[field]))
            choices << contact[field];
    return choices;
}

QStringList keptValuesOf(const ContactRecord &contact, QByteArrayView property)
{
    QStringList values;
    // A line that does not parse, that isShownLine() accepts or whose value is not UTF-8 is passed
    // over; repeated values stay.
    forEachKeptLine(contact.kept, [&](QByteArrayView line) {
        const std::optional<VCardLine> parsed = VCardLine::split(line);
        if (parsed && parsed->is(property) && !isShownLine(*parsed) && parsed->value().isValidUtf8())
            values << vCardText(QString::fromUtf8(parsed->value()));
    });
    return values;
}

ContactRecord mergedContact(const std::vector<ContactRecord> &contacts,
                            const std::array<int, ContactFieldCount> &chosen)
{
    ContactRecord merged;
    if (contacts.empty())
        return merged;
    QByteArray kept;
    QSet<QByteArray> keptOnce;
    // Lines are compared byte by byte, line end included, so each must come here with its CR LF.
    const auto keepLine = [&](const QByteArray &line) {
        if (!keptOnce.contains(line)) {
            keptOnce.insert(line);
            kept += line;
        }
    };
    for (int f = 0; f < ContactFieldCount; ++f) {
        const auto field = ContactField(f);
        const QStringList choices = fieldChoices(contacts, field);
        const int pick = chosen[size_t(f)];
        // An index out of range counts as -1. With the values "", "A" and "B" and -1, the first
        // contact's own is empty, so "A" is taken below and "B" is kept as a line.
        merged[field] = pick >= 0 && pick < choices.size() ? choices[pick] : contacts.front()[field];
        if (merged[field].isEmpty() && !choices.isEmpty())
            merged[field] = choices.front();
        // The values not chosen stay with the contact.
        for (const QString &other : choices) {
            if (other == merged[field])
                continue;
            QByteArray line;
            switch (field) {
            case ContactField::Mobile:
                keepProperty(line, "TEL;TYPE=CELL", other);
                break;
            case ContactField::HomePhone:
                keepProperty(line, "TEL;TYPE=HOME", other);
                break;
            case ContactField::Mail:
                keepProperty(line, "EMAIL;TYPE=INTERNET", other);
                break;
            case ContactField::Address:
                // An ADR value has seven parts divided by semicolons; the whole address goes into
                // the third, the street.
                line += "ADR;TYPE=HOME:;;";
                appendVCardText(line, other);
                line += ";;;;\r\n";
                break;
            default:
                keepProperty(line, "NOTE",
                             QCoreApplication::translate("ContactMerge", "%1 (другое значение): %2")
                                 .arg(fieldLabel(field), other));
            }
            keepLine(line);
        }
    }
    // Every line the contacts kept, each once; a field's own line (its
    // types, its label) goes out while the field shows its value.
    for (const ContactRecord &contact : contacts)
        forEachKeptLine(contact.kept, [&](QByteArrayView line) { keepLine(line.toByteArray() + "\r\n"); });
    merged.kept = kept;
    return merged;
}
