#include "birthdaytext.h"
#include "codepage.h"
#include "contactreader.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

using F = ContactField;

// What a column of the header row holds.
struct Column {
    enum Kind { Ignored, Field, AddressPart, PhoneType, PhoneValue } kind = Ignored;
    F field = F::Nickname;
    int phone = 0; // Google's "Phone 2 - Type" and "Phone 2 - Value" pair up
};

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
    const QString name = header.trimmed().toLower();
    Column column;
    if (name == QLatin1String("name")) {
        // Ours is the first name; Google's older export puts the whole name there.
        if (!hasGivenName) {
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
    static const QStringList outlookAddress = {QStringLiteral("home street"), QStringLiteral("home city"),
                                               QStringLiteral("home postal code"),
                                               QStringLiteral("home country/region")};
    if (outlookAddress.contains(name)) {
        column.kind = Column::AddressPart;
        return column;
    }
    // Outlook's other phones: a contact with only a business phone keeps it.
    static const QStringList outlookPhones = {QStringLiteral("business phone"), QStringLiteral("business phone 2"),
                                              QStringLiteral("primary phone"),  QStringLiteral("other phone"),
                                              QStringLiteral("home phone 2"),   QStringLiteral("company main phone"),
                                              QStringLiteral("car phone")};
    if (const qsizetype index = outlookPhones.indexOf(name); index >= 0) {
        column.kind = Column::PhoneValue;
        column.phone = 1000 + int(index); // after any numbered phones
        return column;
    }
    static const QRegularExpression phone(QStringLiteral("^phone (\\d+) - (type|label|value)$"));
    if (const QRegularExpressionMatch match = phone.match(name); match.hasMatch()) {
        column.kind = match.captured(2) == QLatin1String("value") ? Column::PhoneValue : Column::PhoneType;
        column.phone = match.captured(1).toInt();
    }
    return column;
}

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
        if (match.captured(1).toInt() == 0)
            return {};
        return QStringLiteral("%1.%2.%3")
            .arg(match.captured(2).toInt(), 2, 10, QLatin1Char('0'))
            .arg(match.captured(1).toInt(), 2, 10, QLatin1Char('0'))
            .arg(match.captured(3));
    }
    return storedBirthday(value);
}

class CsvReader : public ContactReader {
public:
    CsvReader(QIODevice *device, const QString &fileName) : ContactReader(device, fileName) {}

    bool next(ContactRecord &contact) override
    {
        if (!m_headerRead)
            readHeader();
        QStringList values;
        do {
            if (!readRecord(values))
                return false;
        } while (values.size() == 1 && values.front().isEmpty()); // blank lines
        contact = ContactRecord();
        QStringList address;
        QMap<int, QString> phoneTypes, phoneValues;
        for (qsizetype i = 0; i < values.size() && i < m_columns.size(); ++i) {
            const Column &column = m_columns[i];
            const QString &value = values[i];
            switch (column.kind) {
            case Column::Field:
                if (contact[column.field].isEmpty()) {
                    // Google writes several values in one cell: "a ::: b".
                    contact[column.field] = column.field == F::Birthday && m_foreign ? birthdayFrom(value)
                                            : column.field == F::Group && m_foreign  ? groupFrom(value)
                                            : m_foreign ? value.section(QStringLiteral(" ::: "), 0, 0)
                                                        : value;
                }
                break;
            case Column::AddressPart:
                if (!value.trimmed().isEmpty())
                    address << value.trimmed();
                break;
            case Column::PhoneType:
                phoneTypes[column.phone] = value.toLower();
                break;
            case Column::PhoneValue:
                phoneValues[column.phone] = value.section(QStringLiteral(" ::: "), 0, 0);
                break;
            case Column::Ignored:
                break;
            }
        }
        if (contact[F::Address].isEmpty())
            contact[F::Address] = address.join(QStringLiteral(", "));
        QStringList otherPhones;
        for (auto phone = phoneValues.cbegin(); phone != phoneValues.cend(); ++phone) {
            const QString type = phoneTypes.value(phone.key());
            if (phone->isEmpty())
                continue;
            if (type.contains(QLatin1String("mobile")) && contact[F::Mobile].isEmpty())
                contact[F::Mobile] = *phone;
            else if (type.contains(QLatin1String("home")) && contact[F::HomePhone].isEmpty())
                contact[F::HomePhone] = *phone;
            else
                otherPhones << *phone;
        }
        if (contact[F::Mobile].isEmpty() && !otherPhones.isEmpty())
            contact[F::Mobile] = otherPhones.takeFirst();
        contact.giveNicknameFromName();
        return true;
    }

private:
    void readHeader()
    {
        m_headerRead = true;
        QByteArray line;
        bool cut = false;
        if (!readRawLine(line, cut))
            failFile(QCoreApplication::translate("CsvReader", "файл пуст."));
        // Russian spreadsheets separate with semicolons.
        const auto count = [&line](char c) { return line.count(c); };
        m_separator = count(';') > count(',') ? ';' : count('\t') > count(',') ? '\t' : ',';
        m_pending = line;
        m_pendingCut = cut;
        m_havePending = true;
        QStringList headers;
        readRecord(headers);
        const bool hasGivenName = headers.contains(QStringLiteral("Given Name"), Qt::CaseInsensitive);
        bool known = false;
        for (const QString &header : headers) {
            m_columns << columnFor(header, hasGivenName);
            known = known || m_columns.back().kind != Column::Ignored;
            m_foreign = m_foreign
                        || (m_columns.back().kind != Column::Ignored
                            && header.trimmed().compare(columnName(m_columns.back().field), Qt::CaseInsensitive) != 0);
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
        if (m_havePending) {
            line = m_pending;
            cut = m_pendingCut;
            m_havePending = false;
        } else if (!readRawLine(line, cut)) {
            return false;
        }
        const int startLine = lineNumber();
        QByteArray field;
        bool quoted = false;
        bool wasQuoted = false;
        for (;;) {
            if (cut)
                fail(lineNumber(), QCoreApplication::translate("CsvReader", "строка длиннее 8 МБ."));
            for (qsizetype i = 0; i < line.size(); ++i) {
                const char c = line[i];
                if (quoted) {
                    if (c == '"') {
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
            if (field.size() > MaxValue)
                fail(startLine, QCoreApplication::translate("CsvReader", "значение длиннее 8 МБ."));
            if (!readRawLine(line, cut))
                fail(startLine, QCoreApplication::translate(
                                    "CsvReader", "кавычка, открытая в этой строке, не закрыта до конца файла."));
        }
        values << text(field, startLine);
        return true;
    }

    // A file is read as UTF-8 until a value is not: a file whose text
    // before was plain ASCII is then read in the Russian code page it most
    // likely is in (Outlook on Russian Windows saves windows-1251), and the
    // summary says so; one that had UTF-8 text before is refused.
    QString text(const QByteArray &bytes, int line)
    {
        if (m_codePage.isEmpty()) {
            if (std::optional<QString> decoded = decodeStrictUtf8(bytes)) {
                m_sawUtf8Text = m_sawUtf8Text || decoded->size() != bytes.size();
                return *decoded;
            }
            if (m_sawUtf8Text)
                fail(line, QCoreApplication::translate("CsvReader", "текст не в кодировке UTF-8 (%1), хотя до этой "
                                                                    "строки файл был в UTF-8.")
                               .arg(invalidUtf8Bytes(bytes)));
            m_codePage = likelyCyrillicCodePage(bytes);
            note(QCoreApplication::translate("CsvReader", "Файл не в кодировке UTF-8: он прочитан в кодировке %1 "
                                                          "(первая такая строка: %2). Если буквы не те, сохраните "
                                                          "файл в UTF-8 и импортируйте снова.")
                     .arg(QString::fromLatin1(m_codePage))
                     .arg(line));
        }
        return decodeCodePage(bytes, m_codePage).value_or(QString());
    }

    QByteArray m_codePage; // empty while the file reads as UTF-8
    bool m_sawUtf8Text = false;

    QList<Column> m_columns;
    char m_separator = ',';
    bool m_headerRead = false;
    bool m_foreign = false; // not this program's own columns: dates and groups as others write them
    QByteArray m_pending;
    bool m_pendingCut = false;
    bool m_havePending = false;
};

} // namespace

std::unique_ptr<ContactReader> makeCsvReader(QIODevice *device, const QString &fileName)
{
    return std::make_unique<CsvReader>(device, fileName);
}
