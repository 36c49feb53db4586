/*
 * Takes contacts through export, import and the readers of vCard and CSV, and compares fields,
 * kept lines, summaries and error messages with exact expectations. Most tests make a Sandbox,
 * open a Database in it, write an input file and run importFile or exportContacts on it; readAll
 * skips the database and shows what a reader alone gives. A contact has two halves that are
 * checked separately: values, the table's fields, and kept, vCard lines for what the fields do not
 * hold. Refused input is expected as an AppError whose text names the file, with the table left
 * unchanged.
 */
#include "base/apperror.h"
#include "exchange/contactexport.h"
#include "exchange/contactimport.h"
#include "exchange/contactreader.h"
#include "exchange/contacttable.h"
#include "exchange/keptlines.h"
#include "exchange/vcardwriter.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <sqlite3.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using F = ContactField;

// Fields not listed stay as a new ContactRecord has them, so comparing values with such a record
// also checks that nothing else was filled in. A field listed twice keeps the later value.
ContactRecord record(std::initializer_list<std::pair<F, QString>> values)
{
    ContactRecord contact;
    for (const auto &[field, value] : values)
        contact[field] = value;
    return contact;
}

// An open database file, closed at the end.
class Database {
public:
    // A missing file is first created with the program's own table, since SQLITE_OPEN_READWRITE
    // without the create flag opens only what exists. An existing file is opened as it is.
    explicit Database(const QString &path)
    {
        if (!QFile::exists(path))
            ContactDb::create(path, {});
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // sqlite3_close_v2 accepts a null handle and, if a statement is still open, puts the closing
    // off until that statement is finalized.
    ~Database() { sqlite3_close_v2(m_db); }
    sqlite3 *handle() const { return m_db; }
    // Gives the row ids in the order of the contacts. The tests hand them on to exportContacts as
    // the list of rows to write.
    std::vector<qint64> add(const std::vector<ContactRecord> &contacts)
    {
        ContactTable table(m_db);
        std::vector<qint64> ids;
        for (const ContactRecord &contact : contacts)
            ids.push_back(table.insert(contact));
        return ids;
    }
    // Reads the table afresh at each call, in the order forEachRow visits the rows. Tests rely on
    // that order when they take front() for the first contact and back() for the one added last.
    std::vector<ContactRecord> contacts() const
    {
        std::vector<ContactRecord> all;
        ContactTable(m_db).forEachRow([&all](qint64, const ContactRecord &contact) { all.push_back(contact); });
        return all;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Runs a whole import that nobody cancels. The source stays alive until the import is over because
// the reader comes from it. An AppError from opening or from reading passes through to the caller.
ImportSummary importFile(Database &db, const QString &path)
{
    ContactSource source(path);
    std::atomic_bool cancelled = false;
    return importContacts(db.handle(), source.reader(), cancelled);
}

std::vector<ContactRecord> readAll(const QByteArray &bytes, bool vCard)
{
    // The buffer is declared before the reader that points to it, so it is destroyed after it. The
    // file name is given only as text; no such file is opened.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<ContactReader> reader =
        vCard ? makeVCardReader(&buffer, QStringLiteral("x.vcf")) : makeCsvReader(&buffer, QStringLiteral("x.csv"));
    std::vector<ContactRecord> contacts;
    // One record serves for every call of next, so a reader has to leave nothing of the previous
    // contact in it. A short contact after a full one, compared by all its values, would show a
    // leftover.
    ContactRecord contact;
    while (reader->next(contact))
        contacts.push_back(contact);
    return contacts;
}

// What a card file gives, as its reference holds it: for each contact the
// fields as "Column: value" lines (the table's column names; a line break
// in a value as backslash and n), its kept lines as "kept: ", the card
// written back as "out: " lines (folds as written), a blank line between
// contacts.
QStringList referenceLines(const std::vector<ContactRecord> &contacts)
{
    QStringList lines;
    for (const ContactRecord &contact : contacts) {
        if (!lines.isEmpty())
            lines << QString();
        // Goes by field number, so the lines come in the table's order and not in the order of the
        // card. Empty fields give no line.
        for (int field = 0; field < ContactFieldCount; ++field)
            if (!contact.values[field].isEmpty())
                lines << columnName(ContactField(field)) + QStringLiteral(": ")
                             + QString(contact.values[field]).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        forEachKeptLine(contact.kept,
                        [&lines](QByteArrayView line) { lines << QStringLiteral("kept: ") + QString::fromUtf8(line); });
        // The card is split at LF and the CR taken off each line; the empty piece after the last
        // line end is dropped. Folded lines stay separate, so a change in folding shows up as
        // well.
        for (const QByteArray &line : vCardOf(contact).split('\n'))
            if (!line.isEmpty())
                lines << QStringLiteral("out: ") + QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
    }
    return lines;
}

// A failed QVERIFY here marks the test as failed but returns only from this function, not from the
// test that called it. The file is closed on return, so the bytes are on disk before the code
// under test opens it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

Q_DECLARE_METATYPE(ContactRecord)

class ExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void exportThenImportGivesTheSameContacts_data()
    {
        QTest::addColumn<ContactRecord>("contact");
        const auto row = [](const char *name, ContactRecord contact) { QTest::newRow(name) << contact; };
        row("plain Cyrillic", record({{F::Nickname, "Ваня"},
                                      {F::Family, "Петров"},
                                      {F::Name, "Иван"},
                                      {F::Lastname, "Сергеевич"},
                                      {F::Mobile, "+7 (916) 123-45-67"},
                                      {F::HomePhone, "8 495 111-22-33"},
                                      {F::Mail, "ivan@example.ru"},
                                      {F::Icq, "123456789"},
                                      {F::Address, "Москва, ул. Ленина, 1"},
                                      {F::Birthday, "12.05.1980"},
                                      {F::Group, "Друзья"}}));
        // The comma and the semicolon separate values in CSV and parts of structured values in
        // vCard. Each has to come back as plain text, even in an address made of nothing else.
        row("commas and semicolons", record({{F::Nickname, "a,b;c"},
                                             {F::Family, "x;y"},
                                             {F::Name, "p,q"},
                                             {F::Address, ";;;,,,"},
                                             {F::Group, "one, two; three"}}));
        row("quotes and backslashes",
            record({{F::Nickname, "\"Bob\" O'Brien"}, {F::Family, "C:\\путь\\"}, {F::Mail, "\"x\"@y"}}));
        // The address ends in a line feed and the family name is nothing but one. The first is
        // trimmed from the expectation for vCard, the second must survive both formats.
        row("line breaks",
            record({{F::Nickname, "Двe\nстроки"}, {F::Address, "Москва\nул. Ленина, 1\n"}, {F::Family, "\n"}}));
        row("outside the BMP", record({{F::Nickname, "😀 Смайл 𝄞"}, {F::Name, "漢字"}}));
        row("empty values", record({{F::Nickname, "Только ник"}}));
        row("spaces at the ends", record({{F::Nickname, " Пробел "}, {F::Family, "  "}}));
        // Text that cannot be read as a date is carried as typed and is neither dropped nor
        // corrected.
        row("a birthday that is no date", record({{F::Nickname, "Дата"}, {F::Birthday, "весной"}}));
        // A day that exists only in leap years: filling in an ordinary year on the way would make
        // it invalid.
        row("a birthday without a year", record({{F::Nickname, "Дата"}, {F::Birthday, "29.02"}}));
        // 5000 letters of two bytes each make 10000 bytes on one line, far past the length at
        // which vCard folds, so folding must not damage a letter.
        row("a long value", record({{F::Nickname, "Длинный"}, {F::Address, QString(5000, QChar(0x0416))}}));
    }
    void exportThenImportGivesTheSameContacts()
    {
        QFETCH(ContactRecord, contact);
        const Sandbox sandbox;
        Database from(sandbox.path(QStringLiteral("from.mdb")));
        // The second contact shows that the end of the first is found again, whatever separators,
        // quotes or line breaks its values hold.
        const std::vector<qint64> ids = from.add({contact, record({{F::Nickname, "Второй"}})});
        for (const char *name : {"out.vcf", "out.csv"}) {
            const QString path = sandbox.path(QString::fromLatin1(name));
            std::atomic_bool cancelled = false;
            // The format follows from the file's name, so one loop covers vCard and CSV. The
            // result is the number of contacts written.
            QCOMPARE(exportContacts(from.handle(), ids, exportFormatOf(path), path, cancelled), 2);
            // Each format is imported into a new database; in the one exported from, the contacts
            // would be skipped as copies.
            Database into(sandbox.path(QString::fromLatin1(name) + QStringLiteral(".mdb")));
            const ImportSummary summary = importFile(into, path);
            QCOMPARE(summary.added, 2);
            const std::vector<ContactRecord> back = into.contacts();
            QCOMPARE(back.size(), std::size_t(2));
            ContactRecord expected = contact;
            // vCard keeps no line feed at the very end of a structured value's
            // component, nor the blanks around an address's parts.
            if (QString::fromLatin1(name).endsWith(QLatin1String("vcf")))
                expected[F::Address] = expected[F::Address].trimmed();
            if (expected[F::Address] == QLatin1String(";;;,,,"))
                expected[F::Address] = contact[F::Address];
            QCOMPARE(back[0].values, expected.values);
        }
    }

    // What a phone's card holds beyond the table's fields comes back out
    // of an export, in either format, and goes with the contact it belongs to.
    void whatNoFieldHoldsIsKeptAndGivenBack()
    {
        const Sandbox sandbox;
        // The card has two mobile numbers and two e-mail addresses, one more of each than the
        // fields hold. It uses the 2.1 style: types without TYPE=, a quoted-printable note running
        // over two lines, and a photo in base64 followed by an empty line.
        writeFile(sandbox.path(QStringLiteral("phone.vcf")),
                  "BEGIN:VCARD\r\nVERSION:2.1\r\nPRODID:phone\r\nN:Петров;Пётр;;Др.;\r\n"
                  "TEL;CELL:+7 916 1\r\nTEL;WORK:+7 495 2\r\nTEL;HOME:+7 495 3\r\nTEL;CELL:+7 916 4\r\n"
                  "EMAIL;INTERNET:p@home.example\r\nEMAIL;INTERNET;WORK:p@work.example\r\n"
                  "ORG:Рога и копыта\r\nNOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=94=D0=B2=D0=B5 =\r\n"
                  "=D1=81=D1=82=D1=80=D0=BE=D0=BA=D0=B8=0D=0A=D0=B7=D0=B0=D0=BC=D0=B5=D1=82=D0=BA=D0=B8\r\n"
                  "X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Петя\r\n"
                  "ADR;WORK:;;Ленина 1;Москва;;101000;Россия\r\n"
                  "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQ\r\n\r\nEND:VCARD\r\n");
        Database first(sandbox.path(QStringLiteral("first.mdb")));
        // Asks sqlite_master for the table by name. A row means it exists; no row, or a statement
        // that could not be prepared, gives false.
        auto hasKeptTable = [](const Database &db) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(db.handle(), "SELECT 1 FROM sqlite_master WHERE name='NomiradKept'", -1, &statement,
                               nullptr);
            const bool found = sqlite3_step(statement) == SQLITE_ROW;
            sqlite3_finalize(statement);
            return found;
        };
        // Takes row 1, so the card imported next becomes row 2, the number used in the exports,
        // the update and the removal below.
        first.add({record({{F::Nickname, "Без лишнего"}})});
        QVERIFY(!hasKeptTable(first)); // made only when there is something to keep
        const ImportSummary summary = importFile(first, sandbox.path(QStringLiteral("phone.vcf")));
        // The two further phones are the work number and the second mobile one; the first mobile
        // and the home number went into fields.
        QVERIFY2(describe(summary).contains(QStringLiteral("телефоны — 2")), qPrintable(describe(summary)));
        QVERIFY(hasKeptTable(first));
        const ContactRecord imported = first.contacts().back();
        QCOMPARE(imported[F::Mobile], QStringLiteral("+7 916 1"));
        QCOMPARE(imported[F::HomePhone], QStringLiteral("+7 495 3"));
        QCOMPARE(imported[F::Mail], QStringLiteral("p@home.example"));
        QCOMPARE(imported[F::Address], QStringLiteral("Ленина 1, Москва, 101000, Россия"));
        // Lines are kept in one uniform notation: types as TYPE=, the note decoded with its line
        // break as \n, and the photo's 18 base64 characters padded with == to 20.
        // X-NOMIRAD-SHOWN=1 marks a line whose value also appears in a field: N is kept for its
        // title, ADR for its separate parts and its type. PRODID is not kept.
        QCOMPARE(imported.kept, QByteArray("N;X-NOMIRAD-SHOWN=1:Петров;Пётр;;Др.;\r\nTEL;TYPE=CELL:+7 916 4\r\n"
                                           "EMAIL;TYPE=INTERNET;TYPE=WORK:p@work.example\r\nORG:Рога и копыта\r\n"
                                           "NOTE:Две строки\\nзаметки\r\n"
                                           "X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Петя\r\n"
                                           "ADR;X-NOMIRAD-SHOWN=1;TYPE=WORK:;;Ленина 1;Москва;;101000;Россия\r\n"
                                           "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\n"
                                           "TEL;TYPE=WORK:+7 495 2\r\n"));
        // The name's title and the address's parts and type go out as they
        // came while the fields show the same; a changed field goes out as
        // typed, and what it showed before is not given back.
        const auto exported = [&first, &sandbox] {
            const QString path = sandbox.path(QStringLiteral("check.vcf"));
            std::atomic_bool cancelled = false;
            exportContacts(first.handle(), {2}, ExportFormat::VCard, path, cancelled);
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(exported().contains("\r\nN:Петров;Пётр;;Др.;\r\n"));
        QVERIFY(exported().contains("\r\nADR;TYPE=WORK:;;Ленина 1;Москва;;101000;Россия\r\n"));
        // The mark is for the kept lines alone and must not reach a vCard meant for other
        // programs.
        QVERIFY(!exported().contains("X-NOMIRAD-SHOWN"));
        for (const char *name : {"out.vcf", "out.csv"}) {
            const QString path = sandbox.path(QString::fromLatin1(name));
            std::atomic_bool cancelled = false;
            QCOMPARE(exportContacts(first.handle(), {2}, exportFormatOf(path), path, cancelled), 1);
            // The database is named after the exported file, out.vcf.mdb and out.csv.mdb, so each
            // format starts from an empty table.
            Database again(path + QStringLiteral(".mdb"));
            QCOMPARE(importFile(again, path).added, 1);
            QCOMPARE(again.contacts().front().values, imported.values);
            QVERIFY(sameKeptLines(again.contacts().front().kept, imported.kept));
            // read back into the same table: a copy, not a second contact
            const ImportSummary back = importFile(first, path);
            QCOMPARE(back.added, 0);
            QCOMPARE(back.copies, 1);
        }
        {
            // Writes the changed fields while the kept lines still hold the old N and ADR. The
            // export must then see that these no longer match the fields and build both lines from
            // the fields: the title goes, and the work address becomes a home one with the whole
            // text in one part.
            ContactTable table(first.handle());
            ContactRecord changed = imported;
            changed[F::Address] = QStringLiteral("Тверская 2");
            changed[F::Name] = QStringLiteral("Петя");
            table.update(2, changed);
        }
        QVERIFY(exported().contains("\r\nN:Петров;Петя;;;\r\n"));
        QVERIFY(exported().contains("\r\nADR;TYPE=HOME:;;Тверская 2;;;;\r\n"));
        QVERIFY(!exported().contains("Ленина"));
        QVERIFY(!exported().contains("Др."));
        // The kept lines go with their contact: a row number used again
        // after a removal starts without them.
        sqlite3_exec(first.handle(), "DELETE FROM Nomirad WHERE ID=2", nullptr, nullptr, nullptr);
        // Rows 1 and 2 were the only ones, as the repeated imports added nothing. The new contact
        // therefore gets the number just freed.
        first.add({record({{F::Nickname, "Новый"}})});
        QCOMPARE(first.contacts().back().kept, QByteArray());
    }

    // The Google Contacts form: its own column names, dates as it writes
    // them, the further phones and e-mails, organisation and notes in its
    // columns; read back, the same contact.
    void aCsvForGoogleContactsHasItsColumns()
    {
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("g.mdb")));
        ContactRecord contact = record({{F::Nickname, "Петя"},
                                        {F::Family, "Петров"},
                                        {F::Name, "Пётр"},
                                        {F::Mobile, "+7 916 1"},
                                        {F::HomePhone, "+7 495 3"},
                                        {F::Mail, "p@home.example"},
                                        {F::Birthday, "02.11"},
                                        {F::Group, "Друзья"}});
        // Besides the further values, the kept lines include the mobile number itself, marked as
        // shown. If the export took that line for a further phone, the number would be written
        // twice.
        contact.kept = "TEL;TYPE=WORK:+7 495 2\r\nEMAIL:p@work.example\r\nORG:Рога и копыта;Отдел\r\n"
                       "NOTE:Две строки\\nзаметки\r\nTEL;X-NOMIRAD-SHOWN=1;TYPE=CELL;TYPE=PREF:+7 916 1\r\n";
        const std::vector<qint64> ids = db.add({contact});
        const QString path = sandbox.path(QStringLiteral("google.csv"));
        std::atomic_bool cancelled = false;
        QCOMPARE(exportContacts(db.handle(), ids, ExportFormat::GoogleCsv, path, cancelled), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.startsWith("First Name,Middle Name,Last Name,Nickname,Birthday,Labels,E-mail 1 - Label,"));
        // The birthday is stored as day and month, 02.11, and written as month and day after two
        // dashes in place of the year, --11-02.
        QVERIFY(written.contains(",--11-02,Друзья,"));
        QCOMPARE(written.count("+7 916 1"), 1); // the mobile's own line is the field's, not a further phone
        const ContactRecord back = readAll(written, false).front();
        QCOMPARE(back.values, contact.values);
        // The kept lines are rebuilt from columns, so they come in a different order from the one
        // above. The department after the semicolon in ORG and the line marked as shown do not
        // come back; the work type of the phone does.
        QCOMPARE(back.kept, QByteArray("ORG:Рога и копыта\r\nNOTE:Две строки\\nзаметки\r\nEMAIL:p@work.example\r\n"
                                       "TEL;TYPE=WORK:+7 495 2\r\n"));
    }

    // A column of the user's own (an Access file's) that no field reads
    // travels as a kept line naming it and comes back into that column.
    void theTablesOwnFurtherColumnsTravelWithTheContact()
    {
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("access.mdb")));
        // Adds a column the program does not know and fills it by plain SQL, as if the file had
        // come from elsewhere.
        sqlite3_exec(db.handle(), "ALTER TABLE Nomirad ADD COLUMN \"Примечание\" TEXT", nullptr, nullptr, nullptr);
        sqlite3_exec(db.handle(), "INSERT INTO Nomirad(NikName,\"Примечание\") VALUES('Аня','ключ; от дачи')", nullptr,
                     nullptr, nullptr);
        ContactTable table(db.handle());
        ContactRecord contact;
        QVERIFY(table.read(1, contact));
        // The line holds the column's name, a semicolon and the value. A semicolon inside the
        // value is escaped, so that the first bare one still ends the name.
        QCOMPARE(contact.kept, QByteArray("X-NOMIRAD-COLUMN:Примечание;ключ\\; от дачи\r\n"));
        // The name is given in lower case on purpose: it must still find the column, although
        // SQLite by itself folds only ASCII letters. Reading back gives the column's own spelling.
        contact.kept = "X-NOMIRAD-COLUMN:примечание;новое\r\nNOTE:сверх\r\n";
        table.update(1, contact);
        QVERIFY(table.read(1, contact));
        QCOMPARE(contact.kept, QByteArray("X-NOMIRAD-COLUMN:Примечание;новое\r\nNOTE:сверх\r\n"));
        // A card that does not name the column leaves it as it was.
        contact.kept.clear();
        table.update(1, contact);
        QVERIFY(table.read(1, contact));
        // The NOTE is gone because an update replaces the kept lines, while the column's line is
        // made anew from the value still in the table.
        QCOMPARE(contact.kept, QByteArray("X-NOMIRAD-COLUMN:Примечание;новое\r\n"));
        QVERIFY(!vCardOf(contact).isEmpty());
        QVERIFY(vCardOf(contact).contains("X-NOMIRAD-COLUMN:Примечание;новое\r\n"));
    }

    // Cards as phones, address books and servers write them, each file
    // beside what it must give (tests/fixtures/vcard/README.md).
    void readsVCardsAsOtherProgramsWriteThem_data()
    {
        QTest::addColumn<QString>("path");
        const QDir fixtures(QString::fromLocal8Bit(qgetenv("VCARD_FIXTURES")));
        const QStringList files = fixtures.entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
        // An empty list fails here, so a wrong folder cannot pass for fixtures that all read well.
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << fixtures.filePath(file);
    }
    void readsVCardsAsOtherProgramsWriteThem()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::vector<ContactRecord> contacts = readAll(file.readAll(), true);
        // The fields, the kept lines and the card written back, line by line.
        const QStringList got = referenceLines(contacts);
        // The reference has the same name with .ref in place of the four characters .vcf.
        QFile reference(path.chopped(4) + QStringLiteral(".ref"));
        // With the variable set, the reference is overwritten with the present result before it is
        // compared. Such a run shows nothing about correctness, and it does so for every fixture
        // that is run.
        if (qEnvironmentVariableIsSet(
                "NOMIRAD_WRITE_REFERENCES")) { // a new fixture's first reference, to be read by eye
            QVERIFY(reference.open(QIODevice::WriteOnly));
            reference.write((got.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            reference.close();
        }
        QVERIFY2(reference.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(reference.fileName()));
        // The last line feed is cut off first, otherwise split would add an empty line that the
        // result does not have.
        const QStringList expected = QString::fromUtf8(reference.readAll()).chopped(1).split(QLatin1Char('\n'));
        // Compares up to the shorter length before comparing the sizes, so a failure names the
        // first line that differs and not merely two counts.
        for (qsizetype i = 0; i < std::min(got.size(), expected.size()); ++i)
            QVERIFY2(
                got[i] == expected[i],
                qPrintable(QStringLiteral("line %1: «%2», the reference «%3»").arg(i + 1).arg(got[i], expected[i])));
        QCOMPARE(got.size(), expected.size());

        // What was read goes out and comes back the same.
        const Sandbox sandbox;
        Database from(sandbox.path(QStringLiteral("from.mdb")));
        const std::vector<qint64> ids = from.add(contacts);
        const QString out = sandbox.path(QStringLiteral("out.vcf"));
        std::atomic_bool cancelled = false;
        QCOMPARE(exportContacts(from.handle(), ids, ExportFormat::VCard, out, cancelled), int(ids.size()));
        Database into(sandbox.path(QStringLiteral("into.mdb")));
        // An import skips exact copies and empty contacts, so this count holds only while a
        // fixture has no two equal contacts and none without content.
        QCOMPARE(importFile(into, out).added, int(ids.size()));
        const std::vector<ContactRecord> back = into.contacts();
        // Only the fields are compared after the round trip; the kept lines were checked against
        // the reference above.
        for (std::size_t i = 0; i < contacts.size(); ++i)
            QCOMPARE(back[i].values, contacts[i].values);
    }

    void readsTheAddressBooksOfMailProgramsFromCsv()
    {
        // Phones have their kind in a neighbouring column, and the home number comes first, so a
        // reader going by position would swap the two fields. Cells join several values with " :::
        // ": the first fills the field, the rest become kept lines. The group that starts with an
        // asterisk is passed over in favour of the named one. The address has a line break inside
        // its quotes.
        const QByteArray google =
            "Name,Given Name,Additional Name,Family Name,Nickname,Birthday,Group Membership,E-mail 1 - Value,"
            "Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Address 1 - Formatted\n"
            "Иван Петров,Иван,Сергеевич,Петров,,1980-05-12,* myContacts ::: Друзья,ivan@example.ru ::: i@work.example,"
            "Home,+7 495 1,Mobile,+7 916 2 ::: +7 916 3,\"Москва,\nул. Ленина\"\n";
        // (the e-mail cell holds two addresses, as Google writes them)
        QCOMPARE(readAll(google, false).front().values, record({{F::Nickname, "Иван Петров"},
                                                                {F::Family, "Петров"},
                                                                {F::Name, "Иван"},
                                                                {F::Lastname, "Сергеевич"},
                                                                {F::Mobile, "+7 916 2"},
                                                                {F::HomePhone, "+7 495 1"},
                                                                {F::Mail, "ivan@example.ru"},
                                                                {F::Address, "Москва,\nул. Ленина"},
                                                                {F::Birthday, "12.05.1980"},
                                                                {F::Group, "Друзья"}})
                                                            .values);
        // The cells' further values stay with the contact, as vCard lines.
        QCOMPARE(readAll(google, false).front().kept,
                 QByteArray("X-NOMIRAD-COLUMN:Name;Иван Петров\r\nEMAIL:i@work.example\r\nTEL;TYPE=CELL:+7 916 3\r\n"));
        // This file starts with a byte-order mark and is separated by semicolons, so neither may
        // end up in the first column's name. The date 5/12/1980 could be read both ways and is
        // expected as month first, giving 12.05.1980. There is no nickname column, so one is made
        // of the given and family names.
        const QByteArray outlook = "\xEF\xBB\xBF\"First Name\";\"Middle Name\";\"Last Name\";\"E-mail Address\";"
                                   "\"Mobile Phone\";\"Home Street\";\"Home City\";\"Birthday\";\"Categories\";"
                                   "\"Business Phone\"\r\n"
                                   "Anna;;Smith;a@b.c;555;Main St 1;Springfield;5/12/1980;Work;777\r\n"
                                   "Bob;;;;;;;0/0/00;;888\r\n";
        const std::vector<ContactRecord> contacts = readAll(outlook, false);
        QCOMPARE(contacts.size(), std::size_t(2));
        QCOMPARE(contacts[0].values, record({{F::Nickname, "Anna Smith"},
                                             {F::Family, "Smith"},
                                             {F::Name, "Anna"},
                                             {F::Mobile, "555"},
                                             {F::Mail, "a@b.c"},
                                             {F::Address, "Main St 1, Springfield"},
                                             {F::Birthday, "12.05.1980"},
                                             {F::Group, "Work"}})
                                         .values);
        // A date of zeros stands for no birthday and must leave the field empty.
        QCOMPARE(contacts[1][F::Birthday], QString());
        QCOMPARE(contacts[1][F::Mobile], QStringLiteral("888")); // his only phone, a business one
        QCOMPARE(contacts[0].kept, QByteArray("TEL;TYPE=WORK:777\r\n"));

        // Outlook's Russian edition: its column names in Russian, in
        // Windows-1251; an e-mail of type SMTP is the plain one.
        const QByteArray russian =
            QStringLiteral("\"Имя\",\"Отчество\",\"Фамилия\",\"Организация\",\"Должность\",\"Рабочий телефон\","
                           "\"Домашний телефон\",\"Мобильный телефон\",\"Адрес эл. почты\",\"Тип эл. почты\","
                           "\"День рождения\",\"Заметки\"\r\n"
                           "Анна,Ивановна,Смирнова,\"ООО «Ромашка»\",Бухгалтер,+7 495 1,+7 495 2,+7 916 3,"
                           "anna@example.ru,SMTP,12.05.1980,\"Звонить, после 18:00\"\r\n")
                .toUtf8();
        QStringEncoder toWindows1251("windows-1251");
        // Which names of encodings QStringEncoder knows depends on how Qt was built, so an
        // unsupported one is reported here and not as a puzzling mismatch further on.
        QVERIFY(toWindows1251.isValid());
        const std::vector<ContactRecord> russians = readAll(toWindows1251.encode(QString::fromUtf8(russian)), false);
        QCOMPARE(russians.size(), std::size_t(1));
        QCOMPARE(russians[0].values, record({{F::Nickname, "Анна Смирнова"},
                                             {F::Family, "Смирнова"},
                                             {F::Name, "Анна"},
                                             {F::Lastname, "Ивановна"},
                                             {F::Mobile, "+7 916 3"},
                                             {F::HomePhone, "+7 495 2"},
                                             {F::Mail, "anna@example.ru"},
                                             {F::Birthday, "12.05.1980"}})
                                         .values);
        // The comma in the quoted note belongs to the value, so it is escaped in the kept vCard
        // line. The column with the kind of e-mail address leaves no line at all.
        QCOMPARE(russians[0].kept, QByteArray("ORG:ООО «Ромашка»\r\nTITLE:Бухгалтер\r\nNOTE:Звонить\\, после 18:00\r\n"
                                              "TEL;TYPE=WORK:+7 495 1\r\n"));
        QCOMPARE(contacts[1].kept, QByteArray("TEL;X-NOMIRAD-SHOWN=1;TYPE=WORK:888\r\n")); // it goes out as one

        // A vCard's work phone is no home phone.
        const std::vector<ContactRecord> cards =
            readAll("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Анна\r\nTEL;TYPE=WORK:1\r\n"
                    "TEL;TYPE=CELL:2\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                    "FN:Боб\r\nTEL;TYPE=WORK:3\r\nEND:VCARD\r\n",
                    true);
        // With a mobile number present, the work phone stays out of both phone fields and is only
        // kept. In the second card it is the sole number and fills the mobile field, so that the
        // contact does not look as if it had no phone.
        QCOMPARE(cards[0][F::Mobile], QStringLiteral("2"));
        QCOMPARE(cards[0][F::HomePhone], QString());
        QCOMPARE(cards[0].kept, QByteArray("TEL;TYPE=WORK:1\r\n"));
        QCOMPARE(cards[1][F::Mobile], QStringLiteral("3"));
        // shown in the mobile field, and written back as the work phone it was
        QCOMPARE(cards[1].kept, QByteArray("TEL;X-NOMIRAD-SHOWN=1;TYPE=WORK:3\r\n"));
    }

    // Outlook on Russian Windows saves its CSV in the system's code page:
    // recognised, and the summary says which it was read in.
    void aCsvInARussianCodePageIsRecognised_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("ivan");
        QTest::addColumn<QByteArray>("petrov");
        // Every row holds the same two words as raw bytes of its own code page. The result must be
        // the same text, so a wrong guess between the pages cannot go unnoticed.
        QTest::newRow("windows-1251") << QByteArray("windows-1251") << QByteArray("\xC8\xE2\xE0\xED")
                                      << QByteArray("\xCF\xE5\xF2\xF0\xEE\xE2");
        QTest::newRow("cp866") << QByteArray("cp866") << QByteArray("\x88\xA2\xA0\xAD")
                               << QByteArray("\x8F\xA5\xE2\xE0\xAE\xA2");
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QByteArray("\xE9\xD7\xC1\xCE")
                                << QByteArray("\xF0\xC5\xD4\xD2\xCF\xD7");
    }
    void aCsvInARussianCodePageIsRecognised()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, ivan);
        QFETCH(QByteArray, petrov);
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        writeFile(sandbox.path(QStringLiteral("in.csv")),
                  "First Name,Last Name,Mobile Phone\r\nAnna,Smith,1\r\n" + ivan + ',' + petrov + ",2\r\n");
        const ImportSummary summary = importFile(db, sandbox.path(QStringLiteral("in.csv")));
        QCOMPARE(summary.added, 2);
        QVERIFY2(
            describe(summary).contains(
                QStringLiteral("прочитан в кодировке %1 (первая такая строка: 3)").arg(QString::fromLatin1(codePage))),
            qPrintable(describe(summary)));
        QCOMPARE(db.contacts().back()[F::Nickname], QStringLiteral("Иван Петров"));
    }

    void aBadFileIsRefusedByNameAndNothingIsAdded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The message is only the part of the text that matters for the case, looked for with
        // contains, not the whole error.
        const auto row = [](const char *name, const char *file, const QByteArray &bytes, const char *message) {
            QTest::newRow(name) << QString::fromUtf8(file) << bytes << QString::fromUtf8(message);
        };
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Первый\r\nEND:VCARD\r\n";
        const QByteArray huge = card + "BEGIN:VCARD\r\nNOTE:" + QByteArray(9 << 20, 'x')
                                + "\r\nFN:" + QByteArray(9 << 20, 'y') + "\r\nEND:VCARD\r\n";
        row("no vCard", "a.vcf", "Hello, world\n", "строка 1: это не файл vCard");
        row("invalid UTF-8", "a.vcf", card + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xff\xfe\r\nEND:VCARD\r\n",
            "строка 7: текст не в кодировке UTF-8");
        // The length is given outright because the bytes include a zero, at which a plain C string
        // would end.
        row("binary junk", "a.vcf", card + QByteArray("BEGIN:VCARD\r\n\x01\x02\x03\x00\x04\r\nEND:VCARD\r\n", 27),
            "строка 6: строка не похожа на строку vCard");
        row("unknown charset", "a.vcf", "BEGIN:VCARD\r\nFN;CHARSET=x-nothing:a\r\nEND:VCARD\r\n",
            "строка 2: неизвестная кодировка «x-nothing»");
        row("a huge value", "a.vcf", huge, "строка 7: значение длиннее 8 МБ");
        // 3 MiB without a line end, so that the limit of one megabyte is passed well before the
        // data runs out.
        row("no line end in the first megabyte", "a.vcf", "BEGIN:VCARD" + QByteArray(3 << 20, 'x'),
            "в его первом мегабайте нет ни одного конца строки");
        row("no line end in a CSV's first megabyte", "a.csv", "NikName," + QByteArray(3 << 20, ';'),
            "в его первом мегабайте нет ни одного конца строки");
        row("unbalanced quote", "a.csv", "NikName,Family\r\nА,Б\r\n\"В,Г\r\nД,Е\r\n",
            "строка 3: кавычка, открытая в этой строке, не закрыта");
        row("foreign columns", "a.csv", "x,y,z\r\n1,2,3\r\n",
            "строка 1: в первой строке нет ни одного известного названия");
        row("CSV in UTF-8, then not", "a.csv", "NikName\r\nПётр\r\n\xcf\xe5\xf2\xf0\r\n",
            "строка 3: текст не в кодировке UTF-8 (байты CF E5 F2 F0 с 1-го байта значения), хотя");
        // The two ASCII letters are bytes 1 and 2, so the stray lead byte is the third. A charset
        // named in the card is taken at its word, and no other is tried.
        row("bad bytes said to be UTF-8", "a.vcf",
            "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8:ab\xd0\r\nEND:VCARD\r\n",
            "строка 3: текст не в кодировке UTF-8 (байты D0 с 3-го байта значения)");
        row("empty CSV", "a.csv", QByteArray(), "файл пуст");
    }
    void aBadFileIsRefusedByNameAndNothingIsAdded()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        // One contact is there beforehand, so the check at the end tells a table left alone from
        // one that was emptied.
        db.add({record({{F::Nickname, "Был"}})});
        writeFile(sandbox.path(name), bytes);
        try {
            importFile(db, sandbox.path(name));
            QFAIL("the file was taken");
        } catch (const AppError &e) {
            // The text must name both the reason and the full path, as the person importing may
            // have chosen among many files.
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY2(e.message().contains(sandbox.path(name)), qPrintable(e.message()));
        }
        QCOMPARE(db.contacts().size(), std::size_t(1));
        // Autocommit is nonzero outside a transaction, and the expression is true exactly then.
        QVERIFY(!sqlite3_get_autocommit(db.handle()) == false); // no transaction left open
    }

    // Line ends as every system and phone writes them, with and without a
    // byte-order mark: the same contacts each time.
    void anyLineEndsAndAByteOrderMarkReadAlike_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::newRow("LF") << QByteArray("\n") << false;
        QTest::newRow("CR LF, BOM") << QByteArray("\r\n") << true;
        QTest::newRow("CR alone") << QByteArray("\r") << false;
        QTest::newRow("CR alone, BOM") << QByteArray("\r") << true;
        QTest::newRow("CR CR LF (a phone's)") << QByteArray("\r\r\n") << false;
        // The word is a sign for the function that writes the bytes, not a line end itself.
        QTest::newRow("mixed") << QByteArray("mixed") << true;
    }
    void anyLineEndsAndAByteOrderMarkReadAlike()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, byteOrderMark);
        // Puts a line end after every line, the last one included. For the mixed case line i takes
        // ends[i % 4]: CR LF, LF, CR, CR CR LF, then from the start again.
        const auto written = [&](const QList<QByteArray> &lines) {
            const QList<QByteArray> ends{"\r\n", "\n", "\r", "\r\r\n"};
            QByteArray bytes = byteOrderMark ? "\xEF\xBB\xBF" : "";
            for (qsizetype i = 0; i < lines.size(); ++i)
                bytes += lines[i] + (lineEnd == "mixed" ? ends[i % ends.size()] : lineEnd);
            return bytes;
        };
        // The first card breaks a quoted-printable value with = at the line's end, the second
        // folds its name with a leading space. Both need the line end recognised as exactly one:
        // CR CR LF read as two would put an empty line in between. An empty line also stands
        // between the cards.
        const QList<QByteArray> vCard{"BEGIN:VCARD",
                                      "VERSION:2.1",
                                      "N:Петров;Иван",
                                      "EMAIL;INTERNET:ivan@example.org",
                                      "ADR;ENCODING=QUOTED-PRINTABLE:;;=D0=9C=D0=BE=D1=81=",
                                      "=D0=BA=D0=B2=D0=B0",
                                      "END:VCARD",
                                      "",
                                      "BEGIN:VCARD",
                                      "VERSION:3.0",
                                      "FN:Анна",
                                      " Сидорова",
                                      "TEL;TYPE=CELL:+7 900",
                                      "END:VCARD"};
        const std::vector<ContactRecord> cards = readAll(written(vCard), true);
        QCOMPARE(cards.size(), std::size_t(2));
        QCOMPARE(cards[0].values, record({{F::Nickname, "Иван Петров"},
                                          {F::Family, "Петров"},
                                          {F::Name, "Иван"},
                                          {F::Mail, "ivan@example.org"},
                                          {F::Address, "Москва"}})
                                      .values);
        // Unfolding removes the line end together with the one space after it, so the two halves
        // of the name are joined without a gap.
        QCOMPARE(cards[1].values, record({{F::Nickname, "АннаСидорова"}, {F::Mobile, "+7 900"}}).values);

        const QList<QByteArray> csv{"NikName,Mobile,Adress", "Иван,1,\"две", "строки\"", "Анна,2,"};
        const std::vector<ContactRecord> rows = readAll(written(csv), false);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0][F::Nickname], QStringLiteral("Иван"));
        // Whatever line end the file used inside the quotes, the value holds a single LF.
        QCOMPARE(rows[0][F::Address], QStringLiteral("две\nстроки"));
        QCOMPARE(rows[1].values, record({{F::Nickname, "Анна"}, {F::Mobile, "2"}}).values);
    }

    // A last card without its END line (as some programs leave it) is taken,
    // and the summary says so; a card without a name is listed by its
    // organisation, e-mail or phone, never as a blank row.
    void aCutLastCardAndNamelessCardsAreTakenAndTold()
    {
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        // Three cards of five lines and one of four make 19 lines, and the last has no line end
        // either, so reading has to cope with both at once.
        writeFile(sandbox.path(QStringLiteral("in.vcf")),
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:ООО Ромашка;Бухгалтерия\r\nTEL:1\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nEMAIL:a@example.org\r\nTEL:2\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nTEL;TYPE=CELL:3\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Второй\r\nTEL:4");
        const ImportSummary summary = importFile(db, sandbox.path(QStringLiteral("in.vcf")));
        QCOMPARE(summary.added, 4);
        QVERIFY2(describe(summary).contains(QStringLiteral("нет строки «END:VCARD», строка 19")),
                 qPrintable(describe(summary)));
        QStringList nicknames;
        for (const ContactRecord &contact : db.contacts())
            nicknames << contact[F::Nickname];
        // The first card is listed by the first part of its organisation although it has a phone,
        // the second by its e-mail for the same reason. The third has an N of empty parts only,
        // which counts as no name, and falls back to the phone.
        QCOMPARE(nicknames, QStringList({QStringLiteral("ООО Ромашка"), QStringLiteral("a@example.org"),
                                         QStringLiteral("3"), QStringLiteral("Второй")}));
    }

    void onlyRegularFilesAreRead()
    {
        const Sandbox sandbox;
        const QString pipe = sandbox.path(QStringLiteral("pipe.vcf"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // The three paths are a pipe, a device that gives zeros without end, and the sandbox
        // folder itself, which an empty name stands for.
        for (const QString &path : {pipe, QStringLiteral("/dev/zero"), sandbox.path(QString())}) {
            try {
                ContactSource source(path); // a pipe would hold the opening here for ever
                QFAIL(qPrintable(path + QStringLiteral(" was opened")));
            } catch (const AppError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("это не обычный файл"))
                             || e.message().contains(QStringLiteral("это папка")),
                         qPrintable(e.message()));
            }
        }
    }

    void copiesAreSkippedAndACancelLeavesTheTableAsItWas()
    {
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        db.add({record({{F::Nickname, "Был"}, {F::Mobile, "1"}})});
        // Five rows: a copy of the contact already in the table, one that differs from it in the
        // phone, a new one, the same new one again, and an empty one. That gives 2 added, 2 copies
        // and 1 empty, so copies are looked for within the file as well as in the table.
        writeFile(sandbox.path(QStringLiteral("in.csv")),
                  "NikName,Mobile\r\nБыл,1\r\nБыл,2\r\nНовый,\r\nНовый,\r\n,\r\n");
        ImportSummary summary = importFile(db, sandbox.path(QStringLiteral("in.csv")));
        QCOMPARE(summary.added, 2);
        QCOMPARE(summary.copies, 2);
        QCOMPARE(summary.empty, 1);
        QVERIFY(describe(summary).contains(QStringLiteral("точных копий")));
        QCOMPARE(importFile(db, sandbox.path(QStringLiteral("in.csv"))).added, 0);

        ContactSource source(sandbox.path(QStringLiteral("in.csv")));
        // The flag is already set when the import starts. The result reports this through its
        // cancelled member and not by an exception.
        std::atomic_bool cancelled = true;
        QVERIFY(importContacts(db.handle(), source.reader(), cancelled).cancelled);
        // One contact from the start and two from the first import.
        QCOMPARE(db.contacts().size(), std::size_t(3));
        QVERIFY(sqlite3_get_autocommit(db.handle()));
    }

    void anExportThatCannotBeWrittenLeavesNoFile()
    {
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        const std::vector<qint64> ids = db.add({record({{F::Nickname, "Был"}})});
        std::atomic_bool cancelled = false;
        const QString path = sandbox.path(QStringLiteral("no such folder/out.vcf"));
        try {
            exportContacts(db.handle(), ids, ExportFormat::VCard, path, cancelled);
            QFAIL("written into a folder that is not there");
        } catch (const AppError &e) {
            // The text ends with the system's reason in words, which tells a missing folder apart
            // from other failures to write.
            QVERIFY2(e.message().endsWith(QStringLiteral(": нет такого файла или папки.")), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(path));
        // A cancelled export leaves what was there before.
        writeFile(sandbox.path(QStringLiteral("old.txt")), "old");
        // Cancelling raises no error here: the call returns and the old bytes stay.
        cancelled = true;
        exportContacts(db.handle(), ids, ExportFormat::Text, sandbox.path(QStringLiteral("old.txt")), cancelled);
        QCOMPARE(sandbox.readFile(QStringLiteral("old.txt")), QByteArray("old"));
    }

    // An export goes only over a regular file: a pipe stays a pipe, a
    // device is not touched; a file with another hard link is written in
    // place, the link kept, and no copy left beside it.
    void anExportGoesOnlyOverARegularFileAndKeepsItsLinks()
    {
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        const std::vector<qint64> ids = db.add({record({{F::Nickname, "Был"}})});
        std::atomic_bool cancelled = false;
        const QString pipe = sandbox.path(QStringLiteral("pipe.vcf"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const QString &path : {pipe, QStringLiteral("/dev/null")}) {
            try {
                exportContacts(db.handle(), ids, ExportFormat::VCard, path, cancelled);
                QFAIL(qPrintable(path + QStringLiteral(" was written over")));
            } catch (const AppError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("это не обычный файл")), qPrintable(e.message()));
            }
        }
        // lstat looks at the path itself, so a pipe replaced by a regular file or by a symbolic
        // link would be noticed.
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QCOMPARE(::stat("/dev/null", &status), 0);
        QVERIFY(S_ISCHR(status.st_mode));

        const QString path = sandbox.path(QStringLiteral("out.vcf"));
        const QString link = sandbox.path(QStringLiteral("link.vcf"));
        writeFile(path, "old");
        // Both names now lead to the same file. An export that wrote a new file and renamed it
        // over the path would leave the link with the old bytes; the new card seen through the
        // link proves the writing was done in place.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(exportContacts(db.handle(), ids, ExportFormat::VCard, path, cancelled), 1);
        QVERIFY(sandbox.readFile(QStringLiteral("link.vcf")).contains("NICKNAME:Был"));
        // The three are the database, out.vcf and link.vcf. QDir counts a pipe as a system file
        // and leaves it out, and hidden files are included so that a temporary one would be found.
        QCOMPARE(QDir(sandbox.path(QString())).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // A disk that fills up (here: a limit on the size of files written)
    // fails the export, whether the bytes that do not fit are written on the
    // way or at the end, and the file that was there stays as it was.
    void anExportOntoAFullDiskFailsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("contacts");
        // Either count has to give more than the 4096 bytes allowed below. For 40 contacts that
        // takes at least 103 bytes a card.
        QTest::newRow("the last bytes do not fit") << 40;
        QTest::newRow("bytes on the way do not fit") << 2000;
    }
    void anExportOntoAFullDiskFailsAndKeepsTheOldFile()
    {
        QFETCH(int, contacts);
        const Sandbox sandbox;
        Database db(sandbox.path(QStringLiteral("db.mdb")));
        std::vector<ContactRecord> many;
        for (int i = 0; i < contacts; ++i)
            many.push_back(record({{F::Nickname, "Контакт"}, {F::Address, "улица, дом"}, {F::Mobile, "+7 900 000"}}));
        // The database is filled and the old file written before the limit is set, because the
        // limit holds for every file this process writes.
        const std::vector<qint64> ids = db.add(many);
        writeFile(sandbox.path(QStringLiteral("out.vcf")), "old");
        rlimit was{};
        getrlimit(RLIMIT_FSIZE, &was);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an ordinary
        // error that the export can report. This must come before the limit is lowered.
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = was;
        // Only the soft limit is lowered. The hard one stays, so the old value can be set again
        // without special rights.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        // The message is kept and checked only after the limit and the signal are restored. A
        // failed check returns from the function at once, and made earlier it would leave both in
        // force for the tests that follow.
        QString message;
        try {
            const std::atomic_bool cancelled = false;
            exportContacts(db.handle(), ids, ExportFormat::VCard, sandbox.path(QStringLiteral("out.vcf")), cancelled);
        } catch (const AppError &e) {
            message = e.message();
        }
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, ignored);
        QVERIFY2(message.contains(QStringLiteral("Не удаётся записать файл")), qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral(": файл больше допустимого размера.")), qPrintable(message));
        QCOMPARE(sandbox.readFile(QStringLiteral("out.vcf")), QByteArray("old"));
        // The pattern also matches longer names that begin with out.vcf, so a partly written file
        // left beside the old one would show.
        QCOMPARE(QDir(sandbox.path(QString())).entryList({QStringLiteral("out.vcf*")}, QDir::Files),
                 QStringList(QStringLiteral("out.vcf")));
    }
};

QTEST_GUILESS_MAIN(ExchangeTest)
#include "exchangetest.moc"
