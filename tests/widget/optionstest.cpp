/*
 * Follows the options from the INI file through start-up into the main window, its tray menu and
 * its place on the screen, and back into the file when the window closes. Every test but the
 * autostart one makes its own Sandbox with a one-contact database and puts the config in place
 * before startMainWindow, because the values under test are those the window starts with. What the
 * window holds is then asked of the live objects, and what was stored is asked through stored().
 */
#include "mainwindowfixture.h"
#include "desktop/windowframe.h"
#include "window/screenedges.h"
#include "options/optiontable.h"
#include "options/optionstore.h"
#include "desktop/trayicon.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

namespace {

// A key that is absent gives an invalid QVariant and so an empty string. That is how
// closingStoresTheLastPosition tells that a key was not written; a key stored with an empty value
// would look the same.
QString stored(const Sandbox &sandbox, const char *name)
{
    return QSettings(sandbox.configFile(), QSettings::IniFormat).value(QString::fromLatin1(name)).toString();
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:

    void firstStartGivesDefaults()
    {
        // Declared before the window, so it is destroyed after it: locals go in reverse order, and
        // the window may still use the sandbox's files while it is torn down.
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto w = startMainWindow();
        QVERIFY(w->startsShown());
        QCOMPARE(w->options()[Option::logon], true);
        QCOMPARE(w->options()[Option::saveposition], true);
        // Only logon and saveposition start switched on; these seven must be off. A failure
        // reports this loop and not which option was wrong.
        for (bool off : {w->options()[Option::AutoRun], w->options()[Option::minimizetray],
                         w->options()[Option::closetray], w->options()[Option::startminimize],
                         w->options()[Option::hidetask], w->options()[Option::topwindow], w->options()[Option::stic]})
            QCOMPARE(off, false);
        QCOMPARE(w->pos(), QPoint(100, 10));
        QVERIFY(QFile::exists(sandbox.configFile()));
        // Together with the exists check above, this tells an empty file from an absent one: the
        // defaults are in force in memory but are not written out at start.
        QCOMPARE(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")), QByteArray());
    }

    void checkMarksMatchTheStoredValues()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // The switches hold 2 and -1 as well as 0 and 1. minimizetray=2 and stic=-1 are both
        // expected to read as on below, so the test is for nonzero, not for equality with 1.
        sandbox.writeConfig("[General]\nAutoRun=1\nlogon=0\nminimizetray=2\nclosetray=1\nstartminimize=1\n"
                            "hidetask=1\ntopwindow=0\nsaveposition=0\nstic=-1\n");
        auto w = startMainWindow();
        QCOMPARE(w->tray().optionItem(Option::AutoRun)->isChecked(), true);
        QCOMPARE(w->tray().optionItem(Option::logon)->isChecked(), false);
        QCOMPARE(w->tray().optionItem(Option::minimizetray)->isChecked(), true);
        // The option must reach the icon's own behaviour too, not just the mark in the menu.
        QCOMPARE(w->tray().icon()->minimizeToTray(), true);
        QCOMPARE(w->tray().optionItem(Option::closetray)->isChecked(), true);
        QCOMPARE(w->tray().optionItem(Option::startminimize)->isChecked(), true);
        QVERIFY(!w->startsShown()); // startminimize: the window is not to be shown
        QCOMPARE(w->tray().optionItem(Option::hidetask)->isChecked(), true);
        QCOMPARE(w->tray().optionItem(Option::topwindow)->isChecked(), false);
        QCOMPARE(w->tray().optionItem(Option::saveposition)->isChecked(), false);
        QCOMPARE(w->tray().optionItem(Option::stic)->isChecked(), true);
        // The config above names no language, so these two marks show the default.
        QCOMPARE(w->tray().languageItem(QStringLiteral("ru"))->isChecked(), true);
        QCOMPARE(w->tray().languageItem(QStringLiteral("en"))->isChecked(), false);
        // A click on an option's item does not change its mark on its own.
        w->tray().optionItem(Option::stic)->trigger();
        // A checkable QAction flips its own mark when triggered. The item was checked before the
        // click, so one left to toggle itself would read false here.
        QCOMPARE(w->tray().optionItem(Option::stic)->isChecked(), true);
    }

    void savepositionOffNeitherReadsNorWritesThePosition()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // Left and Top are present although saveposition is off. The window must not open at
        // 500,400, and after the move to 300,200 the file must still hold the old pair.
        sandbox.writeConfig("[General]\nsaveposition=0\nLeft=500\nTop=400\n");
        auto w = startMainWindow();
        QCOMPARE(w->pos(), QPoint(203, 125));
        w->move(300, 200);
        w->close();
        QCOMPARE(stored(sandbox, "Left"), QStringLiteral("500"));
        QCOMPARE(stored(sandbox, "Top"), QStringLiteral("400"));
    }

    void closingStoresTheLastPosition()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig("[General]\nLeft=40\nTop=20\n");
        auto w = startMainWindow();
        QCOMPARE(w->pos(), QPoint(40, 20));
        // Both coordinates differ from the 40,20 read at start, so values merely left over in the
        // file cannot pass the checks below.
        w->move(321, 123);
        w->form().exitAction->trigger(); // "Выход"
        QCOMPARE(stored(sandbox, "Left"), QStringLiteral("321"));
        QCOMPARE(stored(sandbox, "Top"), QStringLiteral("123"));
        QCOMPARE(stored(sandbox, "saveposition"), QString()); // nothing else is stored
    }

    // A remembered place is applied unchanged (another monitor may be
    // there), unless no screen shows any of the window.
    void aRememberedPlaceOffEveryScreenComesOntoTheWorkArea_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QPoint>("expected"); // (-1, -1): anywhere on the work area, whole
        QTest::newRow("on the screen") << QByteArray("[General]\nLeft=40\nTop=20\n") << QPoint(40, 20);
        QTest::newRow("partly left of it") << QByteArray("[General]\nLeft=-40\nTop=50\n") << QPoint(-40, 50);
        // Relies on the test screen being less than 2500 high; on a taller one the place would be
        // visible and rightly kept.
        QTest::newRow("below every screen") << QByteArray("[General]\nLeft=40\nTop=2500\n") << QPoint(-1, -1);
        QTest::newRow("left of every screen") << QByteArray("[General]\nLeft=-2000\nTop=20\n") << QPoint(-1, -1);
    }

    void aRememberedPlaceOffEveryScreenComesOntoTheWorkArea()
    {
        QFETCH(QByteArray, config);
        QFETCH(QPoint, expected);
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig(config);
        auto w = startMainWindow();
        const QRect frame = WindowFrame::geometry(w.get());
        // The sentinel has x equal to -1, so it does not enter this branch; only the -40,50 row
        // does. There x need only be negative, while y must be exactly 50. The 40,20 row goes to
        // the exact comparison, and -1,-1 to the last branch, where the whole frame must lie
        // inside the work area.
        if (expected.x() < -1) // left where it was (offscreen, Qt may put it a frame's width off)
            QVERIFY2(frame.x() < 0 && frame.y() == expected.y(),
                     qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        else if (expected != QPoint(-1, -1))
            QCOMPARE(frame.topLeft(), expected);
        else
            QVERIFY2(workArea().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                .arg(frame.x())
                                                                .arg(frame.y())
                                                                .arg(frame.width())
                                                                .arg(frame.height())
                                                                .arg(workArea().width())
                                                                .arg(workArea().height())));
    }

    void autostartEntryNamesTheRunningProgramsFolder()
    {
        Sandbox sandbox;
        const QString entry = sandbox.path(QStringLiteral("config/autostart/Nomirad.desktop"));
        setAutostartEntry(true);
        // Opened only after the entry is written. A desktop file has INI syntax, so its group name
        // becomes the first part of the key.
        const QSettings desktop(entry, QSettings::IniFormat);
        const QString exec = desktop.value(QStringLiteral("Desktop Entry/Exec")).toString();
        // Looks for the path inside the value, which leaves room for quotes or arguments around
        // it.
        QVERIFY2(exec.contains(QCoreApplication::applicationDirPath() + QStringLiteral("/Nomirad")), qPrintable(exec));
        setAutostartEntry(false);
        QVERIFY(!QFile::exists(entry));
        // Switches off an entry that is already gone; the call has only to return.
        setAutostartEntry(false);
    }

    void stayOnTopChangesOnlyTheLayer()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig("[General]\ntopwindow=1\n");
        auto w = startMainWindow();
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Changing window flags through QWidget hides the window and can give it a new native
        // handle. The id, the position and the visibility are therefore compared after the layer
        // has gone off and on again.
        const WId id = w->winId();
        const QPoint pos = w->pos();
        w->options().set(Option::topwindow, false);
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        w->options().set(Option::topwindow, false); // the style it already has: nothing changes
        w->options().set(Option::topwindow, true);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->isVisible());
        QCOMPARE(w->winId(), id);
        QCOMPARE(w->pos(), pos);
    }

    void brokenStoreStartsWithDefaultsAndAFailedWriteIsShown()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // A plain file stands where the folder of Nomirad.conf belongs, so the config can be
        // neither read nor created. Opening it for writing is enough to make it exist.
        QFile blocker(sandbox.path(QStringLiteral("config/Nomirad")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ErrorRecorder errors;
        auto w = startMainWindow();
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(w->options()[Option::saveposition], true);
        QCOMPARE(w->pos(), QPoint(100, 10));
        // Connected before close(), as a spy counts only the signals sent after it was made.
        QSignalSpy closed(w.get(), &MainWindow::closed);
        w->close();
        QCOMPARE(errors.messages.size(), 1); // storing Left failed; Top was not tried
        QVERIFY(errors.last().contains(QStringLiteral("Left")));
        QCOMPARE(closed.size(), 1); // the program still ends
    }
};

QTEST_MAIN(OptionsTest)
#include "optionstest.moc"
