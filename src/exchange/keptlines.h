#pragma once
#include "vcardline.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

// What a contact brought that no field of the table holds (further phones
// and e-mails, organisation, notes, photos, unknown properties, columns of
// another program) is kept as vCard 3.0 content lines: unfolded, UTF-8,
// each ending CR LF. Export and sync write them back as they came.

// A line of a card as vCard 3.0 writes it. `decodedValue` is the value
// after its quoted-printable and code page, still vCard-escaped; it is used
// when the line had either, or when it is given for text that was not
// UTF-8. vCard 2.1's bare types become TYPE=, BASE64 becomes b, and its
// text values are escaped as 3.0 escapes them; 4.0's PREF becomes
// TYPE=pref and its "tel:" phones numbers.
enum class CardVersion { V21, V30, V40 };
void keepCardLine(QByteArray &kept, QByteArrayView rawLine, const VCardLine &line,
                  const QString *decodedValue = nullptr, CardVersion version = CardVersion::V30);
// A line whose value a field shows (an address whole, a name with its
// title): kept marked, and written back in the place of the field's own
// line while the field still shows the same; once the field is changed it
// is dropped.
void keepShownLine(QByteArray &kept, QByteArrayView rawLine, const VCardLine &line,
                   const QString *decodedValue = nullptr, CardVersion version = CardVersion::V30);
bool isShownLine(const VCardLine &line);
// The line as it goes out, without the mark.
QByteArray withoutShownMark(QByteArrayView line);
// A kept line marked shown, the mark put after its name (which ends at
// `nameEnd`).
QByteArray withShownMark(QByteArrayView line, qsizetype nameEnd);

// A property of one text value, escaped here.
void keepProperty(QByteArray &kept, QByteArrayView nameAndParameters, QStringView value);
// The same for a value a field shows, kept marked (see keepShownLine): its
// types go out with the field's value while the field is unchanged.
void keepShownProperty(QByteArray &kept, QByteArrayView name, QByteArrayView parameters, QStringView value);
// An address field's whole text as an ADR's street, so marked.
void keepShownAddress(QByteArray &kept, QByteArrayView parameters, QStringView address);

// A column another program keeps and this table has not (an Access file's,
// a CSV file's), as "X-NOMIRAD-COLUMN:name;value"; it goes back into a
// column of that name wherever there is one.
void keepColumn(QByteArray &kept, QStringView column, QStringView value);
struct KeptColumn {
    QString column;
    QString value;
};
std::optional<KeptColumn> keptColumnOf(const VCardLine &line);

// Whether two contacts' kept lines are the same, in whatever order (a
// card written out and read back has its name and address lines first).
bool sameKeptLines(QByteArrayView a, QByteArrayView b);

// Every kept line, without its line break.
void forEachKeptLine(QByteArrayView kept, const std::function<void(QByteArrayView line)> &visit);
// Kept lines as written by a version of this program, or by a user in a
// CSV cell: only lines that split as vCard lines are taken, any line break
// accepted; the result ends each with CR LF.
QByteArray keptLinesFrom(QStringView text);

// Tallies what was kept, by kind, for the summary.
class KeptTally {
public:
    void count(QByteArrayView kept);
    bool isEmpty() const { return m_contacts == 0; }
    // "у 3 контактов: телефоны — 2, организации — 1, ..."
    QString inWords() const;

private:
    int m_contacts = 0;
    QList<QPair<QByteArray, int>> m_byName; // property names, upper case, in the order met
};
