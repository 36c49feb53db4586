/*
 * Sorts a shuffled list through NicknameOrder::less() and compares the joined result, so a single
 * misplaced name fails the test.
 */
#include "search/nicknameorder.h"

#include <QTest>
#include <algorithm>

class NicknameOrderTest : public QObject {
    Q_OBJECT
private slots:
    void nicknamesInRussianOrder()
    {
        // ё differs from е only if all else is equal: еж, ёж, then Ель, since ж precedes л.
        // Numbers go by value, 2 before 10.
        QStringList names = {QStringLiteral("ёж"),     QStringLiteral("Жук"),   QStringLiteral("еж"),
                             QStringLiteral("Дом 10"), QStringLiteral("Дом 2"), QStringLiteral("Ель"),
                             QStringLiteral("Anna"),   QStringLiteral("Яна"),   QStringLiteral("а")};
        const NicknameOrder order;
        std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return order.less(a, b); });
        // Russian letters before Latin ones, as in a Russian dictionary.
        QCOMPARE(names.join(QLatin1Char('|')), QStringLiteral("а|Дом 2|Дом 10|еж|ёж|Ель|Жук|Яна|Anna"));
    }
};

QTEST_MAIN(NicknameOrderTest)
#include "nicknameordertest.moc"
