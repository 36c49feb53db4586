/*
 * Checks what the tray menu contains and what its hide, show and quit items do to the window. The
 * items are triggered as QActions, so no click on a real tray icon is needed.
 */
#include "mainwindowfixture.h"
#include "options/optionflags.h"
#include "desktop/trayicon.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

class TrayMenuTest : public QObject {
    Q_OBJECT
private slots:
    void menuHoldsTheItemsInOrder()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto w = startMainWindow();
        QStringList captions;
        // Separators are written as a dash, so their position is compared along with the captions.
        for (QAction *a : w->tray().menu()->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"Показать", "Убрать", "Язык", "Параметры", "-", "Закрыть"}));
        QCOMPARE(w->tray().menu()->defaultAction(), w->tray().showAction());
        // The icon must open this very menu and not another one with equal items, so the pointers
        // are compared.
        QCOMPARE(w->tray().icon()->popupMenu(), w->tray().menu());
        QStringList options;
        for (QAction *a : w->tray().optionsMenuAction()->menu()->actions())
            options << a->text();
        QCOMPARE(options, (QStringList{"запускать вместе с системой", "логотип при запуске", "сворачивать в трей",
                                       "закрывать в трей", "запускать свернутым", "убрать из панели задач",
                                       "поверх всех окон", "запомнить положение окна", "ллипкое окно"}));
        QVERIFY(!w->tray().quitAction()->icon().isNull());
        QVERIFY(!w->tray().optionsMenuAction()->icon().isNull());
    }

    void hiddenWindowComesBackAndCloseEndsTheProgram()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto w = startMainWindow();
        w->tray().hideAction()->trigger(); // "Убрать"
        QVERIFY(!w->isVisible());
        w->tray().showAction()->trigger(); // "Показать"
        QVERIFY(w->isVisible());
        w->tray().hideAction()->trigger();
        // With this option on, a close request would normally hide the window, so the quit item
        // has to get past it.
        w->options().closetray = true;
        // Must exist before the trigger, as a spy records only signals sent after its creation.
        QSignalSpy closed(w.get(), &MainWindow::closed);
        w->tray().quitAction()->trigger(); // "Закрыть" from the tray, window hidden
        QCOMPARE(closed.size(), 1);
        QCOMPARE(w->options().closetray, false); // switched off in memory only
    }
};

QTEST_MAIN(TrayMenuTest)
#include "traymenutest.moc"
