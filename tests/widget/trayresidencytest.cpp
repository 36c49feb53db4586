/*
 * Checks where the main window goes when it is started, hidden, shown, minimized, closed or ended
 * with the session: the screen, the taskbar, the tray or away for good. Options are mostly written
 * to the configuration before startMainWindow, whose argument, like
 * TrayIcon::setHostAvailableForTesting, says whether there is a notification area. The tests then
 * trigger tray actions or call the window directly, and compare its visibility, its minimized
 * state, its taskbar button and its closed and sessionEnded signals. A slot whose name ends in
 * _data supplies the rows for the slot of the same name, which Qt Test runs once for each row.
 */
#include "data/dataset.h"
#include "desktop/taskbar.h"
#include "desktop/trayicon.h"
#include "mainwindowfixture.h"
#include "options/optiontable.h"
#include "widgets/dbcontrols.h"

#include <QAction>
#include <QMenu>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QScopeGuard>
#include <QFile>
#include <csignal>

class TrayResidencyTest : public QObject {
    Q_OBJECT
private slots:
    // Among many birthdays of the day, the tooltip names what a person
    // reads and counts the rest.
    void manyBirthdaysTodayAreNamedAFewAndCounted()
    {
        Sandbox sandbox;
        std::vector<ContactDb::Contact> contacts;
        for (int i = 0; i < 25; ++i) {
            ContactDb::Contact c = contact(QStringLiteral("n%1").arg(i));
            // Day and month match the date written below, 2027-01-03; the year of birth differs
            // and must not matter.
            c.date = QStringLiteral("03.01.1990");
            contacts.push_back(c);
        }
        sandbox.createDatabase(contacts);
        QFile today(sandbox.path(QStringLiteral("today")));
        QVERIFY(today.open(QIODevice::WriteOnly));
        today.write("2027-01-03");
        today.close();
        // The program takes its current day from this file, so the test does not hang on the
        // clock. It is set before the window starts, as the birthdays are to be found for that
        // day.
        qputenv("NOMIRAD_TODAY_FILE", today.fileName().toLocal8Bit());
        // Clears the variable even when a failed check returns early. Since w is declared later it
        // is destroyed first, so the window never outlives the setting.
        const auto restore = qScopeGuard([] { qunsetenv("NOMIRAD_TODAY_FILE"); });
        auto w = startMainWindow();
        // 25 birthdays less 15 counted leaves ten named, n0 to n9. The check is repeated while
        // events run, as the tooltip need not be ready when startMainWindow returns.
        QTRY_VERIFY(w->tray().icon()->hint().contains(QStringLiteral("и ещё 15")));
        const QString hint = w->tray().icon()->hint();
        QVERIFY2(hint.contains(QStringLiteral("n0, n1")) && hint.size() <= 127, qPrintable(hint));
    }

    void menuHoldsTheItemsInOrder()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto w = startMainWindow();
        QStringList captions;
        // Hidden actions are left out and separators become "-", so the list is the menu as the
        // user sees it, order included.
        for (QAction *a : w->tray().menu()->actions())
            if (a->isVisible())
                captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // "Синхронизировать" is there only once an account is set up.
        QCOMPARE(captions,
                 (QStringList{"Показать", "Убрать", "Ближайшие дни рождения…", "Язык", "Параметры", "-", "Закрыть"}));
        QCOMPARE(w->tray().menu()->defaultAction(), w->tray().showAction());
        QCOMPARE(w->tray().icon()->popupMenu(), w->tray().menu());
        QStringList options;
        // Texts are taken as they are here, with hidden items included, so the entry without a
        // text shows up as the empty string in the expected list.
        for (QAction *a : w->tray().optionsMenuAction()->menu()->actions())
            options << a->text();
        QCOMPARE(options,
                 (QStringList{"запускать вместе с системой", "логотип при запуске", "сворачивать в трей",
                              "закрывать в трей", "запускать свернутым", "убрать из панели задач", "поверх всех окон",
                              "запомнить положение окна", "ллипкое окно", QString(), "Напоминать о днях рождения"}));
        QVERIFY(!w->tray().quitAction()->icon().isNull());
        QVERIFY(!w->tray().optionsMenuAction()->icon().isNull());
        // The menu has no parent window, so a dialog modal over the main
        // window leaves it usable.
        QVERIFY(!w->tray().menu()->parentWidget());
    }

    void startDecision_data()
    {
        QTest::addColumn<bool>("startminimize");
        QTest::addColumn<bool>("notificationArea");
        // The enum travels as an int, a type that QFETCH and QCOMPARE handle and print without
        // further declarations.
        QTest::addColumn<int>("start");
        QTest::newRow("off") << false << true << int(TrayResidency::Start::Shown);
        // The option asks for a start out of sight, and the notification area decides how: a
        // window hidden with no tray icon would leave the user nothing to click, so it is
        // minimized instead.
        QTest::newRow("on: hidden in the tray") << true << true << int(TrayResidency::Start::Hidden);
        QTest::newRow("on, no tray: minimized on the taskbar") << true << false << int(TrayResidency::Start::Minimized);
    }

    void startDecision()
    {
        QFETCH(bool, startminimize);
        QFETCH(bool, notificationArea);
        QFETCH(int, start);
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // Written before the start, because the start mode is decided from the stored option.
        sandbox.writeConfig(startminimize ? "[General]\nstartminimize=1\n" : "");
        auto w = startMainWindow(notificationArea);
        QCOMPARE(int(w->startMode()), start);
        QCOMPARE(w->options()[Option::startminimize], startminimize); // the stored option is kept as it is
    }

    void hideAndShowFollowTheTaskbarRule()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto w = startMainWindow();
        w->tray().hideAction()->trigger(); // "Убрать", every option off
        QVERIFY(!w->isVisible());
        // Hiding takes the taskbar button away too, even with hidetask off; that option matters
        // only for a window that is shown.
        QVERIFY(!taskbar().buttonShown(w.get()));
        w->tray().hideAction()->trigger(); // again while hidden: stays so
        QVERIFY(!w->isVisible());
        w->tray().showAction()->trigger(); // "Показать"
        QVERIFY(w->isVisible());
        QVERIFY(!(w->windowState() & Qt::WindowMinimized));
        QVERIFY(taskbar().buttonShown(w.get()));
        // Set on the running window, so the next hide and show must follow it without a restart:
        // visible, but with no button.
        w->options().set(Option::hidetask, true);
        w->tray().hideAction()->trigger();
        w->tray().showAction()->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!taskbar().buttonShown(w.get()));
        // With no notification area the button stays, whatever hidetask says.
        TrayIcon::setHostAvailableForTesting(false);
        // The window is visible already, so this also checks that showing it once more works out
        // the button again.
        w->tray().showAction()->trigger();
        QVERIFY(taskbar().buttonShown(w.get()));
    }

    // The notification area goes away (its panel ended) while the window
    // lives in it: the window comes back minimized, with its button.
    void aWindowInANotificationAreaThatGoesAwayComesBackOnTheTaskbar()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // With hidetask on, a shown window normally has no button. The one expected at the end is
        // there only because the area has gone.
        sandbox.writeConfig("[General]\nhidetask=1\nminimizetray=1\n");
        auto w = startMainWindow();
        w->tray().hideAction()->trigger();
        QVERIFY(!w->isVisible());
        TrayIcon::setHostAvailableForTesting(false);
        // The loss is noticed while events run, not inside the call above, hence the wait with a
        // longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 5000);
        // Waited for separately, as the minimized state may arrive after the window has become
        // visible.
        QTRY_VERIFY(w->windowState() & Qt::WindowMinimized);
        QVERIFY(taskbar().buttonShown(w.get()));
        // The setting belongs to the class and not to this window, so it would outlast the test if
        // it were not put back.
        TrayIcon::setHostAvailableForTesting(true);
    }

    // "Показать" right after "Убрать", before the program has caught up
    // with its own minimizing: the window stays shown.
    void aWindowBroughtBackAtOnceStaysShown()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig("[General]\nminimizetray=1\n");
        auto w = startMainWindow();
        for (int round = 0; round < 3; ++round) {
            // No events run between the two triggers, so news of the minimizing can still be on
            // its way when the window is shown.
            w->tray().hideAction()->trigger();
            w->tray().showAction()->trigger();
            // Lets that late news arrive; if it were taken for a fresh minimize, the window would
            // vanish into the tray here.
            QTest::qWait(20);
            QVERIFY2(w->isVisible(), qPrintable(QString::number(round)));
            QVERIFY(!(w->windowState() & Qt::WindowMinimized));
        }
        // Menu bar, pages and controls are drawn in the window's own native
        // window: none has one of its own.
        for (QWidget *child : w->findChildren<QWidget *>())
            if (!child->isWindow())
                QVERIFY2(!child->internalWinId() && !child->testAttribute(Qt::WA_NativeWindow),
                         qPrintable(child->objectName()));
    }

    void minimizeGoesToTheTrayOnlyWithMinimizetray_data()
    {
        QTest::addColumn<bool>("minimizetray");
        QTest::addColumn<bool>("notificationArea");
        QTest::addColumn<bool>("visible");
        QTest::newRow("minimizetray on") << true << true << false;
        QTest::newRow("minimizetray off") << false << true << true;
        // Without a tray the option gives way, and the window stays on the taskbar.
        QTest::newRow("on, but no tray") << true << false << true;
    }

    void minimizeGoesToTheTrayOnlyWithMinimizetray()
    {
        QFETCH(bool, minimizetray);
        QFETCH(bool, notificationArea);
        QFETCH(bool, visible);
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig(minimizetray ? "[General]\nminimizetray=1\n" : "");
        auto w = startMainWindow(notificationArea);
        w->showMinimized();
        // The move to the tray follows the change of window state, so events need a moment to run.
        QTest::qWait(20);
        // Qt counts a minimized window as visible, so true means it is on the taskbar and false
        // that it was hidden in the tray. The minimized flag is set in both cases.
        QCOMPARE(w->isVisible(), visible);
        QVERIFY(w->windowState() & Qt::WindowMinimized);
        // Showing must undo both, the hiding and the minimized state, whichever row is run.
        w->tray().showAction()->trigger();
        QVERIFY(w->isVisible() && !(w->windowState() & Qt::WindowMinimized));
    }

    void closeRequestFollowsClosetray_data()
    {
        QTest::addColumn<bool>("closetray");
        QTest::addColumn<bool>("notificationArea");
        QTest::addColumn<bool>("sessionEnding");
        QTest::addColumn<bool>("ends");
        QTest::newRow("closetray off") << false << true << false << true;
        // The only row that keeps the program running: closetray is on, there is a tray and the
        // session is not ending. Each of the others breaks one of these three conditions.
        QTest::newRow("closetray on: to the tray") << true << true << false << false;
        QTest::newRow("closetray on, no tray") << true << false << false << true;
        QTest::newRow("closetray on, session ending") << true << true << true << true;
    }

    void closeRequestFollowsClosetray()
    {
        QFETCH(bool, closetray);
        QFETCH(bool, notificationArea);
        QFETCH(bool, sessionEnding);
        QFETCH(bool, ends);
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig(closetray ? "[General]\nclosetray=1\n" : "");
        auto w = startMainWindow(notificationArea);
        // Only marks the session as ending, so that the close request itself can be tested; the
        // real end is tested by signal further down.
        if (sessionEnding)
            w->tray().setSessionEnding();
        QSignalSpy closed(w.get(), &MainWindow::closed);
        w->close();
        // The window disappears in every row, so visibility cannot tell an end from a move to the
        // tray; the closed signal can.
        QCOMPARE(closed.size(), ends ? 1 : 0);
        QVERIFY(!w->isVisible());
        if (!ends)
            QVERIFY(!taskbar().buttonShown(w.get()));
    }

    void exitCommandsEndItWithoutStoringClosetray()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig("[General]\nclosetray=1\n");
        // Both rounds share one sandbox, so the second window starts from the configuration the
        // first one left. Had the first exit turned closetray off in the file, the second round
        // would see it.
        for (bool fromTray : {true, false}) {
            auto w = startMainWindow();
            // Starting from the hidden state shows that the exit commands work on a window living
            // in the tray as well.
            w->tray().hideAction()->trigger();
            QSignalSpy closed(w.get(), &MainWindow::closed);
            (fromTray ? w->tray().quitAction() : w->form().exitAction)->trigger();
            // With closetray=1 a plain close would only hide the window, so one signal shows that
            // the exit command gets past the option.
            QCOMPARE(closed.size(), 1);
            QCOMPARE(w->options()[Option::closetray], true); // in force and stored, as it was
            QCOMPARE(w->tray().optionItem(Option::closetray)->isChecked(), true);
            // Read from the file itself, since the option in memory could be right while the
            // stored one is not.
            QVERIFY(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")).contains("closetray=1"));
        }
    }

    void anExitTheUserStaysFromKeepsClosetray()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "", "1")});
        sandbox.writeConfig("[General]\nclosetray=1\n");
        auto w = startMainWindow();
        browseForm(*w).mobileEdit->selectAll();
        QTest::keyClicks(browseForm(*w).mobileEdit, "typed");
        // Changes the same row behind the window's back while "typed" is still unposted, which is
        // what makes the post fail. An empty result means the statement ran without an error.
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Mobile='other'"), QString());
        QSignalSpy closed(w.get(), &MainWindow::closed);
        // The post is refused; asked what becomes of the change, the user stays.
        QString asked;
        // Queued before the exit is triggered, because the message box runs its own event loop
        // inside trigger() and the timer fires there. If another widget or none is active, asked
        // stays empty and the check after the trigger fails.
        QTimer::singleShot(0, [&asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("Остаться"))
                    b->click();
        });
        w->tray().quitAction()->trigger();
        QVERIFY(asked.contains(QStringLiteral("изменила другая программа")));
        // Staying cancels the exit completely. Any trace of it left behind would make the plain
        // close below end the program instead of hiding the window.
        QCOMPARE(closed.size(), 0);
        QCOMPARE(w->options()[Option::closetray], true);
        w->close(); // so the close button still hides it to the tray
        QVERIFY(!w->isVisible());
        QCOMPARE(closed.size(), 0);
    }

    void endOfSessionPostsThePendingEditAndEndsWithoutAsking()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "", "1")});
        sandbox.writeConfig("[General]\nclosetray=1\nLeft=5\nTop=6\n");
        auto w = startMainWindow();
        browseForm(*w).mobileEdit->selectAll();
        // Left unposted, so only the end of the session can bring it into the database.
        QTest::keyClicks(browseForm(*w).mobileEdit, "555");
        // No answer is set up for a dialog here: the edit must be posted with neither a question
        // nor an error.
        ErrorRecorder errors;
        QSignalSpy ended(w.get(), &MainWindow::sessionEnded);
        ::raise(SIGTERM);
        // SIGTERM by default kills the process, so getting here already shows that the program
        // handles it. The ending itself is done while events run, hence the wait.
        QTRY_COMPARE(ended.size(), 1);
        QVERIFY(w->tray().sessionEnding());
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad"), QStringLiteral("555"));
        // The stored window position must come through the end of the session unchanged.
        QVERIFY(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")).contains("Left=5"));
    }
};

QTEST_MAIN(TrayResidencyTest)
#include "trayresidencytest.moc"
