/*
 * Maps a card's properties to slots, slots to contact fields, and escaped address and phone values
 * to the text a field shows. slotOf chooses by name and parsed parameters, while mayHaveSlot is
 * the cheap test by name alone that can go before the parsing. A property added to slotOf
 * therefore has to be added to mayHaveSlot as well.
 */
#include "vcardfields.h"

#include <QStringList>

bool mayHaveSlot(const VCardLine &line)
{
    for (const char *mapped : {"N", "FN", "NICKNAME", "TEL", "EMAIL", "ADR", "BDAY", "X-ICQ", "IMPP", "CATEGORIES"})
        if (line.is(mapped))
            return true;
    return false;
}

CardSlot slotOf(const VCardLine &line, const VCardParameters &p)
{
    if (line.is("N"))
        return CardSlot::Names;
    if (line.is("FN"))
        return CardSlot::FormattedName;
    if (line.is("NICKNAME"))
        return CardSlot::Nickname;
    if (line.is("TEL")) {
        // The order decides for a phone of several types: "cell,home" is Mobile, and "home,fax" is
        // turned away before it could pass for a home phone. The words are in lower case because
        // VCardLine::parameters() lowers the types.
        if (p.hasType("cell"))
            return CardSlot::Mobile;
        if (p.hasType("fax"))
            return CardSlot::None;
        return p.hasType("home") ? CardSlot::HomePhone : CardSlot::OtherPhone;
    }
    if (line.is("EMAIL"))
        return CardSlot::Mail;
    if (line.is("ADR"))
        return CardSlot::Address;
    if (line.is("BDAY"))
        return CardSlot::Birthday;
    if (line.is("X-ICQ"))
        return CardSlot::Icq;
    if (line.is("IMPP"))
        return line.value().size() >= 4 && line.value().first(4).toByteArray().toLower() == "icq:" ? CardSlot::Icq
                                                                                                   : CardSlot::None;
    if (line.is("CATEGORIES"))
        return CardSlot::Group;
    return CardSlot::None;
}

bool slotHolds(CardSlot slot, ContactField field)
{
    using F = ContactField;
    switch (slot) {
    case CardSlot::Names:
        return field == F::Family || field == F::Name || field == F::Lastname;
    case CardSlot::Nickname:
        return field == F::Nickname;
    case CardSlot::Mobile:
        return field == F::Mobile;
    case CardSlot::HomePhone:
        return field == F::HomePhone;
    case CardSlot::Mail:
        return field == F::Mail;
    case CardSlot::Address:
        return field == F::Address;
    case CardSlot::Birthday:
        return field == F::Birthday;
    case CardSlot::Icq:
        return field == F::Icq;
    case CardSlot::Group:
        return field == F::Group;
    case CardSlot::None:
    // No single field belongs to these slots, so a property in them never counts as holding one.
    case CardSlot::FormattedName:
    case CardSlot::OtherPhone:
        break;
    }
    return false;
}

QString addressFieldText(QStringView value)
{
    QStringList parts;
    // Split first and unescaped after, so an escaped semicolon stays inside its part: ";;Main St
    // 5;Springfield;;;" gives "Main St 5, Springfield".
    for (const QStringView part : vCardComponents(value))
        if (!part.trimmed().isEmpty())
            parts << vCardText(part).trimmed();
    return parts.join(QStringLiteral(", "));
}

QString phoneNumber(const QString &value)
{
    // The prefix is matched in either case: "TEL:+123" gives "+123".
    if (value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        return vCardText(QStringView(value).sliced(4));
    return vCardText(value); // shares the value when it holds no escape
}

QString phoneNumber(QStringView value)
{
    if (value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        value = value.sliced(4);
    return vCardText(value);
}
