/*
 * Checks for which list rows listTooltip() returns a tooltip and where it places it. Each data row
 * builds its input through query(), starting from a fixed list geometry, and decides() compares
 * the optional result with the expected visibility. Text, cursor rectangle and position are
 * compared only if there is a tip.
 */
#include "contacts/listtooltip.h"

#include <QTest>

namespace {

// A list of 121 × 249 with rows of 13, its client area 119 wide inside a
// one-pixel border, on the screen at 300, 200.
ListTooltipQuery query(int index, int textWidth, int top = 0, int clientWidth = 119)
{
    ListTooltipQuery q;
    q.itemIndex = index;
    q.itemText = QStringLiteral("Бухгалтерия | отдел");
    q.textWidth = textWidth;
    q.clientRect = QRect(0, 0, clientWidth, 247);
    q.topIndex = top;
    q.itemHeight = 13;
    // In client coordinates, so scrolled rows are taken off: index 12 with top 10 gives (12 - 10)
    // * 13 = 26.
    q.itemRect = QRect(0, (index - top) * 13, clientWidth, 13);
    q.outerRect = QRect(300, 200, 121, 249);
    return q;
}

} // namespace

// QTest keeps column values by their meta type, so addColumn() and QFETCH need this.
Q_DECLARE_METATYPE(ListTooltipQuery)

class ListTooltipTest : public QObject {
    Q_OBJECT
private slots:
    void decides_data()
    {
        QTest::addColumn<ListTooltipQuery>("q");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("rowTop");
        // The limit is the client width less 2: at 119 a text of 117 fits and 118 does not.
        QTest::newRow("width equal to right - 2: fits") << query(2, 117) << false << 0;
        QTest::newRow("one pixel more: tooltip") << query(2, 118) << true << 26;
        QTest::newRow("below the last item") << query(-1, 500) << false << 0;
        ListTooltipQuery empty = query(-1, 0);
        empty.itemText.clear();
        QTest::newRow("empty list") << empty << false << 0;
        QTest::newRow("scrolled: the row counts from the top index") << query(12, 200, 10) << true << 26;
        QTest::newRow("scroll bar: against the narrower client") << query(0, 102, 0, 102) << true << 0;
        QTest::newRow("scroll bar, fits beside it") << query(0, 100, 0, 102) << false << 0;
    }

    void decides()
    {
        QFETCH(ListTooltipQuery, q);
        QFETCH(bool, shown);
        QFETCH(int, rowTop);
        const std::optional<ListTooltip> tip = listTooltip(q);
        QCOMPARE(tip.has_value(), shown);
        if (!tip)
            return;
        QCOMPARE(tip->text, QStringLiteral("Бухгалтерия | отдел")); // whole, the bar too
        QCOMPARE(tip->cursorRect, QRect(0, rowTop, q.clientRect.width(), 13));
        QCOMPARE(tip->position, QPoint(301, 200 + rowTop - 1));
    }
};

QTEST_MAIN(ListTooltipTest)
#include "listtooltiptest.moc"
