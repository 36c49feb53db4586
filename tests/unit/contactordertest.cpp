/*
 * Pins down how nicknames sort and how many days are left to a birthday typed as free text. The
 * sort is judged on one whole list joined into a string, so a single wrong pair shows in the
 * output. The birthday cases come from a data table, and today is passed in as an argument, so the
 * results do not depend on the clock.
 */
#include "contacts/contactorder.h"

#include <QTest>
#include <algorithm>

class ContactOrderTest : public QObject {
    Q_OBJECT
private slots:
    void nicknamesInRussianOrder()
    {
        // Дом 2 before Дом 10 needs digits compared as numbers; еж, ёж, Ель needs ё sorted beside
        // е and case set aside.
        QStringList names = {QStringLiteral("ёж"),     QStringLiteral("Жук"),   QStringLiteral("еж"),
                             QStringLiteral("Дом 10"), QStringLiteral("Дом 2"), QStringLiteral("Ель"),
                             QStringLiteral("Anna"),   QStringLiteral("Яна"),   QStringLiteral("а")};
        const NicknameOrder order;
        std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return order.less(a, b); });
        // Russian letters before Latin ones, as in a Russian dictionary.
        QCOMPARE(names.join(QLatin1Char('|')), QStringLiteral("а|Дом 2|Дом 10|еж|ёж|Ель|Жук|Яна|Anna"));
    }

    void daysToTheNextBirthday_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days"); // -1: none
        const QDate today(2026, 12, 16);
        QTest::newRow("today") << "16.12.1980" << today << 0;
        QTest::newRow("tomorrow") << "17.12.1990" << today << 1;
        // 15.12.2027 is one day short of 365 days away.
        QTest::newRow("yesterday: next year") << "15.12.1990" << today << 364;
        QTest::newRow("new year") << "01.01.2000" << today << 16;
        QTest::newRow("no year") << "1.1" << today << 16;
        QTest::newRow("blanks around") << " 01.01.2000 " << today << 16;
        QTest::newRow("29 February, a common year: 1 March") << "29.02.1996" << QDate(2027, 2, 27) << 2;
        QTest::newRow("29 February, a leap year") << "29.02.1996" << QDate(2028, 2, 27) << 2;
        QTest::newRow("empty") << "" << today << -1;
        QTest::newRow("not a date") << "весной" << today << -1;
        QTest::newRow("no such day") << "31.04.1990" << today << -1;
        QTest::newRow("month 13") << "01.13.1990" << today << -1;
        QTest::newRow("ISO") << "1990-12-17" << today << -1;
    }

    void daysToTheNextBirthday()
    {
        QFETCH(QString, birthday);
        QFETCH(QDate, today);
        QFETCH(int, days);
        // -1 can stand for no value because a real count starts at 0.
        const std::optional<int> found = daysToNextBirthday(birthday, today);
        QCOMPARE(found.value_or(-1), days);
    }
};

QTEST_MAIN(ContactOrderTest)
#include "contactordertest.moc"
