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
        for (QAction *a : w->PopupMenu1->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"Показать", "Убрать", "Язык", "Параметры", "-", "Закрыть"}));
        QCOMPARE(w->PopupMenu1->defaultAction(), w->N11);
        QCOMPARE(w->CoolTrayIcon1->popupMenu(), w->PopupMenu1);
        QStringList options;
        for (QAction *a : w->N14->menu()->actions())
            options << a->text();
        QCOMPARE(options, (QStringList{"запускать вместе с Windows", "логотип при запуске", "сворачивать в трей",
                                       "закрывать в трей", "запускать свернутым", "убрать из панели задач",
                                       "поверх всех окон", "запомнить положение окна", "ллипкое окно"}));
        QVERIFY(!w->N10->icon().isNull());
        QVERIFY(!w->N14->icon().isNull());
    }

    void hiddenWindowComesBackAndCloseEndsTheProgram()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto w = startMainWindow();
        w->N13->trigger(); // "Убрать"
        QVERIFY(!w->isVisible());
        w->N11->trigger(); // "Показать"
        QVERIFY(w->isVisible());
        w->N13->trigger();
        Options.closetray = true;
        QSignalSpy closed(w.get(), &TForm1::closed);
        w->N10->trigger(); // "Закрыть" from the tray, window hidden
        QCOMPARE(closed.size(), 1);
        QCOMPARE(Options.closetray, false); // switched off in memory only
    }
};

QTEST_MAIN(TrayMenuTest)
#include "traymenutest.moc"
