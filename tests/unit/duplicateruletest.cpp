/*
 * Checks how contact data is reduced to comparison keys and how findDuplicates joins contacts into
 * groups. The first test calls phoneKey, mailKey and nameKey directly, where a key of 0 means the
 * text identifies nobody. The others pass small lists of candidates and compare the groups,
 * written as row ids, with a short string. Both the members of a group and the order of the groups
 * are therefore part of what is checked.
 */
#include "search/duplicaterule.h"

#include <QMetaType>

#include <QTest>

namespace {

// Phones and mails are left out where a case is about names and birthdays alone, so that nothing
// else can join the contacts.
DuplicateCandidate person(qint64 id, const QString &family, const QString &name, const QString &birthday,
                          const QStringList &phones = {}, const QStringList &mails = {})
{
    return {id, family, name, birthday, phones, mails};
}

// Ids within a group are joined by + and groups by a space, in the order given: groups {1,2,3} and
// {4,5} read "1+2+3 4+5". No groups give an empty string.
QString described(const std::vector<DuplicateGroup> &groups)
{
    QStringList out;
    for (const DuplicateGroup &group : groups) {
        QStringList ids;
        for (qint64 id : group.rowIds)
            ids << QString::number(id);
        out << ids.join(QLatin1Char('+'));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

// Lets candidates, in a std::vector, be carried as a column of the test data.
Q_DECLARE_METATYPE(DuplicateCandidate)

// What is taken for the same person written twice, and what never is.
class DuplicateRuleTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("+7 and 8") << "phone"
                                  << "+7 901 111-22-33"
                                  << "89011112233" << true;
        QTest::newRow("brackets and dashes") << "phone"
                                             << "+7 (901) 111-22-33"
                                             << "9011112233" << true;
        QTest::newRow("another number") << "phone"
                                        << "+7 901 111-22-33"
                                        << "+7 901 111-22-34" << false;
        // Both texts are the same, so the expected false can come only from a key of 0.
        QTest::newRow("short numbers say nothing") << "phone"
                                                   << "112"
                                                   << "112" << false;
        // Both numbers end in the same nine digits, 912345678, with 498 before them in one and 7
        // in the other. The 8 stands inside a foreign number and may not be read as the domestic
        // prefix.
        QTest::newRow("a foreign 8 is not +7") << "phone"
                                               << "+49 8912 345678"
                                               << "+7 912 345678" << false;
        QTest::newRow("mail in two cases") << "mail"
                                           << "Ivan.Petrov@Example.RU"
                                           << " ivan.petrov@example.ru" << true;
        QTest::newRow("another mail") << "mail"
                                      << "ivan@example.ru"
                                      << "ivan@example.com" << false;
        // The text has no address in it, so it must give 0 instead of a key that would join all
        // contacts with the same remark.
        QTest::newRow("no mail at all") << "mail"
                                        << "нет"
                                        << "нет" << false;
        QTest::newRow("Ё and Е, case, spaces") << "name"
                                               << "Пётр|Семёнов"
                                               << "петр|  СЕМЕНОВ " << true;
        QTest::newRow("another name") << "name"
                                      << "Пётр|Семёнов"
                                      << "Павел|Семёнов" << false;
        // A family name alone is not enough: relatives would otherwise be taken for one person.
        QTest::newRow("no name") << "name"
                                 << "|Семёнов"
                                 << "|Семёнов" << false;
    }
    void keys()
    {
        QFETCH(QString, kind);
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Picks the key function by the row's kind. A name row is written as given name, bar,
        // family name, while nameKey takes the family name first, hence parts[1] before parts[0].
        const auto key = [&kind](const QString &text) {
            if (kind == QLatin1String("phone"))
                return phoneKey(text.toUtf8());
            if (kind == QLatin1String("mail"))
                return mailKey(text.toUtf8());
            const QStringList parts = text.split(QLatin1Char('|'));
            return nameKey(parts[1].toUtf8(), parts[0].toUtf8());
        };
        const quint64 ka = key(a), kb = key(b);
        // Equal keys count only when they are not 0, the same rule a user of these keys has to
        // follow.
        QTEST(ka != 0 && ka == kb, "same");
    }

    void groups_data()
    {
        QTest::addColumn<std::vector<DuplicateCandidate>>("contacts");
        QTest::addColumn<QString>("found");
        // Contacts 3, 4 and 5 share a full name, but 3 has only a birthday and the phones of 4 and
        // 5 differ, so the name by itself joins none of them.
        QTest::newRow("one person twice by phone and mail, namesakes apart") << std::vector<DuplicateCandidate>{
            person(1, "Иванов", "Иван", "", {"+7 901 111-22-33"}, {"Ivan@Example.ru"}),
            person(2, "Иванов", "Иван", "", {"89011112233"}, {"ivan@example.ru"}),
            person(3, "Смирнов", "Олег", "01.02.1990"), person(4, "Смирнов", "Олег", "", {"+7 999 000-00-01"}),
            person(5, "Смирнов", "Олег", "", {"+7 999 000-00-02"})} << "1+2";
        // The first two birthdays are one day in two notations; the third is a day later and keeps
        // its contact out though the name agrees.
        QTest::newRow("Ё and Е with the same birthday") << std::vector<DuplicateCandidate>{
            person(1, "Семёнов", "Пётр", "12.05.1980"), person(2, "Семенов", "Петр", "1980-05-12"),
            person(3, "Семенов", "Петр", "13.05.1980")} << "1+2";
        // A birthday of month and day only, here 05 and 12, agrees with a full date on the same
        // day. With two years given, as in the next row, the years must agree too.
        QTest::newRow("a birthday without its year")
            << std::vector<DuplicateCandidate>{person(1, "Орлова", "Анна", "12.05.1980"),
                                               person(2, "Орлова", "Анна", "--0512")}
            << "1+2";
        QTest::newRow("the same birthday, other years")
            << std::vector<DuplicateCandidate>{person(1, "Орлова", "Анна", "12.05.1980"),
                                               person(2, "Орлова", "Анна", "12.05.1981")}
            << "";
        // 1 and 2 share a phone, 2 and 3 a mail address in different case, while 1 and 3 have
        // nothing in common and are joined through 2. The names of 2 and 3 differ, so the mail
        // alone carries that link.
        QTest::newRow("a chain makes one group, the strongest first") << std::vector<DuplicateCandidate>{
            person(1, "А", "Б", "", {"+7 900 000-00-01"}), person(2, "А", "Б", "", {"+7 900 000-00-01"}, {"x@y.ru"}),
            person(3, "В", "Г", "", {}, {"X@Y.RU"}), person(4, "Д", "Е", "", {"+7 900 000-00-09"}),
            person(5, "Д", "Е", "", {"89000000009"})} << "1+2+3 4+5";
    }
    void groups()
    {
        QFETCH(std::vector<DuplicateCandidate>, contacts);
        // The date is passed in fixed, so that the result does not hang on the day the test runs.
        QTEST(described(findDuplicates(contacts, QDate(2027, 1, 3))), "found");
    }

    // «Не дубликаты» keeps a pair apart.
    void aPairSaidApartIsNotProposed()
    {
        const std::vector<DuplicateCandidate> contacts{person(1, "А", "Б", "", {"+7 900 000-00-01"}),
                                                       person(2, "А", "Б", "", {"89000000001"})};
        // Without the exception the pair is found. This shows that the empty result below comes
        // from the callback and not from the data.
        QCOMPARE(described(findDuplicates(contacts, QDate(2027, 1, 3))), QStringLiteral("1+2"));
        // Compares the smaller and the larger id, so the answer is the same whichever way round
        // the pair is asked.
        const auto apart = [](qint64 a, qint64 b) { return std::min(a, b) == 1 && std::max(a, b) == 2; };
        QCOMPARE(described(findDuplicates(contacts, QDate(2027, 1, 3), apart)), QString());
    }
};

QTEST_MAIN(DuplicateRuleTest)
#include "duplicateruletest.moc"
