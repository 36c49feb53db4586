#pragma once
#include <QByteArray>
#include <QString>
#include <string>

// What the user typed to find a contact, and how it finds one in a field:
// the text is looked for anywhere in the value, ignoring case and with «ё»
// read as «е»; in a phone number only the digits count, so «916 123» finds
// «+7 (916) 123-45-67». Whatever the text holds (%, _, quotes, backslashes,
// a regular expression's signs, control characters) is matched as typed.
class SearchText {
public:
    explicit SearchText(const QString &typed);

    bool isEmpty() const { return m_folded.isEmpty(); }
    // Whether the value holds the text; a phone field's value by its digits too.
    bool foundIn(const QString &value, bool phoneField) const;
    // The same for a value as UTF-8, as the database gives it: Latin and
    // Russian letters are compared as they stand, anything else as text.
    bool foundInUtf8(const char *value, int length, bool phoneField) const;

    // Whether every value this text finds is found by `wider` too (it was
    // typed further), so a search for it need look only at those.
    bool narrows(const SearchText &wider) const;

    // The form both sides are compared in.
    static QString folded(const QString &text);
    static QString digits(const QString &text);
    // The same for a value as UTF-8, written to `out`.
    static void foldedUtf8(const char *value, int length, std::string &out);
    static void digitsUtf8(const char *value, int length, std::string &out);

    const QByteArray &foldedTextUtf8() const { return m_foldedUtf8; }
    // Empty unless the text reads as (part of) a phone number.
    QByteArray phoneDigitsUtf8() const { return m_phoneDigits.toUtf8(); }
    // Whether folding left lone surrogates, which the UTF-8 forms cannot hold.
    bool isWellFormed() const { return m_folded.isValidUtf16(); }

private:
    QString m_folded;
    QByteArray m_foldedUtf8;
    // The text's digits when it reads as (part of) a phone number: digits
    // with nothing but spaces, +, -, ( ) and dots between; else empty.
    QString m_phoneDigits;
};
