#pragma once
#include "contactrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Writes a card's content lines straight into it: values escaped as vCard
// text (backslashes, commas, semicolons, line breaks), lines folded at 75
// octets, never inside a UTF-8 sequence. Every exported contact passes
// through here, so nothing is built apart and copied.
class VCardLineWriter {
public:
    explicit VCardLineWriter(QByteArray &card) : m_card(card) {}

    // A line's name and parameters as written ("TEL;TYPE=CELL"), and its colon.
    void begin(QByteArrayView nameAndParameters)
    {
        m_used = 0;
        put(nameAndParameters);
        put(":");
    }
    // Separators of a structured value (";"), unescaped.
    void raw(QByteArrayView text) { put(text); }
    void text(QStringView value);
    void end() { m_card.append("\r\n"); }

    // A line as it stands (already escaped), folded here.
    void whole(QByteArrayView unfoldedLine)
    {
        m_used = 0;
        put(unfoldedLine);
        end();
    }
    // A whole line of one text value.
    void line(QByteArrayView nameAndParameters, QStringView value)
    {
        begin(nameAndParameters);
        text(value);
        end();
    }

private:
    void put(QByteArrayView part);

    QByteArray &m_card;
    QByteArray m_scratch;
    qsizetype m_used = 0; // octets on the current line
};

// One contact as a vCard 3.0, with its UID when one is given (in place of
// one among its kept lines), and what it keeps beyond the fields.
QByteArray vCardOf(const ContactRecord &contact, const QString &uid = {});
