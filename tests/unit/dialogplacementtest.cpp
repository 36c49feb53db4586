/*
 * Pins where centerOnMainWindow puts a dialog's top left corner, with rows whose exact centre
 * falls on a half, below zero or outside the main window.
 */
#include "window/dialogplacement.h"

#include <QTest>

class DialogPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void centresOnTheMainWindowTruncatingTowardZero_data()
    {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QPoint>("topLeft");
        // Halving each size in integers first would give 195; rounding down, -205.
        QTest::newRow("top 194.5") << QRect(0, 100, 300, 350) << QSize(300, 161) << QPoint(0, 194);
        QTest::newRow("top -204.5") << QRect(0, -300, 300, 351) << QSize(300, 160) << QPoint(0, -204);
        QTest::newRow("left -0.5 is 0") << QRect(0, 0, 2, 10) << QSize(3, 10) << QPoint(0, 0);
        // Left is 100 + (322 - 398) / 2 = 62: the negative margin is kept, not clamped to the main
        // window's edge.
        QTest::newRow("wider dialog sticks out on both sides")
            << QRect(100, 10, 322, 364) << QSize(398, 240) << QPoint(62, 72);
        // Both ways come to 36.5, cut to 36: 11 + 51 / 2 and 21 + 31 / 2.
        QTest::newRow("odd sizes both ways") << QRect(11, 21, 101, 51) << QSize(50, 20) << QPoint(36, 36);
    }

    void centresOnTheMainWindowTruncatingTowardZero()
    {
        QFETCH(QRect, mainWindow);
        QFETCH(QSize, dialog);
        QFETCH(QPoint, topLeft);
        QCOMPARE(centerOnMainWindow(mainWindow, dialog), topLeft);
    }
};

QTEST_MAIN(DialogPlacementTest)
#include "dialogplacementtest.moc"
