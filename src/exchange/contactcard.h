#pragma once
#include "contactrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A contact as its card: every line of it, the fields' and the kept lines
// alike, to be shown and edited whole. It is made from the card the
// contact exports, and read back the way an import reads a card, so the
// fields and the kept lines part here as they do everywhere else.
struct CardEntry {
    QByteArray group;      // "item1", or empty
    QByteArray name;       // as written: TEL, EMAIL, X-ABLabel, ... (compared ignoring case)
    QByteArray parameters; // as written after the name's ';', or empty
    QByteArray value;      // as written: escaped, UTF-8
    int key = 0;           // the entry's own, kept while others come and go
};

class ContactCard {
public:
    explicit ContactCard(const ContactRecord &contact);

    // The contact the card now makes. A birthday whose line was not
    // changed keeps the text the field had.
    ContactRecord record() const;

    const QList<CardEntry> &entries() const { return m_entries; }
    // Where the entry of that key is now; -1 when it is gone.
    int indexOfKey(int key) const;
    // The places of the entries of a property (any case), in the card's order.
    QList<int> indexesOf(QByteArrayView name) const;

    // A text value, its escapes undone; set as typed.
    QString text(int index) const;
    void setText(int index, const QString &text);
    // The parameters as written after the name's ';'.
    void setParameters(int index, const QByteArray &parameters) { m_entries[index].parameters = parameters; }
    // One part of a structured value (N, ORG, ADR), from 0.
    QString component(int index, int part) const;
    void setComponent(int index, int part, const QString &text);

    // What a phone, e-mail, web page or address is called: the label of its
    // group (an iPhone's «дача»), else its types in words («Мобильный»).
    QString label(int index) const;
    // A type's word sets that type (pref stays); other text becomes the
    // label of the entry's group.
    void setLabel(int index, const QString &label);
    // The words a label offers for the property, its types' in the order shown.
    static QStringList labelChoices(QByteArrayView name);

    int add(QByteArrayView name, QByteArrayView parameters, const QString &text);
    // The entry goes, and its group's label with it.
    void remove(int index);

    // The photo's bytes as kept (base64 or a data: address undone); empty
    // when there is none or it is only an address elsewhere.
    QByteArray photo() const;
    void setPhoto(const QByteArray &bytes, QByteArrayView type); // "JPEG" or "PNG"
    void removePhoto();

private:
    int labelLine(const QByteArray &group) const;
    void insert(int at, CardEntry entry);
    QList<CardEntry> m_entries;
    int m_nextKey = 1;
    ContactRecord m_original;
    QByteArray m_originalBirthday; // the BDAY line's value as the card had it
};

// A photo line's bytes (base64 or a data: address undone); empty when it
// only names an address elsewhere.
QByteArray photoOfLine(QByteArrayView parameters, QByteArrayView value);
// The first photo among a contact's kept lines, as bytes; empty when none.
QByteArray keptPhoto(QByteArrayView kept);
