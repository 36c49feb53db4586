#pragma once
#include <QByteArray>
#include <QString>
#include <array>

// The fields of a contact that go in and out of the program, in the
// table's order. The nickname is the table's second column, whatever its
// name; the others are found by these names, ignoring case.
enum class ContactField { Nickname, Family, Name, Lastname, Mobile, HomePhone, Mail, Icq, Address, Birthday, Group };
constexpr int ContactFieldCount = 11;

// The column a field is kept in, as a new database names it.
QString columnName(ContactField field);
// What the field is called where the user reads it.
QString fieldLabel(ContactField field);

// One contact's values, empty where it has none.
struct ContactRecord {
    std::array<QString, ContactFieldCount> values;
    // What no field holds, as vCard lines (see keptlines.h); empty for most.
    QByteArray kept;

    QString &operator[](ContactField field) { return values[std::size_t(field)]; }
    const QString &operator[](ContactField field) const { return values[std::size_t(field)]; }
    bool operator==(const ContactRecord &other) const = default;
    // Without a value in any field (what is kept aside is not shown).
    bool isEmpty() const;
    // A contact without a nickname is listed by its name and family name;
    // without those, by its organisation, e-mail or a phone, so no row of
    // the list is blank.
    void giveNicknameFromName(const QString &organisation = {});
};
