/*
 * Checks that a contact edit is folded into the server's vCard without disturbing the rest of it.
 * A data row gives a card, one field and its new value; the test reads the card into a record,
 * changes that field and passes card and record to the merge. Another test builds a card from
 * nothing and reads its UID and nickname back.
 */
#include "sync/cardmerge.h"

#include <QTest>

namespace {

using F = ContactField;

QByteArray card(std::initializer_list<const char *> lines)
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u1\r\n";
    for (const char *line : lines)
        text += QByteArray(line) + "\r\n";
    return text + "END:VCARD\r\n";
}

FieldsKept allKept()
{
    FieldsKept kept;
    kept.fill(true);
    return kept;
}

} // namespace

class CardMergeTest : public QObject {
    Q_OBJECT
private slots:
    // (server's card, our change) → the card sent back: only the lines of
    // the fields that differ change; whatever else the card holds stays
    // byte for byte.
    void onlyTheChangedFieldsLinesAreRewritten_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray photo = "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n BBBB";
        QTest::newRow("a changed phone")
            << card({"N:Petrov;Ivan;;;", "FN:Ivan Petrov", "item1.TEL;TYPE=cell:+7 111", photo, "NOTE:keep me"})
            << int(F::Mobile) << QStringLiteral("+7 222")
            << card({"N:Petrov;Ivan;;;", "FN:Ivan Petrov", "TEL;TYPE=CELL:+7 222", photo, "NOTE:keep me"});
        // The semicolon inside the quotes does not end the parameter, so "fax" belongs to the
        // label and the first line still counts as the home phone. The real fax line below it must
        // stay untouched.
        QTest::newRow("a quoted label is no type")
            << card({"N:Petrov;Ivan;;;", "TEL;TYPE=HOME;X-LABEL=\"a;fax\":+7 333", "TEL;TYPE=FAX:+7 999"})
            << int(F::HomePhone) << QStringLiteral("+7 444")
            << card({"N:Petrov;Ivan;;;", "TEL;TYPE=HOME:+7 444", "TEL;TYPE=FAX:+7 999"});
        QTest::newRow("a cleared field") << card(
            {"N:Petrov;Ivan;;;", "EMAIL;TYPE=INTERNET:i@example.ru", "X-CUSTOM:kept"})
                                         << int(F::Mail) << QString() << card({"N:Petrov;Ivan;;;", "X-CUSTOM:kept"});
        // A field the card lacks gets a new line just before END:VCARD. Its comma is escaped,
        // since a bare one separates categories in a vCard.
        QTest::newRow("a new field") << card({"N:Petrov;Ivan;;;", "X-CUSTOM:kept"}) << int(F::Group)
                                     << QStringLiteral("Друзья, Работа")
                                     << card({"N:Petrov;Ivan;;;", "X-CUSTOM:kept", "CATEGORIES:Друзья\\, Работа"});
        // FN repeats the family name, so changing that one field has to rewrite both N and FN.
        QTest::newRow("a changed name") << card({"N:Petrov;Ivan;;;", "FN:Ivan Petrov", "NOTE:x"}) << int(F::Family)
                                        << QStringLiteral("Sidorov")
                                        << card({"N:Sidorov;Ivan;;;", "FN:Ivan Sidorov", "NOTE:x"});
        // The = that ends the NOTE line is a soft line break, so the TEL text after it is still
        // the note. It must not be taken for the phone; the new number gets a line of its own.
        QTest::newRow("a folded quoted-printable line of vCard 2.1")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Petrov;Ivan\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\r\n"
                          "TEL;CELL:no phone\r\nEND:VCARD\r\n")
            << int(F::Mobile) << QStringLiteral("+7 555")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Petrov;Ivan\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\r\n"
                          "TEL;CELL:no phone\r\nTEL;TYPE=CELL:+7 555\r\nEND:VCARD\r\n");
    }
    void onlyTheChangedFieldsLinesAreRewritten()
    {
        QFETCH(QByteArray, server);
        QFETCH(int, field);
        QFETCH(QString, ours);
        QFETCH(QByteArray, merged);
        // The record starts from the server's own values, so exactly one field differs and a
        // change in another line would be the merge's doing.
        ContactRecord record = recordOfCard(server);
        record[F(field)] = ours;
        QCOMPARE(mergedCard(server, record, allKept()), merged);
    }

    void aNewCardCarriesItsUid()
    {
        ContactRecord contact;
        contact[F::Nickname] = QStringLiteral("Ваня");
        const QByteArray text = newCard(contact, QStringLiteral("5f0c-11"));
        QVERIFY(text.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:5f0c-11\r\n"));
        QCOMPARE(uidOfCard(text), QStringLiteral("5f0c-11"));
        QCOMPARE(recordOfCard(text)[F::Nickname], QStringLiteral("Ваня"));
    }
};

QTEST_GUILESS_MAIN(CardMergeTest)
#include "cardmergetest.moc"
