#include "app/startup.h"
#include "contacts/mainwindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/addcontactdialog.h"
#include "options/optionsdialog.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAreCreatedHiddenAndTheSplashIsGone()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b")});
        ErrorRecorder errors;
        QList<QPointer<QWidget>> made;
        {
            std::unique_ptr<ProgramWindows> windows = createWindows();
            QVERIFY(windows);
            QCOMPARE(QApplication::applicationName(), QStringLiteral("Nomirad"));
            made = {windows->mainWindow.get(), windows->addContact.get(), windows->about.get(), windows->options.get()};
            for (QWidget *window : made)
                QVERIFY2(window && !window->isVisible(), qPrintable(window->objectName()));
            QVERIFY(windows->mainWindow->startsShown());
            // Only the four lasting windows are left: the splash form was destroyed.
            for (QWidget *top : QApplication::topLevelWidgets())
                QVERIFY2(top->objectName() != QLatin1String("splashForm"), "the splash form is still there");
        }
        for (const QPointer<QWidget> &window : made)
            QVERIFY(!window);
        QCOMPARE(errors.messages, QStringList());
    }

    void damagedDatabaseEndsStartUpWithOneMessage()
    {
        Sandbox sandbox;
        ContactDb::create(sandbox.databasePath(), ContactDb::syntheticContacts(2000));
        QFile file(sandbox.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(4096);
        file.write(QByteArray(int(file.size() - 4096), '\x5a'));
        file.close();
        ErrorRecorder errors;
        QVERIFY(!createWindows());
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.last().contains(QStringLiteral("повреждён")), qPrintable(errors.last()));
    }

    void noDatabaseEndsStartUpWithItsMessage()
    {
        Sandbox sandbox;
        ErrorRecorder errors;
        QVERIFY(!createWindows());
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("Nomirad.mdb")));
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }
};

QTEST_MAIN(StartupTest)
#include "startuptest.moc"
