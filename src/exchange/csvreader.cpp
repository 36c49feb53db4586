/*
 * Turns the rows of a CSV file, whether this program's own export or one from Google Contacts or
 * Outlook, into contact records. The header row is read once: each header becomes a Column saying
 * where the cells below it go, and the separator is guessed from that same line. For each row,
 * next() first sorts the cells by their column's kind, then settles what depends on several cells
 * at once: the address, the e-mail type, the phones and the nickname. What has no field of its own
 * is added to the contact's kept lines. Bytes are split into values before they are decoded, and
 * the code page found for one value holds for those after it.
 */
#include "birthdays/birthdaytext.h"
#include "codepage.h"
#include "contactreader.h"
#include "keptlines.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

using F = ContactField;

// What a column of the header row holds.
struct Column {
    enum Kind {
        Other,       // no field: kept under its header
        Field,       // a field of the table
        AddressPart, // Outlook's home address, in parts
        PairType,    // Google's "Phone 2 - Type": the type of the value beside it
        PairValue,   // Google's "Phone 2 - Value", Outlook's "Business Phone"
        Property,    // a vCard property of one value: organisation, title, note
        Kept,        // this program's own column of kept lines
        MailType,    // Outlook's "E-mail Type": SMTP is what an EMAIL line says
        AddressType, // Google's "Address 1 - Type": the address field's
    } kind = Other;
    F field = F::Nickname;
    // The key also sorts: next() walks the pairs in key order, so it decides which phone gets the
    // first chance at an empty field.
    QString pair;        // "phone 2": a type and a value pair up by it
    QByteArray property; // TEL, EMAIL, URL, ORG, ...
    QString type;        // Outlook's phones' types, fixed by their column
    QString header;
};

// Looks a header up from the particular to the general: special names, table fields, single
// properties, address parts, Outlook phones, then Google's numbered patterns. The order matters:
// "E-mail 1 - Value" is found as the mail field before the pattern for numbered e-mails could
// claim it. A header nothing matches stays Other, and its cells are kept under its name.
Column columnFor(const QString &header, bool hasGivenName)
{
    static const QHash<QString, F> fields = {
        // this program's own columns
        {QStringLiteral("nikname"), F::Nickname},
        {QStringLiteral("nickname"), F::Nickname},
        {QStringLiteral("nick"), F::Nickname},
        {QStringLiteral("family"), F::Family},
        {QStringLiteral("lastname"), F::Lastname},
        {QStringLiteral("mobile"), F::Mobile},
        {QStringLiteral("homephone"), F::HomePhone},
        {QStringLiteral("mail"), F::Mail},
        {QStringLiteral("icq"), F::Icq},
        {QStringLiteral("adress"), F::Address},
        {QStringLiteral("date"), F::Birthday},
        {QStringLiteral("group"), F::Group},
        // Google Contacts and Outlook
        {QStringLiteral("given name"), F::Name},
        {QStringLiteral("first name"), F::Name},
        {QStringLiteral("additional name"), F::Lastname},
        {QStringLiteral("middle name"), F::Lastname},
        {QStringLiteral("family name"), F::Family},
        {QStringLiteral("last name"), F::Family},
        {QStringLiteral("mobile phone"), F::Mobile},
        {QStringLiteral("home phone"), F::HomePhone},
        {QStringLiteral("e-mail address"), F::Mail},
        {QStringLiteral("e-mail 1 - value"), F::Mail},
        {QStringLiteral("email"), F::Mail},
        {QStringLiteral("address"), F::Address},
        {QStringLiteral("address 1 - formatted"), F::Address},
        {QStringLiteral("birthday"), F::Birthday},
        {QStringLiteral("group membership"), F::Group},
        {QStringLiteral("labels"), F::Group},
        {QStringLiteral("categories"), F::Group},
    };
    // Columns that are a vCard property of their own.
    static const QHash<QString, QByteArray> properties = {
        {QStringLiteral("company"), "ORG"},
        {QStringLiteral("organization 1 - name"), "ORG"},
        {QStringLiteral("organization name"), "ORG"},
        {QStringLiteral("job title"), "TITLE"},
        {QStringLiteral("organization 1 - title"), "TITLE"},
        {QStringLiteral("organization title"), "TITLE"},
        {QStringLiteral("notes"), "NOTE"},
        {QStringLiteral("web page"), "URL"},
        {QStringLiteral("e-mail 2 address"), "EMAIL"},
        {QStringLiteral("e-mail 3 address"), "EMAIL"},
    };
    // Outlook's Russian edition names its columns in Russian.
    static const QHash<QString, QString> outlookRussian = {
        {QStringLiteral("имя"), QStringLiteral("first name")},
        {QStringLiteral("отчество"), QStringLiteral("middle name")},
        {QStringLiteral("фамилия"), QStringLiteral("last name")},
        {QStringLiteral("организация"), QStringLiteral("company")},
        {QStringLiteral("должность"), QStringLiteral("job title")},
        {QStringLiteral("рабочий телефон"), QStringLiteral("business phone")},
        {QStringLiteral("рабочий телефон 2"), QStringLiteral("business phone 2")},
        {QStringLiteral("домашний телефон"), QStringLiteral("home phone")},
        {QStringLiteral("домашний телефон 2"), QStringLiteral("home phone 2")},
        {QStringLiteral("мобильный телефон"), QStringLiteral("mobile phone")},
        {QStringLiteral("основной телефон"), QStringLiteral("primary phone")},
        {QStringLiteral("другой телефон"), QStringLiteral("other phone")},
        {QStringLiteral("телефон в машине"), QStringLiteral("car phone")},
        {QStringLiteral("рабочий факс"), QStringLiteral("business fax")},
        {QStringLiteral("домашний факс"), QStringLiteral("home fax")},
        {QStringLiteral("пейджер"), QStringLiteral("pager")},
        {QStringLiteral("адрес эл. почты"), QStringLiteral("e-mail address")},
        {QStringLiteral("тип эл. почты"), QStringLiteral("e-mail type")},
        {QStringLiteral("адрес 2 эл. почты"), QStringLiteral("e-mail 2 address")},
        {QStringLiteral("адрес 3 эл. почты"), QStringLiteral("e-mail 3 address")},
        {QStringLiteral("день рождения"), QStringLiteral("birthday")},
        {QStringLiteral("заметки"), QStringLiteral("notes")},
        {QStringLiteral("веб-страница"), QStringLiteral("web page")},
        {QStringLiteral("категории"), QStringLiteral("categories")},
        {QStringLiteral("улица (дом. адрес)"), QStringLiteral("home street")},
        {QStringLiteral("город (дом. адрес)"), QStringLiteral("home city")},
        {QStringLiteral("индекс (дом. адрес)"), QStringLiteral("home postal code")},
        {QStringLiteral("почтовый индекс (дом. адрес)"), QStringLiteral("home postal code")},
        {QStringLiteral("страна или регион (дом. адрес)"), QStringLiteral("home country/region")},
    };
    // The tables' keys are in lower case without outer spaces, so the header is brought to the
    // same form; column.header keeps its own case for the kept lines.
    const QString written = header.trimmed().toLower();
    // A Russian name becomes the English one that the tables below know; a header not in the list
    // stands for itself.
    const QString name = outlookRussian.value(written, written);
    Column column;
    column.header = header.trimmed();
    if (name == QLatin1String("vcard")) {
        column.kind = Column::Kept;
        return column;
    }
    if (name == QLatin1String("e-mail type")) {
        column.kind = Column::MailType;
        return column;
    }
    if (name == QLatin1String("address 1 - type")) {
        column.kind = Column::AddressType;
        return column;
    }
    if (name == QLatin1String("name")) {
        // Ours is the first name; Google's older export puts the whole name there.
        if (!hasGivenName) {
            // With a "Given Name" column present this is skipped and the column stays Other, so
            // the whole name is kept under its header instead of taking the place of the first
            // name.
            column.kind = Column::Field;
            column.field = F::Name;
        }
        return column;
    }
    if (const auto found = fields.constFind(name); found != fields.cend()) {
        column.kind = Column::Field;
        column.field = *found;
        return column;
    }
    if (const auto found = properties.constFind(name); found != properties.cend()) {
        column.kind = Column::Property;
        column.property = *found;
        return column;
    }
    static const QStringList outlookAddress = {QStringLiteral("home street"), QStringLiteral("home city"),
                                               QStringLiteral("home postal code"),
                                               QStringLiteral("home country/region")};
    if (outlookAddress.contains(name)) {
        column.kind = Column::AddressPart;
        return column;
    }
    // Outlook's other phones, each its own column: the type is the column's.
    static const QList<QPair<QString, QString>> outlookPhones = {
        {QStringLiteral("business phone"), QStringLiteral("work")},
        {QStringLiteral("business phone 2"), QStringLiteral("work")},
        {QStringLiteral("primary phone"), QString()},
        {QStringLiteral("other phone"), QString()},
        {QStringLiteral("home phone 2"), QStringLiteral("home")},
        {QStringLiteral("company main phone"), QStringLiteral("work")},
        {QStringLiteral("car phone"), QStringLiteral("car")},
        {QStringLiteral("business fax"), QStringLiteral("work fax")},
        {QStringLiteral("home fax"), QStringLiteral("home fax")},
        {QStringLiteral("pager"), QStringLiteral("pager")},
    };
    for (const auto &[outlookName, type] : outlookPhones)
        if (name == outlookName) {
            column.kind = Column::PairValue;
            column.property = "TEL";
            // The tilde sorts after every letter of "e-mail", "phone" and "website", so these keys
            // come last in the map. The full column name keeps "business phone" and "business
            // phone 2" apart.
            column.pair = QStringLiteral("~") + name; // after any numbered phones
            // A null type means that the type comes from a column beside the value. These phones
            // have no such column, so "no type" is stored here as an empty string that is not
            // null.
            column.type = type.isNull() ? QStringLiteral("") : type;
            return column;
        }
    static const QRegularExpression pair(QStringLiteral("^(phone|e-mail|website) (\\d+) - (type|label|value)$"));
    if (const QRegularExpressionMatch match = pair.match(name); match.hasMatch()) {
        column.kind = match.captured(3) == QLatin1String("value") ? Column::PairValue : Column::PairType;
        // The number is padded to four digits because the keys are compared as text: "phone 10"
        // would sort before "phone 2", but "phone 0010" comes after "phone 0002".
        column.pair = match.captured(1) + QLatin1Char(' ') + match.captured(2).rightJustified(4, QLatin1Char('0'));
        column.property = match.captured(1) == QLatin1String("phone")    ? "TEL"
                          : match.captured(1) == QLatin1String("e-mail") ? "EMAIL"
                                                                         : "URL";
        return column;
    }
    // Other types (an address's, an event's) say what a kept column holds.
    static const QRegularExpression typeOfOther(QStringLiteral("^.* \\d+ - (type|label)$"));
    if (typeOfOther.match(name).hasMatch())
        column.kind = Column::Other;
    return column;
}

// A type as Google and Outlook write it ("* Mobile", "Work Fax") as vCard's.
QByteArray typeParameter(const QString &label)
{
    // The words are searched for inside the label, so one label can give several types, in the
    // order of the list below: "* Mobile" gives ";TYPE=CELL" and "Work Fax" gives
    // ";TYPE=WORK,FAX". Two words with the same meaning give their type once.
    const QString type = label.toLower();
    QByteArrayList types;
    for (const auto &[word, vCardType] :
         {std::pair("mobile", "CELL"), std::pair("cell", "CELL"), std::pair("work", "WORK"),
          std::pair("business", "WORK"), std::pair("home", "HOME"), std::pair("fax", "FAX"),
          std::pair("pager", "PAGER"), std::pair("car", "CAR")})
        if (type.contains(QLatin1String(word)) && !types.contains(vCardType))
            types << vCardType;
    // A label with none of the words gives an empty result, which callers take as no type. The
    // leading semicolon lets the result be appended directly to a property name, as in
    // "TEL;TYPE=WORK".
    return types.isEmpty() ? QByteArray() : ";TYPE=" + types.join(',');
}

// "* myContacts ::: Друзья ::: Работа" becomes "Друзья, Работа". A cell naming just starred groups
// gives an empty group, and a value without the separator comes back trimmed.
QString groupFrom(const QString &value)
{
    // Google: "* myContacts ::: Друзья"; the starred groups are its own.
    QStringList groups;
    for (const QString &group : value.split(QStringLiteral(" ::: ")))
        if (!group.startsWith(QLatin1String("* ")) && !group.trimmed().isEmpty())
            groups << group.trimmed();
    return groups.join(QStringLiteral(", "));
}

QString birthdayFrom(const QString &value)
{
    // Outlook: "5/12/1980", "0/0/00" for none.
    static const QRegularExpression american(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})$"));
    if (const QRegularExpressionMatch match = american.match(value.trimmed()); match.hasMatch()) {
        // A zero month alone marks the date as absent, so "0/0/00" gives an empty birthday.
        if (match.captured(1).toInt() == 0)
            return {};
        // The month comes first in the source and the day first in the result: "5/12/1980" becomes
        // "12.05.1980". The year keeps the digits it was written with, so "5/12/80" becomes
        // "12.05.80".
        return QStringLiteral("%1.%2.%3")
            .arg(match.captured(2).toInt(), 2, 10, QLatin1Char('0'))
            .arg(match.captured(1).toInt(), 2, 10, QLatin1Char('0'))
            .arg(match.captured(3));
    }
    // Values in another form, such as those with dots or dashes, are left to the shared birthday
    // parser.
    return storedBirthday(value);
}

class CsvReader : public ContactReader {
public:
    CsvReader(QIODevice *device, const QString &fileName, const QByteArray &codePage)
        : ContactReader(device, fileName), m_codePage(codePage), m_codePageChosen(!codePage.isEmpty())
    {
    }

    // Fills the contact from the next row that is not blank and returns false at the end of the
    // file. Columns may stand in any order, so the cells are first collected, and decisions that
    // need more than one of them wait until the loop over the row is done.
    bool next(ContactRecord &contact) override
    {
        if (!m_headerRead)
            readHeader();
        QStringList values;
        // A blank line parses as one empty value. In a file with a single column, a row whose one
        // cell is empty looks the same and is passed over too.
        do {
            if (!readRecord(values))
                return false;
        } while (values.size() == 1 && values.front().isEmpty()); // blank lines
        // The caller may pass the same record for every row; without the reset, a field empty in
        // this row would keep the previous contact's value.
        contact = ContactRecord();
        QStringList address;
        QString addressType;
        QString organisation;
        struct Pair {
            QString type;
            QStringList values;
            QByteArray property;
        };
        // A sorted map, not a hash: the order of its keys settles which of several phones or
        // addresses fills a field first.
        QMap<QString, Pair> pairs;
        // Both limits are needed, as a row may have fewer or more cells than the header. Fields
        // whose cells are absent stay empty.
        for (qsizetype i = 0; i < values.size() && i < m_columns.size(); ++i) {
            const Column &column = m_columns[i];
            const QString &value = values[i];
            // Google writes several values in one cell: "a ::: b".
            const QStringList several = m_foreign ? value.split(QStringLiteral(" ::: ")) : QStringList{value};
            switch (column.kind) {
            case Column::Field: {
                // Several headers can lead to one field, as "Labels" and "Categories" do to the
                // group. The first that brings a value fills it; a later phone or e-mail then goes
                // whole to the kept lines.
                const bool free = contact[column.field].isEmpty();
                if (free)
                    contact[column.field] = column.field == F::Birthday && m_foreign ? birthdayFrom(value)
                                            : column.field == F::Group && m_foreign  ? groupFrom(value)
                                                                                     : several.front();
                // Birthday and group cells were converted as a whole above. Passing the pieces of
                // a group cell on would keep groups that the field already shows.
                if (column.field != F::Birthday && column.field != F::Group)
                    keepRest(contact.kept, column, free ? several.mid(1) : several);
                break;
            }
            case Column::AddressPart:
                if (!value.trimmed().isEmpty())
                    address << value.trimmed();
                break;
            case Column::PairType:
                // The type may come before or after its value: whichever column is met first
                // creates the entry and the other completes it.
                pairs[column.pair].type = value;
                break;
            case Column::PairValue: {
                Pair &pair = pairs[column.pair];
                pair.property = column.property;
                if (!column.type.isNull())
                    pair.type = column.type;
                // Blank pieces are left out, so an empty list below means that the pair has a type
                // at most and no value.
                for (const QString &one : several)
                    if (!one.trimmed().isEmpty())
                        pair.values << one;
                break;
            }
            case Column::Property:
                for (const QString &one : several)
                    if (!one.trimmed().isEmpty()) {
                        keepProperty(contact.kept, column.property, one);
                        if (column.property == "ORG" && organisation.isEmpty())
                            organisation = one;
                    }
                break;
            case Column::Kept:
                // Appended, not assigned, because columns to the left may already have put lines
                // there.
                contact.kept += keptLinesFrom(value);
                break;
            case Column::AddressType:
                // Held back until the row is read, since the address it describes may stand in a
                // later column.
                addressType = value;
                break;
            case Column::MailType:
                // compare() gives zero for equal text, so this keeps a type that is neither blank
                // nor SMTP in any case of letters.
                if (!value.trimmed().isEmpty() && value.trimmed().compare(QLatin1String("SMTP"), Qt::CaseInsensitive))
                    keepColumn(contact.kept, column.header, value);
                break;
            case Column::Other:
                if (!value.isEmpty())
                    keepColumn(contact.kept, column.header, value);
                break;
            }
        }
        // Address parts count only when no column gave a whole address. They are joined in the
        // order of their columns: "Ленина 5" and "Москва" give "Ленина 5, Москва".
        if (contact[F::Address].isEmpty())
            contact[F::Address] = address.join(QStringLiteral(", "));
        if (const QByteArray parameters = typeParameter(addressType);
            !parameters.isEmpty() && !contact[F::Address].isEmpty())
            keepShownAddress(contact.kept, parameters, contact[F::Address]);
        else if (!addressType.trimmed().isEmpty())
            keepColumn(contact.kept, QStringLiteral("Address 1 - Type"), addressType);
        // Google's first e-mail sits in the mail field, its type beside it.
        if (const auto first = pairs.constFind(QStringLiteral("e-mail 0001"));
            first != pairs.cend() && first->values.isEmpty() && !contact[F::Mail].isEmpty()) {
            // This has to come before the loop over the pairs. That loop may fill an empty mail
            // field from the second e-mail, and the first one's type would then be attached to the
            // wrong address.
            if (const QByteArray parameters = typeParameter(first->type); !parameters.isEmpty())
                keepShownProperty(contact.kept, "EMAIL", parameters, contact[F::Mail]);
        }
        // Phones by their type; the rest stay in the card.
        QList<QPair<QString, QByteArray>> otherPhones;
        // The comparisons below are with the exact parameters: "Mobile" may fill the mobile field,
        // while "Home Fax" gives ";TYPE=HOME,FAX" and stays a kept property. Untyped and work
        // phones are set aside until the loop ends, because a later pair may be a real mobile and
        // has the better claim to that field.
        for (const Pair &pair : std::as_const(pairs)) {
            const QByteArray parameters = typeParameter(pair.type);
            for (const QString &value : pair.values) {
                if (pair.property == "TEL" && parameters == ";TYPE=CELL" && contact[F::Mobile].isEmpty())
                    contact[F::Mobile] = value;
                else if (pair.property == "TEL" && parameters == ";TYPE=HOME" && contact[F::HomePhone].isEmpty())
                    contact[F::HomePhone] = value;
                else if (pair.property == "EMAIL" && contact[F::Mail].isEmpty()) {
                    // The field holds just the address, so its type goes to the kept lines, tied
                    // to the value shown.
                    contact[F::Mail] = value;
                    if (!parameters.isEmpty())
                        keepShownProperty(contact.kept, "EMAIL", parameters, value);
                } else if (pair.property == "TEL" && (parameters.isEmpty() || parameters == ";TYPE=WORK"))
                    otherPhones.append({value, pair.property + parameters});
                else
                    keepProperty(contact.kept, pair.property + parameters, value);
            }
        }
        // A work phone is no home phone, but fills an empty mobile field
        // rather than leave the contact without a number shown.
        for (bool work : {false, true})
            for (auto &[value, head] : otherPhones)
                if (!head.isEmpty() && head.endsWith("WORK") == work && contact[F::Mobile].isEmpty()) {
                    // The first pass takes phones without a type, the second work phones. With
                    // "Business Phone" 111, "Other Phone" 222 and no mobile, 222 fills the field
                    // although 111 comes first in the list, and 111 is kept as "TEL;TYPE=WORK".
                    contact[F::Mobile] = value;
                    if (work) // shown as the mobile, written back as the work phone it is
                        keepShownProperty(contact.kept, "TEL", head.sliced(3), value);
                    // An empty head marks the phone as used, so the loop below does not keep it a
                    // second time.
                    head.clear();
                }
        for (const auto &[value, head] : std::as_const(otherPhones))
            if (!head.isEmpty())
                keepProperty(contact.kept, head, value);
        // Comes last because it needs the finished name fields; the first organisation found in
        // the row is passed along with them.
        contact.giveNicknameFromName(organisation);
        return true;
    }

private:
    // A field's further values, as the property that field is written as.
    static void keepRest(QByteArray &kept, const Column &column, const QStringList &rest)
    {
        // Fields not listed here, such as the address or the names, have their further values kept
        // under the column's header instead.
        static const QHash<int, QByteArray> properties = {
            {int(F::Mobile), "TEL;TYPE=CELL"}, {int(F::HomePhone), "TEL;TYPE=HOME"},
            {int(F::Mail), "EMAIL"},           {int(F::Icq), "X-ICQ"},
            {int(F::Nickname), "NICKNAME"},
        };
        for (const QString &value : rest) {
            if (value.trimmed().isEmpty())
                continue;
            if (const auto property = properties.constFind(int(column.field)); property != properties.cend())
                keepProperty(kept, *property, value);
            else
                keepColumn(kept, column.header, value);
        }
    }

    // Needs the first line twice: raw, to guess the separator, and then parsed with it. The line
    // is therefore put back as pending and read again through readRecord(), which also lets a
    // quoted header span lines.
    void readHeader()
    {
        m_headerRead = true;
        QByteArray line;
        bool cut = false;
        if (!readRawLine(line, cut))
            failFile(QCoreApplication::translate("CsvReader", "файл пуст."));
        // Russian spreadsheets separate with semicolons.
        const auto count = [&line](char c) { return line.count(c); };
        // Semicolons are tried first, then tabs, and each must outnumber the commas:
        // "NikName;Family;Mobile" has two against none and gives a semicolon. A tie, or a header
        // of one column with no separator at all, gives a comma.
        m_separator = count(';') > count(',') ? ';' : count('\t') > count(',') ? '\t' : ',';
        m_pending = line;
        m_pendingCut = cut;
        m_havePending = true;
        QStringList headers;
        readRecord(headers);
        // Searched for before the loop because "Name" may stand to the left of "Given Name", and
        // its meaning depends on whether the other is there.
        const bool hasGivenName = headers.contains(QStringLiteral("Given Name"), Qt::CaseInsensitive);
        bool known = false;
        for (const QString &header : headers) {
            m_columns << columnFor(header, hasGivenName);
            const Column &column = m_columns.back();
            // At least one column must lead to a table field; a header with nothing but notes or
            // numbered phones is not accepted.
            known = known || column.kind == Column::Field;
            // One foreign column settles it for the whole file: a "Notes" header is enough, as is
            // a field under another name than this program gives it. From then on " ::: " splits
            // cells, and slashed dates are read month first. Unknown headers and the column of
            // kept lines say nothing either way.
            m_foreign = m_foreign
                        || (column.kind != Column::Other && column.kind != Column::Kept
                            && (column.kind != Column::Field
                                || header.trimmed().compare(columnName(column.field), Qt::CaseInsensitive) != 0));
        }
        if (!known)
            fail(1, QCoreApplication::translate(
                        "CsvReader", "в первой строке нет ни одного известного названия столбца (например, «NikName», "
                                     "«Family», «Given Name», «First Name»)."));
    }

    // One record, which may span lines inside quotes.
    bool readRecord(QStringList &values)
    {
        values.clear();
        QByteArray line;
        bool cut = false;
        // The header line put back by readHeader() is used up here once, along with its cut mark;
        // later calls read from the device.
        if (m_havePending) {
            line = m_pending;
            cut = m_pendingCut;
            m_havePending = false;
        } else if (!readRawLine(line, cut)) {
            return false;
        }
        // Remembered because a quoted value can run over many lines, and a message about it should
        // point to where the record begins.
        const int startLine = lineNumber();
        QByteArray field;
        bool quoted = false;
        bool wasQuoted = false;
        for (;;) {
            // Checked for continuation lines as well as the first, so that a line broken off at
            // the limit is not parsed as if it were whole.
            if (cut)
                fail(lineNumber(), QCoreApplication::translate("CsvReader", "строка длиннее 8 МБ."));
            // Works on bytes, before decoding: in UTF-8 the quote and the separators never occur
            // inside a longer character, so a value is not split in the middle of a letter.
            for (qsizetype i = 0; i < line.size(); ++i) {
                const char c = line[i];
                if (quoted) {
                    if (c == '"') {
                        // A doubled quote inside quotes is one quote of the value, and the extra
                        // step skips its second half: "a ""b""" is read as a "b". A quote met
                        // after other characters of an unquoted value is taken literally.
                        if (i + 1 < line.size() && line[i + 1] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            quoted = false;
                        }
                    } else {
                        field += c;
                    }
                } else if (c == '"' && field.isEmpty() && !wasQuoted) {
                    quoted = wasQuoted = true;
                } else if (c == m_separator) {
                    values << text(field, startLine);
                    field.clear();
                    wasQuoted = false;
                } else {
                    field += c;
                }
            }
            if (!quoted)
                break;
            // A line break inside quotes belongs to the value.
            field += '\n';
            // Checked after each added line, so a quote left open is stopped at the limit rather
            // than gathering the rest of a large file in memory.
            if (field.size() > MaxValue)
                fail(startLine, QCoreApplication::translate("CsvReader", "значение длиннее 8 МБ."));
            if (!readRawLine(line, cut))
                fail(startLine, QCoreApplication::translate(
                                    "CsvReader", "кавычка, открытая в этой строке, не закрыта до конца файла."));
        }
        // The last value has no separator after it and is added here. A line ending in a separator
        // therefore gives a final empty value, and an empty line gives exactly one.
        values << text(field, startLine);
        return true;
    }

    // A file is read as UTF-8 until a value is not: a file whose text
    // before was plain ASCII is then read in the Russian code page it most
    // likely is in (Outlook on Russian Windows saves windows-1251), and the
    // summary says so; one that had UTF-8 text before is refused.
    QString text(const QByteArray &bytes, int line)
    {
        if (m_codePageChosen)
            return decodeCodePage(bytes, m_codePage).value_or(QString());
        if (m_codePage.isEmpty()) {
            if (std::optional<QString> decoded = decodeStrictUtf8(bytes)) {
                // Text beyond ASCII takes more bytes in UTF-8 than it has UTF-16 units: "Имя" is
                // six bytes and three units. Equal sizes mean plain ASCII, which does not tell the
                // encodings apart.
                m_sawUtf8Text = m_sawUtf8Text || decoded->size() != bytes.size();
                return *decoded;
            }
            if (m_sawUtf8Text)
                fail(line, QCoreApplication::translate("CsvReader", "текст не в кодировке UTF-8 (%1), хотя до этой "
                                                                    "строки файл был в UTF-8.")
                               .arg(invalidUtf8Bytes(bytes)));
            // Chosen from the bytes of this one value and then fixed: with m_codePage set, later
            // values skip the UTF-8 attempt, and the note below is given once per file.
            m_codePage = likelyCyrillicCodePage(bytes);
            note(QCoreApplication::translate("CsvReader", "Файл не в кодировке UTF-8: он прочитан в кодировке %1 "
                                                          "(первая такая строка: %2). Если буквы не те, сохраните "
                                                          "файл в UTF-8 и импортируйте снова.")
                     .arg(QString::fromLatin1(m_codePage))
                     .arg(line));
        }
        // A value that cannot be decoded in the code page comes back empty, and reading goes on.
        return decodeCodePage(bytes, m_codePage).value_or(QString());
    }

    QByteArray m_codePage;         // empty while the file reads as UTF-8
    bool m_codePageChosen = false; // by the user: every value is read in it
    bool m_sawUtf8Text = false;

    // In the order of the header row: a cell belongs to the column at the same position.
    QList<Column> m_columns;
    char m_separator = ',';
    bool m_headerRead = false;
    bool m_foreign = false; // not this program's own columns: dates and groups as others write them
    // The one line readHeader() has looked at and put back; m_pendingCut carries its cut mark, and
    // both count only while m_havePending is set.
    QByteArray m_pending;
    bool m_pendingCut = false;
    bool m_havePending = false;
};

} // namespace

// An empty code page lets the reader find the encoding itself; a given one is used for every
// value. Trouble with the header shows at the first call of next(), not here.
std::unique_ptr<ContactReader> makeCsvReader(QIODevice *device, const QString &fileName, const QByteArray &codePage)
{
    return std::make_unique<CsvReader>(device, fileName, codePage);
}
