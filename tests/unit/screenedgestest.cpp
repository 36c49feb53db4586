/*
 * Checks snapToWorkArea(), which pulls a window to an edge of the work area when it is within the
 * given distance of it or beyond it. Each data row varies one axis and holds the other still, and
 * the last test uses a work area that starts away from the origin.
 */
#include "window/screenedges.h"

#include <QTest>

class ScreenEdgesTest : public QObject {
    Q_OBJECT
private slots:
    void snapsHorizontally_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("result");
        // A window 300 wide touches the right edge at 1024 - 300 = 724. With distance 10, x = 10
        // and x = 714 still snap, while 11 and 713 stay. If both edges apply, the right one wins:
        // width 1016 ends at 8, and 1030 at -6.
        const int rows[][4] = {{10, 9, 300, 0},     {10, 10, 300, 0},  {10, 11, 300, 11},  {10, 713, 300, 713},
                               {10, 714, 300, 724}, {10, -50, 300, 0}, {10, 5, 1016, 8},   {10, -50, 1030, -6},
                               {0, 1, 300, 1},      {0, -20, 300, 0},  {0, 723, 300, 723}, {0, 800, 300, 724}};
        for (const auto &r : rows)
            QTest::addRow("d=%d x=%d cx=%d", r[0], r[1], r[2]) << r[0] << r[1] << r[2] << r[3];
    }

    // The work area runs from 0 to 1024 across.
    void snapsHorizontally()
    {
        QFETCH(int, distance);
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(int, result);
        const QRect workArea(0, 0, 1024, 744);
        QCOMPARE(snapToWorkArea(QRect(x, 300, width, 100), workArea, distance), QPoint(result, 300));
    }

    // For height 300 the lowest place is 744 - 300 = 444, so 434 snaps and 433 stays. A height of
    // 800 does not fit, and the bottom edge wins: 744 - 800 = -56.
    void snapsVertically_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("result");
        // The work area runs from 24 (a panel above) to 744 (a panel below).
        const int rows[][4] = {{10, 34, 300, 24},   {10, 35, 300, 35},  {10, 433, 300, 433}, {10, 434, 300, 444},
                               {10, -100, 300, 24}, {10, 30, 800, -56}, {0, 24, 300, 24},    {0, 25, 300, 25},
                               {0, 444, 300, 444},  {0, 600, 300, 444}};
        for (const auto &r : rows)
            QTest::addRow("d=%d y=%d cy=%d", r[0], r[1], r[2]) << r[0] << r[1] << r[2] << r[3];
    }

    void snapsVertically()
    {
        QFETCH(int, distance);
        QFETCH(int, y);
        QFETCH(int, height);
        QFETCH(int, result);
        const QRect workArea(0, 24, 1024, 720);
        QCOMPARE(snapToWorkArea(QRect(200, y, 300, height), workArea, distance), QPoint(200, result));
    }

    void neitherSizeNorTheOtherAxisChanges()
    {
        // 95 and 45 lie 5 outside the corner at 100, 50 and come back to it.
        const QRect workArea(100, 50, 800, 600);
        QCOMPARE(snapToWorkArea(QRect(95, 300, 200, 100), workArea, 10), QPoint(100, 300));
        QCOMPARE(snapToWorkArea(QRect(300, 45, 200, 100), workArea, 10), QPoint(300, 50));
        QCOMPARE(snapToWorkArea(QRect(300, 300, 200, 100), workArea, 10), QPoint(300, 300));
    }
};

QTEST_MAIN(ScreenEdgesTest)
#include "screenedgestest.moc"
