#pragma once
#include "exchange/contactrecord.h"

#include <QByteArray>
#include <QString>
#include <array>

// Which fields the contact table has: only those are written to a card.
using FieldsKept = std::array<bool, ContactFieldCount>;

// The contact a vCard from the server shows. Throws AppError when the card
// cannot be read.
ContactRecord recordOfCard(const QByteArray &card);
// The card's UID, empty when it has none.
QString uidOfCard(const QByteArray &card);

// A new card for a contact, with its UID.
QByteArray newCard(const ContactRecord &contact, const QString &uid);
// The card as fetched, with only the properties of the fields that differ
// from `ours` (and that the table has) rewritten, added or removed: photos,
// further phones, notes and whatever else another program wrote stay as
// they were.
QByteArray mergedCard(const QByteArray &fetched, const ContactRecord &ours, const FieldsKept &kept);
