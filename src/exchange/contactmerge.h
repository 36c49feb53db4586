#pragma once
#include "contactrecord.h"

#include <QStringList>
#include <array>
#include <vector>

// The values a group of contacts has for a field, each once, in the
// contacts' order: what the user chooses among when they are merged.
QStringList fieldChoices(const std::vector<ContactRecord> &contacts, ContactField field);

// The contacts made one: each field takes the value chosen for it (an
// index into fieldChoices; -1: the first contact's own), and nothing else
// is dropped: every kept line of every contact once, and each value not
// chosen kept as a line of its own (a phone as TEL, an e-mail as EMAIL, an
// address as ADR, the rest as a NOTE naming the field).
ContactRecord mergedContact(const std::vector<ContactRecord> &contacts,
                            const std::array<int, ContactFieldCount> &chosen);

// Phones and e-mails a contact has beyond its fields, from its kept lines.
QStringList keptValuesOf(const ContactRecord &contact, QByteArrayView property);
