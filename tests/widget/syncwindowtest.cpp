/*
 * Takes contact sync from the main window to a running Radicale server and back. A typical case
 * builds a Sandbox database, starts the window, lets the SyncController sync, then compares the
 * form, the database file and the server's cards. startSynced prepares cases that begin with a
 * working account; the first two cases go through account set-up and the password question
 * themselves. Syncs run asynchronously, so results are read after waitForSync or through a polling
 * QTRY check. Dialog answers are registered before the action that opens the dialog.
 */
#include "contacts/contactstore.h"
#include "contacts/contactsync.h"
#include "data/dataset.h"
#include "dialoganswers.h"
#include "mainwindowfixture.h"
#include "radicaleserver.h"
#include "syncui/accountdialog.h"
#include "sync/passwordstore.h"
#include "syncui/synccontroller.h"
#include "syncui/syncfailuretext.h"
#include "widgets/dbcontrols.h"
#include "widgets/listbox.h"
#include "widgets/statusbar.h"
#include "window/trayresidency.h"

#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPushButton>

namespace {

// The run with a secret store of its own (gnome-keyring on a private
// session bus, started by withsecretstore.sh) says so.
bool withSecretStore()
{
    // Presence alone counts, so a variable set to an empty value also selects the secret store
    // run. The two password tests use this with opposite sense, so each run skips one of them and
    // executes the other.
    return qEnvironmentVariableIsSet("NOMIRAD_TEST_SECRET_STORE");
}

// Leaves the password out; callers supply it through the password store or the dialog. Both
// callers write the file before the window starts. The four values go in through one arg() call,
// which replaces all placeholders in a single pass, so a percent sequence inside a URL is not
// mistaken for a placeholder.
void writeAccount(const Sandbox &sandbox, const RadicaleServer &server)
{
    sandbox.writeConfig(
        QStringLiteral("[General]\nSyncServer=%1\nSyncUser=%2\nSyncAddressBook=%3\n"
                       "SyncAddressBookName=Контакты\nSyncDatabase=%4\n")
            .arg(server.url().toString(), RadicaleServer::user(), server.bookUrl().toString(), sandbox.databasePath())
            .toUtf8());
}

// Keeps the event loop turning until the controller is idle, and gives false after 60 seconds. It
// returns true at once if no sync is running, so call it after the sync has been started. True
// means finished, not successful: it is also the result when the server is down.
bool waitForSync(SyncController &sync)
{
    return QTest::qWaitFor([&] { return !sync.isRunning(); }, 60000);
}

// The names come back sorted, so comparisons depend on which contacts are listed and not on where
// a sync inserted them.
QStringList listed(const MainWindow &window)
{
    QStringList names;
    const ListBox *list = browseForm(window).nicknameList;
    for (int row = 0; row < list->count(); ++row)
        names << list->itemText(row);
    names.sort();
    return names;
}

QMessageBox *shownWarning()
{
    // Closed boxes that still exist are passed over by the visibility test, so null means that no
    // warning is on screen at this moment. The caller does not own the result.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Calls server.cards() anew each time, which lets the QTRY checks poll it until an upload arrives.
// An empty result covers a nickname that is not there yet, so polling simply goes on.
QString mobileOn(const RadicaleServer &server, const QString &nickname)
{
    for (const QJsonValue &card : server.cards())
        if (card[QStringLiteral("nickname")].toString() == nickname)
            return card[QStringLiteral("tel")].toArray().first().toString();
    return {};
}

// The window on the sandbox's database with the account set up (its
// password given for this run), after a first sync.
std::unique_ptr<MainWindow> startSynced(const Sandbox &sandbox, const RadicaleServer &server)
{
    // The order matters: the account is on disk before the window starts, and the password is in
    // the store before syncNow needs it. Otherwise the sync would stop to wait for a password.
    writeAccount(sandbox, server);
    auto w = startMainWindow();
    SyncController &sync = w->sync().controller();
    // The key is user@server, with the server part made by SyncAccount::serverName from the URL.
    // The same form is used to read the password back in the secret store test, so both places
    // must change together.
    sync.passwords().write(RadicaleServer::user() + QLatin1Char('@') + SyncAccount::serverName(server.url()),
                           RadicaleServer::password());
    sync.syncNow();
    // QVERIFY is meant for functions returning void, so a timeout is only logged here and the
    // caller's own checks have to catch the consequences.
    if (!waitForSync(sync))
        qWarning("the first sync did not end");
    return w;
}

// Types a new mobile number into the contact of that family name, leaving it unsaved.
void typeMobile(const MainWindow &w, const QString &family, const char *text)
{
    DataSet *contacts = w.store().contacts();
    // The form shows the data set's current record, so moving through the records and reading
    // familyEdit finds the contact. The family name must exist in the database, because a match is
    // the loop's only way out.
    contacts->first();
    while (browseForm(w).familyEdit->text() != family)
        contacts->next();
    browseForm(w).mobileEdit->setFocus();
    // With the old text selected the keys replace it: 111 becomes 999 and not 111999. Key events
    // take the path of a real user's typing, which puts the data set into editing.
    browseForm(w).mobileEdit->selectAll();
    QTest::keyClicks(browseForm(w).mobileEdit, text);
}

} // namespace

// The tray menu's "Синхронизировать", which shows once an account is set up.
QAction *syncItem(const MainWindow &window)
{
    // Hidden items are searched too, so the item is found before an account exists and callers can
    // test isVisible() on it. A missing item ends the whole run, as qFatal does not return.
    for (QAction *item : window.tray().menu()->actions())
        if (item->text() == QStringLiteral("Синхронизировать"))
            return item;
    qFatal("no Синхронизировать in the tray menu");
}

// Qt Test runs the private slots as test cases, and the slot ending in _data supplies rows to the
// one with the same name. The cases that need files or a server create their own, so none depends
// on what another left behind.
class SyncWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Goes through the account dialog as a user would, then looks for the password in two places:
    // it must be in the secret store and must not be in the settings file.
    void anAccountIsSetUpWithThePasswordInTheSecretStoreOnly()
    {
        if (!withSecretStore())
            QSKIP("needs the secret store of the run under withsecretstore.sh");
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова", "111"), contact("Боря", "Сидоров", "222")});
        RadicaleServer server;
        auto w = startMainWindow();
        SyncController &sync = w->sync().controller();
        // Nothing set up: nothing asked of any server, nothing added to the file.
        QVERIFY(!sync.isSetUp());
        QVERIFY(!syncItem(*w)->isVisible());
        // Reads the file from outside the program. The pattern matches tables and indexes alike,
        // so a count of 0 means that merely starting the window created no sync structures.
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name "
                                                                   "LIKE 'NomiradSync%'")),
                 QStringLiteral("0"));

        int books = 0;
        // Registered before openAccount, because the dialog is answered while that call is
        // running.
        answerNextDialog<AccountDialog>([&](AccountDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("serverEdit"))->setText(server.url().toString());
            dialog->findChild<QLineEdit *>(QStringLiteral("userEdit"))->setText(RadicaleServer::user());
            dialog->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(RadicaleServer::password());
            dialog->findChild<QPushButton *>(QStringLiteral("findButton"))->click();
            auto *list = dialog->findChild<QComboBox *>(QStringLiteral("bookList"));
            // Counted directly after the click on findButton, so the test relies on the search
            // being complete when click() returns. The count is carried out of the lambda because
            // a failing check in here would leave the lambda and not the test.
            books = list->count();
            if (books)
                QCOMPARE(list->currentText(), QStringLiteral("Контакты"));
            dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        });
        w->sync().openAccount(w.get());
        QCOMPARE(books, 1);
        QVERIFY(sync.isSetUp());
        // No syncNow here: accepting the dialog has to start the first sync by itself. It turns
        // the two local contacts into two cards, which leaves 0 waiting.
        QVERIFY(waitForSync(sync));
        QCOMPARE(server.cards().size(), 2);
        QVERIFY2(w->statusPanels()->toolTip().contains(QStringLiteral("Ждут отправки: 0")),
                 qPrintable(w->statusPanels()->toolTip()));

        const QByteArray settings = sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf"));
        // Finding SyncServer first shows that the account really was saved, so the absence of the
        // password below is not just the result of an empty file.
        QVERIFY(settings.contains("SyncServer"));
        QVERIFY(!settings.contains(RadicaleServer::password().toUtf8()));
        PasswordStore store; // another reader: the desktop's store has it
        // The expected value is an optional, so a missing entry cannot compare equal to the
        // password.
        QCOMPARE(store.read(RadicaleServer::user() + QLatin1Char('@') + SyncAccount::serverName(server.url())),
                 std::optional<QString>(RadicaleServer::password()));
        QVERIFY(store.hasSecretStore());
    }

    void withoutASecretStoreThePasswordIsAskedOnceARun()
    {
        if (withSecretStore())
            QSKIP("runs where the desktop has no secret store");
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня")});
        RadicaleServer server;
        writeAccount(sandbox, server);
        // The handler is in place before the window starts, so a question asked too early would be
        // answered as well and show up as a count of 1 in the first check.
        int asked = 0;
        answerNextDialog<QInputDialog>([&](QInputDialog *dialog) {
            ++asked;
            dialog->setTextValue(RadicaleServer::password());
            dialog->accept();
        });
        auto w = startMainWindow();
        SyncController &sync = w->sync().controller();
        // At start-up nobody is asked: the sync waits for the user.
        QTest::qWait(300);
        QCOMPARE(asked, 0);
        // The account is known but the sync cannot go on, and the state text has to give the
        // reason while no dialog does.
        QVERIFY(sync.stateText().contains(QStringLiteral("нужен пароль")));
        QAction *item = syncItem(*w);
        QVERIFY(item->isVisible());
        // This time the user started the sync, so asking is allowed. The dialog is answered inside
        // trigger(), which is why asked is already 1 on the next line.
        item->trigger();
        QCOMPARE(asked, 1);
        QVERIFY(waitForSync(sync));
        QCOMPARE(server.cards().size(), 1);
        // The second sync of the same run has to manage with the password given before. The
        // handler would have raised the count to 2 if it were asked for again.
        item->trigger();
        QVERIFY(waitForSync(sync));
        QCOMPARE(asked, 1);
        QVERIFY(!sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf"))
                     .contains(RadicaleServer::password().toUtf8()));
    }

    // Three stages on one window: a new card arrives from the server, a remote change to the
    // contact under edit is held back, and saving that edit leads to the conflict question.
    void serverChangesReachTheWindowButNeverTheContactBeingEdited()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова", "111")});
        RadicaleServer server;
        auto w = startSynced(sandbox, server);
        SyncController &sync = w->sync().controller();
        QCOMPARE(server.cards().size(), 1);

        server.putCard(QStringLiteral("gena.vcf"),
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:gena\r\nFN:Гена\r\nNICKNAME:Гена\r\nEND:VCARD\r\n");
        // Гена exists only on the server, so this sync has to add him locally. The list is polled
        // afterwards, since the window may catch up a little later than isRunning() turns false.
        sync.syncNow();
        QVERIFY(waitForSync(sync));
        QTRY_COMPARE(listed(*w), (QStringList{QStringLiteral("Аня"), QStringLiteral("Гена")}));

        // Аня is being edited here while another device changes her.
        typeMobile(*w, QStringLiteral("Петрова"), "999");
        // The rest of the test depends on this: with no edit open there would be nothing to
        // protect from the incoming change.
        QVERIFY(w->store().contacts()->isEditing());
        // The peer addresses a card by its href, so that is looked up by nickname first.
        QString href;
        for (const QJsonValue &card : server.cards())
            if (card[QStringLiteral("nickname")].toString() == QStringLiteral("Аня"))
                href = card[QStringLiteral("href")].toString();
        // Now three values exist for one field: 999 typed in the form, «там» on the server and 111
        // in the database.
        server.peer({QStringLiteral("edit"), href, QStringLiteral("tel:cell"), QStringLiteral("там")});
        sync.syncNow();
        QVERIFY(waitForSync(sync));
        // The sync must leave both local values alone. The form still shows 999 and the row still
        // holds 111, so the server's value was not written under the open edit either.
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("999"));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE NikName='Аня'")),
                 QStringLiteral("111"));

        // Saved: the user is asked, as for a contact another program changed.
        QString question;
        // Chooses by caption and not by position, so the test does not depend on the order of the
        // buttons.
        answerNextDialog<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("Оставить здешний и отправить на сервер"))
                    button->click();
        });
        // No syncNow follows: the save alone must lead to the sync that meets the conflict. That
        // is why the question is polled for up to 30 seconds and not expected as soon as this call
        // returns.
        w->store().postPending();
        QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty(), 30000);
        QVERIFY2(question.contains(QStringLiteral("изменили и здесь, и на сервере")), qPrintable(question));
        // Both values are shown, and only the field they differ in.
        QVERIFY2(question.contains(QStringLiteral("Сотовый номер: здесь «999», на сервере «там»")),
                 qPrintable(question));
        // Петрова is the same on both sides, so naming the family here would mean that equal
        // fields are listed too.
        QVERIFY2(!question.contains(QStringLiteral("Фамилия:")), qPrintable(question));
        // The button chosen keeps the local value, so 999 replaces «там» on the server and the
        // form does not change.
        QTRY_COMPARE_WITH_TIMEOUT(mobileOn(server, QStringLiteral("Аня")), QStringLiteral("999"), 30000);
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("999"));
    }

    // Saving takes two attempts here: the first reports that the record is gone and keeps the
    // typed text, the second stores it as a new contact.
    void aContactDeletedOnTheServerWhileEditedComesBackOnSaveAgain()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова", "111"), contact("Боря", "Сидоров", "222")});
        RadicaleServer server;
        auto w = startSynced(sandbox, server);
        SyncController &sync = w->sync().controller();
        typeMobile(*w, QStringLiteral("Петрова"), "999");
        // Removes Аня's card while her edit is open. Боря's card stays, so the final list can show
        // that nothing else was touched.
        for (const QJsonValue &card : server.cards())
            if (card[QStringLiteral("nickname")].toString() == QStringLiteral("Аня"))
                server.peer({QStringLiteral("delete"), card[QStringLiteral("href")].toString()});
        sync.syncNow();
        QVERIFY(waitForSync(sync));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("999"));

        ErrorRecorder errors;
        // The refusal reaches the user as an error message, so the save runs inside ErrorBoundary
        // and the recorder keeps the text for the check below.
        ErrorBoundary::run([&] { w->store().postPending(); });
        QVERIFY2(errors.last().contains(QStringLiteral("удалила другая программа")), qPrintable(errors.last()));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("999")); // nothing typed is lost
        w->store().postPending();                                           // save again: back as a new contact
        // Her card was deleted above, so a card with 999 can only come from the second save.
        QTRY_COMPARE_WITH_TIMEOUT(mobileOn(server, QStringLiteral("Аня")), QStringLiteral("999"), 30000);
        QVERIFY(waitForSync(sync));
        // Each name appears once: the contact that came back did not leave a double in the list.
        QCOMPARE(listed(*w), (QStringList{QStringLiteral("Аня"), QStringLiteral("Боря")}));
    }

    void aServerThatIsDownIsToldOnceAndWhatWaitsIsShown()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня")});
        RadicaleServer server;
        auto w = startSynced(sandbox, server);
        SyncController &sync = w->sync().controller();
        // Stopped after a successful first sync, so the account and password are known to work and
        // the failure is purely one of reaching the server.
        server.stop();
        // Written by another connection and not through the window. Аня went out with the first
        // sync, so Боря alone makes up the 1 that waits.
        execOther(sandbox.databasePath(), QStringLiteral("INSERT INTO Nomirad(NikName) VALUES('Боря')"));
        sync.syncNow();
        QVERIFY(waitForSync(sync));
        QMessageBox *told = shownWarning();
        QVERIFY(told);
        QVERIFY2(told->text().contains(QStringLiteral("недоступен")), qPrintable(told->text()));
        QVERIFY(told->informativeText().contains(QStringLiteral("Ждут отправки: 1")));
        QVERIFY(sync.stateText().contains(QStringLiteral("Следующая попытка через")));
        // Closing the first box is needed for the check after the next sync, which would otherwise
        // find this one again.
        told->close();
        sync.syncNow();
        QVERIFY(waitForSync(sync));
        QVERIFY(!shownWarning()); // told once
        // The second failure stays quiet, but the status panel's tool tip still has to show the
        // waiting contact.
        QVERIFY(w->statusPanels()->toolTip().contains(QStringLiteral("Ждут отправки: 1")));

        server.start();
        sync.syncNow();
        QVERIFY(waitForSync(sync));
        // Аня's card is still there after the restart and Боря's has joined it, which makes two.
        QCOMPARE(server.cards().size(), 2);
        QVERIFY(w->statusPanels()->toolTip().contains(QStringLiteral("Ждут отправки: 0")));
    }

    // Each kind of failure in the words the user reads, its details in them.
    void eachFailureIsToldInWords_data()
    {
        // The kind travels as an int and is cast back in the test, so the enum needs no metatype
        // declaration for QFETCH.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("told");
        using K = SyncFailureKind;
        // This detail text also makes the test set networkError, and the reason is then expected
        // in Russian words. The next row leaves networkError alone, so there the raw detail is
        // expected in brackets.
        QTest::newRow("unreachable") << int(K::Unreachable) << QStringLiteral("Connection refused")
                                     << QStringLiteral("Сервер 127.0.0.1:8080 недоступен: сервер отказал в соединении");
        QTest::newRow("unreachable, other") << int(K::Unreachable) << QStringLiteral("Protocol failure")
                                            << QStringLiteral("недоступен: ошибка сети (Protocol failure).");
        // What detail holds depends on the kind: seconds here, a fingerprint for the certificate,
        // a target address for the redirect and megabytes for the answer that is too large.
        QTest::newRow("timed out") << int(K::TimedOut) << QStringLiteral("30")
                                   << QStringLiteral("Сервер 127.0.0.1:8080 недоступен: он не ответил за 30 с.");
        QTest::newRow("certificate") << int(K::UntrustedCertificate) << QStringLiteral("AB:CD")
                                     << QStringLiteral("Отпечаток SHA-256: AB:CD.");
        QTest::newRow("password") << int(K::RefusedPassword) << QString()
                                  << QStringLiteral("Сервер не принял имя пользователя или пароль.");
        QTest::newRow("forbidden") << int(K::Forbidden) << QString()
                                   << QStringLiteral("доступ к «http://127.0.0.1:8080/anna/»");
        QTest::newRow("not found") << int(K::NotFound) << QString()
                                   << QStringLiteral("На сервере нет «http://127.0.0.1:8080/anna/»");
        // 503 is the status the test puts into every failure, so the number expected here comes
        // from that field and not from detail.
        QTest::newRow("server fault") << int(K::ServerFault) << QString() << QStringLiteral("(код 503)");
        QTest::newRow("elsewhere") << int(K::RedirectedElsewhere) << QStringLiteral("https://127.0.0.1:9443/")
                                   << QStringLiteral("(«https://127.0.0.1:9443/»)");
        QTest::newRow("unreadable") << int(K::UnreadableAnswer) << QStringLiteral("no multistatus element")
                                    << QStringLiteral("не удаётся разобрать (no multistatus element).");
        QTest::newRow("too large") << int(K::AnswerTooLarge) << QStringLiteral("64")
                                   << QStringLiteral("Ответ сервера 127.0.0.1:8080 больше 64 МБ: он не принят.");
        QTest::newRow("local file") << int(K::LocalFile) << QStringLiteral("Диск заполнен.")
                                    << QStringLiteral("Диск заполнен.");
    }
    void eachFailureIsToldInWords()
    {
        QFETCH(int, kind);
        QFETCH(QString, detail);
        QFETCH(QString, told);
        QUrl asked(QStringLiteral("http://127.0.0.1:8080/anna/"));
        asked.setUserName(QStringLiteral("anna")); // never shown
        SyncFailure failure{SyncFailureKind(kind), QStringLiteral("127.0.0.1:8080"), asked, 503, detail};
        if (detail == QLatin1String("Connection refused"))
            failure.networkError = QNetworkReply::ConnectionRefusedError;
        const QString text = syncFailureText(failure);
        // A row holds only the part of the message that matters for its kind, so the surrounding
        // wording can change without breaking it.
        QVERIFY2(text.contains(told), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("anna@")));
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its moc output included in that same
// file, after the class.
QTEST_MAIN(SyncWindowTest)
#include "syncwindowtest.moc"
