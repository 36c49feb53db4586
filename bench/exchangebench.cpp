// Contacts in and out, timed as whole processes by the caller against
// sqlite3 doing the nearest thing:
//   exchange-bench files N DIR     DIR/contacts.vcf, DIR/contacts.csv (a header row) and DIR/full.mdb
//   exchange-bench phones N DIR    DIR/phones.vcf as phones write cards (vCard 2.1 quoted-printable and
//                                  3.0 with item groups, one in ten with a 6 KB photo) and DIR/phones.csv,
//                                  the same contacts in this program's CSV (what has no field in its last column)
//   exchange-bench import DB VCF   a new database DB with the contacts of VCF
//   exchange-bench export DB OUT   every contact of DB to OUT as vCard
//   exchange-bench access MDB DB   the table of the Access file MDB converted into a new DB
//                                  (against mdb-export of the same table)
//   exchange-bench idle            nothing: the process's own start and memory
//   exchange-bench report DATA     all of it at 100,000 contacts, each as a child process, medians of 3
#include "contactdb.h"
#include "data/connection.h"
#include "data/newdatabase.h"
#include "exchange/contactexport.h"
#include "exchange/contactimport.h"
#include "exchange/contactreader.h"
#include "exchange/contactwriter.h"
#include "exchange/jetfile.h"
#include "exchange/workcontrol.h"
#include "exchange/vcardwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Lays the fields out in the order the CSV header relies on: files() and phones() name column i
// with columnName(ContactField(i)) and write values[i] under it.
ContactRecord recordOf(const ContactDb::Contact &c)
{
    ContactRecord r;
    r.values = {c.nikName, c.family, c.name,   c.lastname, c.mobile, c.homePhone,
                c.mail,    c.icq,    c.adress, c.date,     c.group};
    return r;
}

// Writes the same synthetic contacts in three forms, so that import and export can be set against
// sqlite3 working on equal data. Returns 1 when the .vcf or the .csv cannot be opened.
int files(int count, const QString &dir)
{
    QDir().mkpath(dir);
    const std::vector<ContactDb::Contact> contacts = ContactDb::syntheticContacts(count);
    QFile vcf(dir + QStringLiteral("/contacts.vcf"));
    QFile csv(dir + QStringLiteral("/contacts.csv"));
    if (!vcf.open(QIODevice::WriteOnly) || !csv.open(QIODevice::WriteOnly))
        return 1;
    // The header row is needed by report(), where sqlite3's .import takes the column names of its
    // new table from the first row.
    QStringList header;
    for (int field = 0; field < ContactFieldCount; ++field)
        header << columnName(ContactField(field));
    csv.write(csvLineOf(header) + "\r\n");
    for (const ContactDb::Contact &c : contacts) {
        vcf.write(vCardOf(recordOf(c)));
        const ContactRecord r = recordOf(c);
        csv.write(csvLineOf(QStringList(r.values.begin(), r.values.end())) + "\r\n");
    }
    // ContactDb::create throws on an existing file, so one from an earlier run has to go first.
    QFile::remove(dir + QStringLiteral("/full.mdb"));
    ContactDb::create(dir + QStringLiteral("/full.mdb"), contacts);
    return 0;
}

// Encodes the UTF-8 bytes outside ASCII and the equals sign itself, and passes the rest through:
// "И" is the bytes D0 98 and becomes "=D0=98". It puts in no soft line breaks, so a long value
// stays on one line.
QByteArray quotedPrintable(const QString &text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        // The cast matters where char is signed: there the byte D0 would be negative and fail the
        // comparison with 0x80.
        if (uchar(c) >= 0x80 || c == '=')
            out += '=' + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

// Writes each contact twice, as a phone-style card and as a CSV row. What a card holds beyond the
// eleven contact fields is gathered as vCard lines in the row's extra last column. Returns 1 when
// either output cannot be opened.
int phones(int count, const QString &dir)
{
    QDir().mkpath(dir);
    const std::vector<ContactDb::Contact> contacts = ContactDb::syntheticContacts(count);
    QFile vcf(dir + QStringLiteral("/phones.vcf"));
    QFile csv(dir + QStringLiteral("/phones.csv"));
    if (!vcf.open(QIODevice::WriteOnly) || !csv.open(QIODevice::WriteOnly))
        return 1;
    // A made-up base64 value of 6144 characters. Since 7 and 64 share no factor, the index steps
    // through all 64 letters (A, H, O and so on) before it repeats.
    QByteArray photo = "PHOTO;ENCODING=BASE64;TYPE=JPEG:";
    for (int i = 0; i < 6144; ++i)
        photo += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 7) % 64];
    QStringList header;
    for (int field = 0; field < ContactFieldCount; ++field)
        header << columnName(ContactField(field));
    // The << appends to header itself and returns it, so the row has the contact columns and then
    // "vCard".
    csv.write(csvLineOf(header << QStringLiteral("vCard")) + "\r\n");
    int n = 0;
    for (const ContactDb::Contact &c : contacts) {
        QByteArray card;
        // The work number and the organisation have no column of their own, so they are kept as
        // vCard lines. They are written in one plain form, whichever version the card itself uses.
        QByteArray kept = "TEL;TYPE=WORK:+7 495 " + QByteArray::number(n) + "\r\nORG:Организация "
                          + QByteArray::number(n % 1000).toUpper() + "\r\n";
        // Even contacts get a 2.1 card with quoted-printable names, odd ones a 3.0 card with item
        // groups.
        if (n % 2 == 0) {
            card = "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:"
                   + quotedPrintable(c.family) + ';' + quotedPrintable(c.name) + ';' + quotedPrintable(c.lastname)
                   + ";;\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + quotedPrintable(c.nikName)
                   + "\r\nTEL;CELL:" + c.mobile.toUtf8() + "\r\nTEL;HOME:" + c.homePhone.toUtf8()
                   + "\r\nTEL;WORK:+7 495 " + QByteArray::number(n) + "\r\nEMAIL;INTERNET:" + c.mail.toUtf8()
                   + "\r\nORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:"
                   + quotedPrintable(QStringLiteral("Организация ") + QString::number(n % 1000)) + "\r\n";
        } else {
            card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + c.family.toUtf8() + ';' + c.name.toUtf8() + ';'
                   + c.lastname.toUtf8() + ";;\r\nFN:" + c.nikName.toUtf8() + "\r\nitem1.TEL;TYPE=CELL:"
                   + c.mobile.toUtf8() + "\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\nTEL;TYPE=HOME:" + c.homePhone.toUtf8()
                   + "\r\nTEL;TYPE=WORK:+7 495 " + QByteArray::number(n) + "\r\nitem2.EMAIL;TYPE=INTERNET:"
                   + c.mail.toUtf8() + "\r\nORG:Организация " + QByteArray::number(n % 1000) + "\r\n";
            // The label goes in front because it comes before the work number and the organisation
            // in the card too.
            kept = "item1.X-ABLabel:_$!<Mobile>!$_\r\n" + kept;
        }
        // Multiples of ten are even, so the photos land only in 2.1 cards.
        if (n % 10 == 0) {
            // The property is 32 + 6144 = 6176 characters and is cut into 84 pieces: 83 of 74
            // characters and a last one of 34. Each piece but the first starts with a blank, which
            // marks it as a continuation of the line before.
            for (qsizetype at = 0; at < photo.size(); at += 74) // folded, as phones write it
                card += (at ? " " : "") + photo.mid(at, 74) + "\r\n";
            // The kept copy is a single unfolded line. Only the part after the first colon is
            // reused, under a 3.0 style property name.
            kept += "PHOTO;ENCODING=b;TYPE=JPEG:" + photo.mid(photo.indexOf(':') + 1) + "\r\n";
        }
        card += "END:VCARD\r\n";
        vcf.write(card);
        // The row ends with the kept lines as one value, line breaks included, so csvLineOf
        // receives a multi-line last field.
        ContactRecord r = recordOf(c);
        QStringList values(r.values.begin(), r.values.end());
        csv.write(csvLineOf(values << QString::fromUtf8(kept)) + "\r\n");
        ++n;
    }
    return 0;
}

// Median wall time of a command run three times, in seconds.
double medianSeconds(const QString &program, const QStringList &arguments)
{
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        // A new process for each run, with the timer started before it, so the program's own
        // start-up is part of the figure. Output is discarded, and the wait has no time limit.
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        process.waitForFinished(-1);
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    // With three sorted runs, index 1 is the median.
    return seconds[1];
}

// Times import and export by starting this same program as a child, each next to a sqlite3 command
// run through sh. The ratio printed is our time over sqlite3's, so 2.00x means twice as long.
int report(const QString &data)
{
    const QString dir = data + QStringLiteral("/exchange");
    // The data is kept between reports. The presence of full.mdb stands for the whole set, since
    // files() writes it after the .vcf and the .csv.
    if (!QFile::exists(dir + QStringLiteral("/full.mdb")) && files(100000, dir) != 0)
        return 1;
    const QString self = QCoreApplication::applicationFilePath();
    // The same columns as ContactDb::create makes, so that sqlite3 fills an equal table. The text
    // goes into the shell script inside single quotes and therefore must not contain one.
    const QString schema = QStringLiteral(
        "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY AUTOINCREMENT, NikName TEXT, Family TEXT, Name TEXT, Lastname "
        "TEXT, Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"group\" TEXT)");
    const double ours = medianSeconds(
        self, {QStringLiteral("import"), dir + QStringLiteral("/import.mdb"), dir + QStringLiteral("/contacts.vcf")});
    // The old file is removed in each run, as the import mode does with its own target. The CSV is
    // first loaded into a table x and then copied, which lets SQLite assign the IDs. Both
    // arguments go into one arg call, so a percent sign in the folder name is not taken for a
    // placeholder.
    const QString floorScript =
        QStringLiteral("rm -f '%1/floor.mdb' && sqlite3 '%1/floor.mdb' '%2' '.mode csv' "
                       "'.import %1/contacts.csv x' 'INSERT INTO Nomirad(NikName,Family,Name,"
                       "Lastname,Mobile,HomePhone,Mail,ICQ,Adress,Date,\"group\") SELECT * FROM x'")
            .arg(dir, schema);
    const double floor = medianSeconds(QStringLiteral("sh"), {QStringLiteral("-c"), floorScript});
    std::printf("import of 100,000 from a .vcf: %.3f s; sqlite3 .import of the same as CSV: %.3f s (%.2fx)\n", ours,
                floor, ours / floor);
    const double out = medianSeconds(
        self, {QStringLiteral("export"), dir + QStringLiteral("/full.mdb"), dir + QStringLiteral("/out.vcf")});
    // The nearest thing to our export: sqlite3 reads the whole table and writes it as CSV,
    // redirected to a file so that writing to disk is counted as well.
    const double outFloor = medianSeconds(QStringLiteral("sh"),
                                          {QStringLiteral("-c"), QStringLiteral("sqlite3 -csv '%1/full.mdb' 'SELECT * "
                                                                                "FROM Nomirad' > '%1/floor.csv'")
                                                                     .arg(dir)});
    std::printf("export of 100,000 to a .vcf: %.3f s; sqlite3 -csv of the table: %.3f s (%.2fx)\n", out, outFloor,
                out / outFloor);
    return 0;
}

} // namespace

// Exit code 0 means done, 1 that the work failed or moved no contact, and 2 that the arguments fit
// no mode. An exception from a mode is printed to stderr and ends in 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        // value(1) yields an empty string when there is no argument, so a bare call falls through
        // to the usage text.
        if (args.value(1) == QLatin1String("files") && args.size() == 4)
            return files(args[2].toInt(), args[3]);
        if (args.value(1) == QLatin1String("phones") && args.size() == 4)
            return phones(args[2].toInt(), args[3]);
        if (args.value(1) == QLatin1String("import") && args.size() == 4) {
            // Clears the target, so repeated timed runs each create the database anew instead of
            // adding to the last one's contacts.
            QFile::remove(args[2]);
            createContactDatabase(args[2]);
            Connection db(QStringLiteral("bench"));
            db.setFileName(args[2]);
            db.open();
            ContactSource source(args[3]);
            // The import takes a cancel flag; nothing here sets it, so it runs to the end.
            std::atomic_bool cancelled = false;
            const ImportSummary summary = importContacts(db.handle(), source.reader(), cancelled);
            return summary.added > 0 ? 0 : 1;
        }
        if (args.value(1) == QLatin1String("export") && args.size() == 4) {
            Connection db(QStringLiteral("bench"));
            db.setFileName(args[2]);
            db.setReadOnly(true);
            db.open();
            // The export works on a list of ids, so they are all collected first, which makes this
            // query part of the measured time. For this table rowid and ID are the same number.
            std::vector<qint64> ids;
            sqlite3_stmt *all = nullptr;
            sqlite3_prepare_v2(db.handle(), "SELECT rowid FROM Nomirad", -1, &all, nullptr);
            while (sqlite3_step(all) == SQLITE_ROW)
                ids.push_back(sqlite3_column_int64(all, 0));
            sqlite3_finalize(all);
            std::atomic_bool cancelled = false;
            return exportContacts(db.handle(), ids, ExportFormat::VCard, args[3], cancelled) > 0 ? 0 : 1;
        }
        if (args.value(1) == QLatin1String("access") && args.size() == 4) {
            QFile::remove(args[3]);
            WorkControl control;
            convertJetFile(args[2], args[3], control);
            return 0;
        }
        if (args.value(1) == QLatin1String("idle"))
            return 0;
        if (args.value(1) == QLatin1String("report") && args.size() == 3)
            return report(args[2]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(
        stderr,
        "usage: exchange-bench files N DIR | phones N DIR | import DB VCF | export DB OUT | access MDB DB | idle\n");
    return 2;
}
