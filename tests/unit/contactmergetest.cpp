/*
 * Merges two contacts that partly agree and partly differ, and checks which values win the fields
 * and where the losing ones go. fieldChoices lists what a user could pick for a field, an array of
 * indexes carries the picks, and mergedContact builds the result from the group and that array.
 */
#include "exchange/contactmerge.h"

#include <QTest>

namespace {

// The family name is the same for every contact built here, which gives the test a field with
// nothing to choose. The kept argument holds raw vCard lines, each ended by CRLF.
ContactRecord contact(const QString &nick, const QString &mobile, const QString &mail, const QByteArray &kept = {})
{
    ContactRecord c;
    c[ContactField::Nickname] = nick;
    c[ContactField::Family] = QStringLiteral("Иванов");
    c[ContactField::Mobile] = mobile;
    c[ContactField::Mail] = mail;
    c.kept = kept;
    return c;
}

} // namespace

// Two contacts made one: the values chosen in the fields, every other value
// and every kept line once in the merged contact's card.
class ContactMergeTest : public QObject {
    Q_OBJECT
private slots:
    void nothingIsDropped()
    {
        const std::vector<ContactRecord> group{
            contact("Ваня", "+7 901 111-22-33", "Ivan@Example.ru", "NOTE:Коллега\r\nORG:Вектор\r\n"),
            contact("Иван", "89011112233", "", "NOTE:Сосед\\, дача\r\nORG:Вектор\r\n")};
        // Choices come in the order of the group, and equal values appear once: two nicknames, but
        // a single family name.
        QCOMPARE(fieldChoices(group, ContactField::Nickname), QStringList({"Ваня", "Иван"}));
        QCOMPARE(fieldChoices(group, ContactField::Family), QStringList({"Иванов"}));
        std::array<int, ContactFieldCount> chosen;
        // -1 means no pick for that field; the first contact's nickname then wins. Any other
        // number is an index into the group.
        chosen.fill(-1);
        chosen[size_t(ContactField::Mobile)] = 1; // the second's number
        const ContactRecord merged = mergedContact(group, chosen);
        QCOMPARE(merged[ContactField::Nickname], QStringLiteral("Ваня"));
        QCOMPARE(merged[ContactField::Mobile], QStringLiteral("89011112233"));
        QCOMPARE(merged[ContactField::Mail], QStringLiteral("Ivan@Example.ru")); // the only one, whoever had it
        // Losing values come first: the nickname as a labelled note, the mobile as a TEL line.
        // Then follow the first contact's kept lines and those of the second not yet present, so
        // the shared ORG line stands once.
        QCOMPARE(QString::fromUtf8(merged.kept), QStringLiteral("NOTE:Ник (другое значение): Иван\r\n"
                                                                "TEL;TYPE=CELL:+7 901 111-22-33\r\n"
                                                                "NOTE:Коллега\r\nORG:Вектор\r\n"
                                                                "NOTE:Сосед\\, дача\r\n"));
        // Only the kept lines are searched, so the number that won the Mobile field is not listed.
        QCOMPARE(keptValuesOf(merged, "TEL"), QStringList({"+7 901 111-22-33"}));
    }
};

QTEST_MAIN(ContactMergeTest)
#include "contactmergetest.moc"
