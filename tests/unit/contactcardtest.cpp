/*
 * Puts vCard fixtures through the reader, the editable card and the writer, and checks that
 * nothing is lost or altered on the way. Bytes become ContactRecord values in cardsOf, a
 * ContactCard is built from a record, and record() turns it back into one that vCardOf can write
 * out. One test does this round trip without edits for each fixture; the others read or change one
 * known contact. The fixtures folder comes from the VCARD_FIXTURES environment variable, so it
 * must be set before the run.
 */
#include "exchange/contactcard.h"
#include "exchange/contactreader.h"
#include "exchange/vcardwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

std::vector<ContactRecord> cardsOf(const QByteArray &bytes)
{
    // The buffer is declared before the reader, so it is destroyed after it; the reader holds a
    // pointer to it and must not outlive it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<ContactReader> reader = makeVCardReader(&buffer, QStringLiteral("x.vcf"));
    std::vector<ContactRecord> contacts;
    ContactRecord contact;
    // The same record object is handed to the reader each time, so what is stored has to be a
    // copy.
    while (reader->next(contact))
        contacts.push_back(contact);
    return contacts;
}

QByteArray fixture(const QString &name)
{
    // A file that cannot be opened gives empty bytes rather than an error, so the caller has to
    // notice that no contact came out.
    QFile file(QDir(QString::fromLocal8Bit(qgetenv("VCARD_FIXTURES"))).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using F = ContactField;

} // namespace

class ContactCardTest : public QObject {
    Q_OBJECT
private slots:
    // A card opened and saved unchanged gives back the contact as it was,
    // for every kind of file the program reads.
    void anUnchangedCardGivesTheContactBack_data()
    {
        // Qt Test runs the slot of the same name without "_data" once for each row added here, so
        // a new .vcf file in the folder is covered without touching the code.
        QTest::addColumn<QString>("file");
        const QDir fixtures(QString::fromLocal8Bit(qgetenv("VCARD_FIXTURES")));
        for (const QString &file : fixtures.entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file)) << file;
    }
    void anUnchangedCardGivesTheContactBack()
    {
        QFETCH(QString, file);
        const std::vector<ContactRecord> contacts = cardsOf(fixture(file));
        // Without this check a missing or unreadable fixture would pass, because the loop below
        // would have nothing to compare.
        QVERIFY(!contacts.empty());
        for (const ContactRecord &contact : contacts) {
            const ContactRecord back = ContactCard(contact).record();
            QCOMPARE(back.values, contact.values);
            // (a 4.0 card's "TYPE=cell" may come back as the field's own "TYPE=CELL")
            QVERIFY2(vCardOf(back).toUpper() == vCardOf(contact).toUpper(), vCardOf(back).constData());
            // The first pass may change the letter case of a type, but a second must change
            // nothing at all, so here the records are compared whole and exactly.
            QCOMPARE(ContactCard(back).record(), back);
        }
    }

    // The iPhone's contact: every phone and e-mail with its label, the
    // organisation, title, note and photo.
    void everyPartOfACardIsShownByWhatItIs()
    {
        const ContactCard card(cardsOf(fixture(QStringLiteral("iphone-3.0.vcf"))).front());
        QStringList phones;
        // The indexes are handles to the card's own lines: label, text and component all take one,
        // so a value is always paired with the label of the same line.
        for (const int i : card.indexesOf("TEL"))
            phones << card.label(i) + QLatin1Char('=') + card.text(i);
        QCOMPARE(phones,
                 QStringList({QStringLiteral("Мобильный=+7 916 555-12-34"), QStringLiteral("дача=+7 495 111-22-33")}));
        QCOMPARE(card.label(card.indexesOf("EMAIL").front()), QStringLiteral("Почта")); // Apple's «Other»
        QCOMPARE(card.component(card.indexesOf("ORG").front(), 0), QStringLiteral("Школа № 5"));
        QCOMPARE(card.text(card.indexesOf("TITLE").front()), QStringLiteral("учитель"));
        const int address = card.indexesOf("ADR").front();
        QCOMPARE(card.label(address), QStringLiteral("Домашний адрес"));
        // Address components count from zero in the vCard order: post box, extended address,
        // street, city. Hence 2 is the street and 3 the city.
        QCOMPARE(card.component(address, 2), QStringLiteral("Ленинский пр., 10, кв. 3"));
        QCOMPARE(card.component(address, 3), QStringLiteral("Москва"));
        QCOMPARE(card.photo().size(), 512);
        // A byte of value 1 cannot occur in base64 text, so this shows that photo() returns
        // decoded bytes and not the encoded line.
        QCOMPARE(card.photo().at(1), char(1));
    }

    // Changes reach the fields and the kept lines alike, and go out in the
    // exported card: a kept phone's number, a label typed, a type chosen,
    // a new e-mail, the note, a photo; a phone emptied goes with its label.
    void changesGoIntoTheFieldsAndTheKeptLines()
    {
        ContactCard card(cardsOf(fixture(QStringLiteral("iphone-3.0.vcf"))).front());
        // Taken once, before any edit; the same indexes serve for the text and label changes
        // below.
        const QList<int> phones = card.indexesOf("TEL");
        card.setText(phones[1], QStringLiteral("+7 495 000-00-00"));
        card.setLabel(phones[1], QStringLiteral("Рабочий"));
        card.setLabel(phones[0], QStringLiteral("Сотовый, личный"));
        card.add("EMAIL", "TYPE=INTERNET", QStringLiteral("m@work.example"));
        // add returns the index of the new line, which is filled in afterwards. The comma and
        // semicolon are typed plain here and must come out escaped in the exported card.
        card.setText(card.add("NOTE", {}, QString()), QStringLiteral("Звонить, после 18:00; не раньше"));
        // The length is passed because the four bytes are raw data, not text.
        card.setPhoto(QByteArray("\x89PNG", 4), "PNG");
        // Component 1 of N is the given name, component 0 being the family name, so the change
        // must show up in the Name field.
        card.setComponent(card.indexesOf("N").front(), 1, QStringLiteral("Марья"));
        const ContactRecord contact = card.record();
        QCOMPARE(contact[F::Name], QStringLiteral("Марья"));
        QCOMPARE(contact[F::Mobile], QStringLiteral("+7 916 555-12-34"));
        // The second phone now carries the work type and the first is a mobile, so nothing is left
        // for the home phone field.
        QCOMPARE(contact[F::HomePhone], QString());
        const QByteArray out = vCardOf(contact);
        QVERIFY2(out.contains("item4.TEL;type=CELL;type=VOICE;type=pref:+7 916 555-12-34\r\n")
                     || out.contains("TEL;type=CELL;type=VOICE;type=pref:+7 916 555-12-34\r\n"),
                 out.constData());
        // A label that matches no known type is stored as a separate X-ABLabel line tied to its
        // phone by a group prefix. The pattern starts at the dot, so the group's name does not
        // matter.
        QVERIFY2(out.contains(".X-ABLabel:Сотовый\\, личный\r\n"), out.constData());
        // «Рабочий» on the other hand is a known type, so it becomes TYPE=WORK and the old custom
        // label must vanish with it.
        QVERIFY2(out.contains("TEL;TYPE=WORK:+7 495 000-00-00\r\n"), out.constData());
        QVERIFY2(!out.contains("дача"), out.constData());
        QVERIFY2(out.contains("EMAIL;TYPE=INTERNET:m@work.example\r\n"), out.constData());
        QVERIFY2(out.contains("NOTE:Звонить\\, после 18:00\\; не раньше\r\n"), out.constData());
        QVERIFY2(out.contains("PHOTO;ENCODING=b;TYPE=PNG:iVBORw==\r\n"), out.constData());
        QCOMPARE(ContactCard(contact).photo(), QByteArray("\x89PNG", 4));

        // Starts from the exported record, so removal is tested on lines that were themselves
        // edited or added.
        ContactCard emptied(contact);
        emptied.setText(emptied.indexesOf("TEL").back(), QString());
        emptied.removePhoto();
        const QByteArray after = vCardOf(emptied.record());
        QVERIFY2(!after.contains("+7 495 000-00-00") && !after.contains("PHOTO"), after.constData());
    }
};

QTEST_GUILESS_MAIN(ContactCardTest)
#include "contactcardtest.moc"
