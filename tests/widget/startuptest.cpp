/*
 * Runs createWindows against a good, a damaged and a missing database and checks what it returns,
 * what it tells the user and which files it leaves. A null result means the start was given up.
 * The first-start dialog holds createWindows up until it is answered, so the tests queue their
 * answers with answerNextDialog before the call. The last two tests go on to query the new
 * database file itself.
 */
#include "app/startup.h"
#include "contacts/contactstore.h"
#include "contacts/mainwindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/addcontactdialog.h"
#include "options/optionsdialog.h"
#include "dialoganswers.h"
#include "dialogs/firststartdialog.h"
#include "testsupport.h"
#include "ui_firststartdialog.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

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
        // A QPointer turns null when its widget is destroyed, so these can still be asked about
        // the windows after their owner is gone.
        QList<QPointer<QWidget>> made;
        {
            // Lives only to the end of this block; the loop after it then proves that destroying
            // ProgramWindows destroys all four windows.
            std::unique_ptr<ProgramWindows> windows = createWindows();
            QVERIFY(windows);
            QCOMPARE(QApplication::applicationName(), QStringLiteral("Nomirad"));
            made = {windows->mainWindow.get(), windows->addContact.get(), windows->about.get(), windows->options.get()};
            for (QWidget *window : made)
                QVERIFY2(window && !window->isVisible(), qPrintable(window->objectName()));
            // Hidden so far, yet meant to be shown: creating the windows and showing them are
            // separate steps.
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
        // Enough contacts to make the file longer than the 4096 bytes that are kept below.
        ContactDb::create(sandbox.databasePath(), ContactDb::syntheticContacts(2000));
        QFile file(sandbox.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(4096);
        // The start of the file, with the SQLite header, stays intact, so it still looks like a
        // database and the damage lies further in. The length does not change: a file of 200000
        // bytes would get 195904 bytes of filler.
        file.write(QByteArray(int(file.size() - 4096), '\x5a'));
        file.close();
        ErrorRecorder errors;
        QVERIFY(!createWindows());
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.last().contains(QStringLiteral("повреждён")), qPrintable(errors.last()));
    }

    void withNoDatabaseTheFirstStartDialogSaysWhereItLookedAndQuitEndsTheStart()
    {
        Sandbox sandbox;
        ErrorRecorder errors;
        QString said;
        // The label is copied before the click, since the click ends the dialog and its text would
        // go with it.
        answerNextDialog<FirstStartDialog>([&said](FirstStartDialog *dialog) {
            said = dialog->form().messageLabel->text();
            dialog->form().quitButton->click();
        });
        QVERIFY(!createWindows());
        QVERIFY2(said.contains(sandbox.databasePath()), qPrintable(said));
        QVERIFY2(said.contains(sandbox.path(QStringLiteral("data/Nomirad/Nomirad.mdb"))), qPrintable(said));
        QCOMPARE(errors.messages, QStringList());
        // Quitting must leave no database in either of the two places the message named.
        QVERIFY(!QFile::exists(sandbox.databasePath()));
        QVERIFY(!QFile::exists(sandbox.path(QStringLiteral("data/Nomirad/Nomirad.mdb"))));
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }

    void createMakesAnEmptyDatabaseThatTheNextStartOpens()
    {
        Sandbox sandbox;
        const QString made = sandbox.path(QStringLiteral("data/Nomirad/Nomirad.mdb"));
        answerNextDialog<FirstStartDialog>([](FirstStartDialog *dialog) { dialog->form().createButton->click(); });
        std::unique_ptr<ProgramWindows> windows = createWindows();
        QVERIFY(windows);
        QCOMPARE(windows->mainWindow->store().databasePath(), made);
        // Joins the column names into one string, so a missing, renamed or added column fails the
        // comparison, and so does a changed order.
        QCOMPARE(queryOther(made, QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('Nomirad')")),
                 QStringLiteral("ID,NikName,Family,Name,Lastname,Mobile,HomePhone,Mail,ICQ,Adress,Date,group"));
        // The path is remembered under this key, which lets the second start below find the file
        // from another folder.
        QVERIFY(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")).contains("Database="));
        // Destroys the first set of windows before the second start. Assigning straight to the
        // pointer would build the new set while the old one was still alive.
        windows.reset();
        // Another folder, no dialog: the file made last is opened.
        QDir::setCurrent(sandbox.path(QStringLiteral("config")));
        windows = createWindows();
        QVERIFY(windows);
        QCOMPARE(windows->mainWindow->store().databasePath(), made);
    }

    void importMakesTheNewDatabaseFromAFileOrNoneAtAll()
    {
        Sandbox sandbox;
        const QString made = sandbox.path(QStringLiteral("data/Nomirad/Nomirad.mdb"));
        QFile broken(sandbox.path(QStringLiteral("broken.vcf")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The bytes ff and fe cannot occur in UTF-8, so the name in this card is not valid text.
        broken.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xff\xfe\r\nEND:VCARD\r\n");
        broken.close();
        QFile good(sandbox.path(QStringLiteral("phone.vcf")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        // The encoded name reads Петров;Иван, family name first as vCard orders it. The card has
        // no FN line, so the nickname checked at the end has to be put together from these two
        // parts.
        good.write("BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D0=B5=D1=82=D1=80="
                   "D0=BE=D0=B2;"
                   "=D0=98=D0=B2=D0=B0=D0=BD\r\nTEL;CELL:+79161234567\r\nEND:VCARD\r\n");
        good.close();
        ErrorRecorder errors;
        // A broken file first: an error, no database, the dialog again.
        answerNextDialog<FirstStartDialog>([&](FirstStartDialog *dialog) {
            pickFile(broken.fileName());
            // Each answer is queued before the click that needs it, because the click leads on to
            // the next dialog. The order is the broken file, the error, the dialog again, the good
            // file, and then the summary box, which is accepted.
            answerNextDialog<FirstStartDialog>([&](FirstStartDialog *again) {
                pickFile(good.fileName());
                answerNextDialog<QMessageBox>([](QMessageBox *summary) { summary->accept(); });
                again->form().importButton->click();
            });
            dialog->form().importButton->click();
        });
        std::unique_ptr<ProgramWindows> windows = createWindows();
        QVERIFY(windows);
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.last().contains(broken.fileName()), qPrintable(errors.last()));
        QCOMPARE(windows->mainWindow->store().databasePath(), made);
        // One row gives one string: the nickname is Иван Петров, given name first, while Family
        // holds Петров alone. A row left from the broken file would show up here.
        QCOMPARE(queryOther(made, QStringLiteral("SELECT NikName || '/' || Family || '/' || Mobile FROM Nomirad")),
                 QStringLiteral("Иван Петров/Петров/+79161234567"));
    }
};

QTEST_MAIN(StartupTest)
#include "startuptest.moc"
