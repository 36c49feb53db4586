/*
 * Drives the main window's create and open actions on database files in a sandbox, then checks the
 * controls, the store and the files on disk. Each test fills the sandbox database before it starts
 * the window, names a file with pickFile and triggers the action. One ErrorRecorder lives through
 * the whole test, so an unchanged message count after a later switch shows that it raised no
 * error.
 */
#include "data/connection.h"
#include "data/dataset.h"
#include "dialoganswers.h"
#include "mainwindowfixture.h"
#include "widgets/dbcontrols.h"
#include "widgets/listbox.h"

#include <QFile>

namespace {

std::vector<ContactDb::Contact> threeContacts()
{
    return {contact(QStringLiteral("Ваня")), contact(QStringLiteral("Маша")), contact(QStringLiteral("Коля"))};
}

const QString ReadOnlyMark = QStringLiteral(" [только чтение]");

} // namespace

class DatabaseSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void createNeverWritesOverAFileAndSavesWhatWasTypedBeforeItSwitches()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        const QByteArray before = sandbox.readFile(QStringLiteral("Nomirad.mdb"));
        auto w = startMainWindow();
        ErrorRecorder errors;
        w->store().contacts()->first();
        browseForm(*w).mobileEdit->setFocus();
        // The keys go to the focused field and nothing leaves it afterwards, so 555 is an unsaved
        // edit when the create action runs.
        QTest::keyClicks(browseForm(*w).mobileEdit, "555");
        pickFile(sandbox.databasePath());
        w->form().createDatabaseAction->trigger();
        QVERIFY2(errors.last().contains(QStringLiteral("такой файл уже есть")), qPrintable(errors.last()));
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), before);
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("555")); // still typed, still pending
        QCOMPARE(browseForm(*w).nicknameList->count(), 3);

        // Given without an extension: the store must end up on new.mdb.
        pickFile(sandbox.path(QStringLiteral("new")));
        w->form().createDatabaseAction->trigger();
        // Still the one message from the refused attempt, so this create raised none.
        QCOMPARE(errors.messages.size(), 1);
        QCOMPARE(w->store().databasePath(), sandbox.path(QStringLiteral("new.mdb")));
        // Read from the old file itself: the pending 555 had to be written there before the store
        // moved to the new one.
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE ID=1")),
                 QStringLiteral("555"));
        QCOMPARE(browseForm(*w).nicknameList->count(), 0);
        QCOMPARE(w->store().contacts()->recordCount(), 0);
        QVERIFY(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")).contains("new.mdb"));
        QVERIFY(w->statusPanels()->toolTip().contains(sandbox.path(QStringLiteral("new.mdb"))));
    }

    void openShowsTheOtherFileReadOnlyOrNotAndAFileThatIsNoDatabaseChangesNothing()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        const QString other = sandbox.path(QStringLiteral("other.mdb"));
        // One contact here against three in the sandbox database, so the list count tells which
        // file is showing.
        ContactDb::create(other, {contact(QStringLiteral("Чужой"), QStringLiteral("Иванов"))});
        QFile text(sandbox.path(QStringLiteral("notes.mdb")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some notes\n");
        text.close();
        auto w = startMainWindow();
        ErrorRecorder errors;
        const QString title = w->windowTitle();

        pickFile(text.fileName());
        w->form().openDatabaseAction->trigger();
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.last().contains(text.fileName()), qPrintable(errors.last()));
        QCOMPARE(browseForm(*w).nicknameList->count(), 3);
        QCOMPARE(w->store().databasePath(), sandbox.databasePath());

        // Opened read-only (as a file the user may not write is).
        w->store().connection()->setReadOnly(true);
        pickFile(other);
        w->form().openDatabaseAction->trigger();
        QCOMPARE(browseForm(*w).nicknameList->count(), 1);
        QCOMPARE(browseForm(*w).nicknameList->itemText(0), QStringLiteral("Чужой"));
        QCOMPARE(w->windowTitle(), title + ReadOnlyMark);
        QVERIFY(browseForm(*w).mobileEdit->isReadOnly());

        // Cleared before the next open, since the title and the fields are checked only after a
        // file has been opened again.
        w->store().connection()->setReadOnly(false);
        pickFile(sandbox.databasePath());
        w->form().openDatabaseAction->trigger();
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(browseForm(*w).nicknameList->count(), 3);
        QVERIFY(!browseForm(*w).mobileEdit->isReadOnly());
        // Leaving read-only mode must not unlock every field: this one stays read-only even in a
        // writable database.
        QVERIFY(browseForm(*w).familyEdit->isReadOnly()); // as it was made
        QCOMPARE(errors.messages.size(), 1);
    }
};

QTEST_MAIN(DatabaseSwitchTest)
#include "databaseswitchtest.moc"
