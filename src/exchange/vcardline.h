#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cstring>
#include <optional>

// Names and parameter words of vCard compare ignoring case (ASCII).
bool sameVCardWord(QByteArrayView a, QByteArrayView b);

// One parameter of a content line as written: "TYPE=work,voice", or a
// vCard 2.1 bare value ("CELL", "QUOTED-PRINTABLE"), which is named TYPE
// or ENCODING here as vCard 3.0 would write it. Values are unquoted and
// split at the commas outside double quotes. Views the line's bytes.
// (Held on the stack for the few a line has: every line of an import is
// read through here.)
using VCardParameterValues = QVarLengthArray<QByteArrayView, 4>;
struct VCardParameter {
    QByteArrayView name;
    VCardParameterValues values;
    bool bare = false;
    // Compared ignoring case.
    bool is(QByteArrayView name) const;
};
// Every parameter of a line's parameter text, in order.
using VCardParameterList = QVarLengthArray<VCardParameter, 6>;
VCardParameterList vCardParameters(QByteArrayView parameterText);
// A parameter as vCard 3.0 writes it, ";NAME=a,b": a value holding ':',
// ';' or ',' in double quotes (a double quote itself cannot be written and
// becomes an apostrophe).
void appendVCardParameter(QByteArray &out, QByteArrayView name, const VCardParameterValues &values);

// What a content line's parameters say, as far as the fields read them.
struct VCardParameters {
    QList<QByteArray> types; // lower case, "TYPE=a,b" and vCard 2.1's bare "A;B"
    QByteArray encoding;     // upper case: QUOTED-PRINTABLE, B, BASE64
    QByteArray charset;      // as written
    QByteArray valueType;    // upper case: TEXT, DATE, URI

    bool hasType(QByteArrayView type) const { return types.contains(type); }
};

// One content line of a card, unfolded: "group.NAME;PARAM=x;...:value".
// It views the bytes it was split from, which must outlive it.
class VCardLine {
public:
    // Nothing when the line has no colon outside double quotes.
    static std::optional<VCardLine> split(QByteArrayView line);

    QByteArrayView group() const { return m_group; }
    // As written; compare with is(), which ignores case.
    QByteArrayView name() const { return m_name; }
    bool is(QByteArrayView upperName) const
    {
        return upperName.size() == m_upperLength && std::memcmp(upperName.data(), m_upper, m_upperLength) == 0;
    }
    // The parameters as written, after the name's ';' (empty when none).
    QByteArrayView parameterText() const { return m_parameters; }
    // The value, still escaped and encoded as written.
    QByteArrayView value() const { return m_value; }
    // Parsed when asked: most lines of a file are passed over by name.
    VCardParameters parameters() const;
    // The value's bytes after its transfer encoding (quoted-printable).
    QByteArray unencodedValue(const VCardParameters &parameters) const;

private:
    QByteArrayView m_group;
    QByteArrayView m_name;
    // The name upper-cased once, for the many comparisons a line meets;
    // longer names (X- properties) are known to no comparison here.
    char m_upper[16] = {};
    qsizetype m_upperLength = -1;
    QByteArrayView m_parameters; // from the first ';' of the head, or empty
    QByteArrayView m_value;
};

// Folding: whether `next` (a physical line without its line break)
// continues `line` (a space or tab before it, or a quoted-printable soft
// line break at the end of `line`), and the two joined.
bool continuesVCardLine(const QByteArray &line, QByteArrayView next);
void joinVCardLine(QByteArray &line, QByteArrayView next);

// A card held whole (as a server sends it), in its content lines.
struct VCardRawLine {
    QByteArray written; // as written, folds and line break included
    QByteArray unfolded;
};
QList<VCardRawLine> vCardLinesOf(const QByteArray &card);

// A text value as vCard 3.0 writes it, in UTF-8, appended: backslashes,
// commas and semicolons escaped, line breaks as "\n". The one escaper of
// the program: the writer and the kept lines both use it.
void appendVCardText(QByteArray &out, QStringView value);
// A value escaped already but for its raw line breaks (a quoted-printable
// note has them), appended with those as "\n".
void appendVCardLineBreaks(QByteArray &out, QByteArrayView value);
// A vCard 2.1 value (after its quoted-printable and code page) of the
// property `name`, appended as vCard 3.0 writes it: 2.1 escapes only the
// semicolons between components, so a text's commas, semicolons and
// backslashes are escaped here, component by component for N, ADR and ORG
// and item by item for CATEGORIES and NICKNAME. Values that are no text
// (numbers, addresses of mail, dates, data) keep their bytes, line breaks
// as "\n".
void appendVCard21Value(QByteArray &out, QByteArrayView name, QStringView value);
// Whether the line's value is text (escaped as text, in parts or not).
class VCardLine;
bool holdsVCardText(const VCardLine &line);
// Text values: the escapes undone ("\n", "\,", "\;", "\\").
QString vCardText(QStringView value);
QString vCardText(const QString &value);
// The components of a structured value (N, ADR), split at unescaped
// semicolons, still escaped.
QVarLengthArray<QStringView, 8> vCardComponents(QStringView value);
