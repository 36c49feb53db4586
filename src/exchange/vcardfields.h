#pragma once
#include "contactrecord.h"
#include "vcardline.h"

// Where a card's property goes among the contact's fields: the one mapping
// that import reads by and the sync merge rewrites by.
enum class CardSlot {
    None,          // kept by no field here
    Names,         // N: family, name, lastname
    FormattedName, // FN: the nickname when the card has none
    Nickname,
    Mobile,
    HomePhone,
    OtherPhone, // a phone neither mobile nor home: fills an empty one
    Mail,
    Address,
    Birthday,
    Icq,
    Group,
};

CardSlot slotOf(const VCardLine &line, const VCardParameters &parameters);
// Whether a name can have a slot at all: the parameters of other lines are
// never parsed.
bool mayHaveSlot(const VCardLine &line);
// Whether a property in that slot holds the field.
bool slotHolds(CardSlot slot, ContactField field);

// What the address field shows of an ADR value: its parts that are not
// empty, unescaped, joined by ", ".
QString addressFieldText(QStringView value);
// A phone's number from its escaped value: a vCard 4.0 "tel:" address read
// as the number it names.
QString phoneNumber(const QString &value);
QString phoneNumber(QStringView value);
