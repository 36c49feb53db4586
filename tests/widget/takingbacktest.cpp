/*
 * Drives the main window over a throwaway contact database and checks that deletes, edits, imports
 * and merges can be taken back. Each test fills the database, starts the window, makes changes
 * through its data set, actions or dialogs, then reads the file with separate SQL queries, so what
 * is compared is what was stored and not only what is displayed. The trash and duplicates dialogs
 * are built by hand here, so their signals have to be connected to the window's undo before a
 * button is clicked. Modal answers are likewise prepared before the action that needs them.
 */
#include "contacts/changeundo.h"
#include "contacts/trashdialog.h"
#include "contacts/duplicatesdialog.h"
#include "contacts/duplicatesearch.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "dialoganswers.h"
#include "mainwindowfixture.h"
#include "ui_trashdialog.h"
#include "widgets/dbcontrols.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The order matters: the tests count on IDs 1, 2 and 3 for these rows, as in the queries with ID=1
// and the kept card stored under 2.
std::vector<ContactDb::Contact> threeContacts()
{
    return {contact("Саша", "Петров", "111"), contact("Маша", "Смирнова", "222"), contact("Шеф", "Кузнецов", "333")};
}

// Joins the names in ID order, so a contact that comes back under a new id shows up last: Маша,
// once row 2, gives "Саша|Шеф|Маша" after a restore.
QString nicknames(const Sandbox &sandbox)
{
    return queryOther(sandbox.databasePath(), QStringLiteral("SELECT group_concat(NikName, '|') FROM "
                                                             "(SELECT NikName FROM Nomirad ORDER BY ID)"));
}

// Gives a zero-based row, while setRecNo counts from one, so callers add 1.
int rowOf(DataSet *contacts, const QString &nickname)
{
    for (int row = 0; row < contacts->rowCount(); ++row)
        if (contacts->textAt(row, 1) == nickname)
            return row;
    // With the caller's + 1 this becomes record 0, which is no contact's number.
    return -1;
}

} // namespace

// Every test has its own Sandbox, declared before the window so that the window is destroyed first
// and the file is no longer in use when the sandbox goes.
class TakingBackTest : public QObject {
    Q_OBJECT
private slots:
    // A contact deleted in the grid is in the trash with its kept card,
    // and comes back from it whole under a new id; undo takes the restore
    // back, and the delete itself.
    void aDeletedContactIsInTheTrashAndComesBackWhole()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        // As the program makes it: the lines go with their contact.
        execOther(sandbox.databasePath(), QStringLiteral("CREATE TABLE NomiradKept(ID INTEGER PRIMARY KEY, card BLOB "
                                                         "NOT NULL)"));
        // The trigger drops the card together with its contact, so the delete must copy the card
        // into the trash before the row is gone.
        execOther(sandbox.databasePath(), QStringLiteral("CREATE TRIGGER NomiradKeptGone AFTER DELETE ON Nomirad BEGIN "
                                                         "DELETE FROM NomiradKept WHERE ID=old.rowid; END"));
        // In SQLite char(13,10) is a CR LF pair, which the expected strings below spell as \r\n.
        execOther(sandbox.databasePath(),
                  QStringLiteral("INSERT INTO NomiradKept VALUES(2, 'ORG:Вектор' || char(13,10) || "
                                 "'NOTE:Звонить вечером' || char(13,10))"));
        auto w = startMainWindow();
        DataSet *contacts = w->store().contacts();
        contacts->setRecNo(2);
        contacts->remove();
        QCOMPARE(nicknames(sandbox), QStringLiteral("Саша|Шеф"));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM NomiradKept")),
                 QStringLiteral("0"));
        // One NULL operand makes the whole || result NULL, so this also proves that every column
        // was filled. Here rowWas is the old ID 2, and why is 1 for a plain delete; the later
        // tests expect 3 after a merge and 4 after an import taken back.
        QCOMPARE(queryOther(sandbox.databasePath(),
                            QStringLiteral("SELECT f_NikName || '|' || f_Family || '|' || rowWas || '|' || why || "
                                           "'|' || kept FROM NomiradTrash")),
                 QStringLiteral("Маша|Смирнова|2|1|ORG:Вектор\r\nNOTE:Звонить вечером\r\n"));

        // «Восстановить»: back under an id of its own, its card with it.
        TrashDialog trash(w->store().connection()->handle(), QStringLiteral("Nomirad"), false, w.get());
        QCOMPARE(trash.itemCount(), 1);
        const QTreeWidgetItem *item = trash.findChild<QTreeWidget *>(QStringLiteral("itemList"))->topLevelItem(0);
        QCOMPARE(item->text(0), QStringLiteral("Маша"));
        QCOMPARE(item->text(3), QStringLiteral("удалён"));
        // Without this connection undo would not hear of the restore, and the first undo below
        // would have no restore to take back.
        connect(&trash, &TrashDialog::restored, &w->undo(), &ChangeUndo::restored);
        trash.findChild<QPushButton *>(QStringLiteral("restoreButton"))->click();
        QCOMPARE(trash.itemCount(), 0);
        QCOMPARE(nicknames(sandbox), QStringLiteral("Саша|Шеф|Маша"));
        // Rows 1 and 3 remained, so the restored contact gets 4, and its card has to move from 2
        // to 4 with it.
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT ID || '|' || card FROM NomiradKept")),
                 QStringLiteral("4|ORG:Вектор\r\nNOTE:Звонить вечером\r\n"));

        // Undo: the restore goes back to the trash, then the delete is
        // taken back again.
        w->form().undoAction->trigger();
        QCOMPARE(nicknames(sandbox), QStringLiteral("Саша|Шеф"));
        QCOMPARE(w->store().contacts()->recordCount(), 2);
        // The second step undoes the delete itself. Маша is again last in ID order, not back
        // between the other two, and the trash ends up empty.
        w->form().undoAction->trigger();
        QCOMPARE(nicknames(sandbox), QStringLiteral("Саша|Шеф|Маша"));
        QCOMPARE(w->store().contacts()->recordCount(), 3);
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM NomiradTrash")),
                 QStringLiteral("0"));
    }

    // Ctrl+Z after a posted edit brings the old value back; when another
    // program changed the field since, it asks, and «Нет» keeps theirs and
    // the step.
    void undoTakesAPostBackAndAsksOverAChangeMadeSince()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        DataSet *contacts = w->store().contacts();
        contacts->setRecNo(1);
        contacts->edit();
        contacts->setFieldText(contacts->findField(QStringLiteral("Mobile")), QStringLiteral("999"));
        contacts->post();
        QCOMPARE(w->form().undoAction->text(), QStringLiteral("Отменить изменение «Саша»"));
        QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE ID=1")),
                 QStringLiteral("111"));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("111"));
        // The post was the only step, so nothing is left to undo.
        QVERIFY(!w->form().undoAction->isEnabled());

        contacts->setRecNo(1);
        contacts->edit();
        contacts->setFieldText(contacts->findField(QStringLiteral("Mobile")), QStringLiteral("999"));
        contacts->post();
        // The file now holds 777, neither the 999 this step wrote nor the 111 it would bring back,
        // which is what makes undo ask.
        execOther(sandbox.databasePath(), QStringLiteral("UPDATE Nomirad SET Mobile='777' WHERE ID=1"));
        QStringList asked;
        // Prepared before the trigger, because the question is put and answered before trigger()
        // returns.
        answerNextBox(QStringLiteral("&No"), &asked);
        w->form().undoAction->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.front().contains(QStringLiteral("изменили после этого")), qPrintable(asked.front()));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE ID=1")),
                 QStringLiteral("777"));
        QVERIFY(w->form().undoAction->isEnabled());
        // The refused step is still there, and agreeing this time writes 111 over the other
        // program's 777.
        answerNextBox(QStringLiteral("&Yes"), &asked);
        w->form().undoAction->trigger();
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE ID=1")),
                 QStringLiteral("111"));
    }

    // An import is taken back whole: exactly the contacts it added go to
    // the trash, those that were there stay.
    void anImportIsTakenBackWhole()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        QFile cards(sandbox.path(QStringLiteral("three.vcf")));
        QVERIFY(cards.open(QIODevice::WriteOnly));
        for (const char *name : {"Аня", "Боря", "Вера"})
            cards.write(QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:") + name + "\r\nNICKNAME:" + name
                        + "\r\nEND:VCARD\r\n");
        // Closing flushes the buffered cards to disk before the import reads the file.
        cards.close();
        auto w = startMainWindow();
        pickFile(cards.fileName());
        // Presses the button that takes the import back, in the box shown during the import
        // action.
        answerNextBox(QStringLiteral("Отменить импорт"));
        w->form().importAction->trigger();
        QCOMPARE(nicknames(sandbox), QStringLiteral("Саша|Маша|Шеф"));
        QCOMPARE(w->store().contacts()->recordCount(), 3);
        QCOMPARE(queryOther(sandbox.databasePath(),
                            QStringLiteral("SELECT group_concat(f_NikName || ':' || why, '|') FROM NomiradTrash")),
                 QStringLiteral("Аня:4|Боря:4|Вера:4"));
    }

    // A merge keeps one contact with both phones and both notes, the other
    // in the trash; Ctrl+Z brings the two back as they were. «Не
    // дубликаты» is remembered in the file.
    void aMergeIsTakenBackAndAPairKeptApartStaysApart()
    {
        Sandbox sandbox;
        // Two pairs, each sharing a family name and one phone written two ways: +7 901 111-22-33
        // and 89011112233 differ only in the prefix and punctuation.
        sandbox.createDatabase({contact("Ваня", "Иванов", "+7 901 111-22-33"), contact("Иван", "Иванов", "89011112233"),
                                contact("Петя", "Петров", "+7 902 000-00-01"),
                                contact("Пётр", "Петров", "89020000001")});
        auto w = startMainWindow();
        std::vector<DuplicateGroup> groups = findDuplicatesInFile(sandbox.databasePath(), QDate(2027, 1, 3), nullptr);
        QCOMPARE(int(groups.size()), 2);
        DuplicatesDialog dialog(w->store().connection()->handle(), groups, false, w.get());
        connect(&dialog, &DuplicatesDialog::merged, &w->undo(), &ChangeUndo::merged);
        dialog.findChild<QPushButton *>(QStringLiteral("mergeButton"))->click();
        QCOMPARE(dialog.groupCount(), 1);
        // Ваня's own fields stay in the row; the other nickname becomes a NOTE line and the other
        // phone a TEL line in the kept card. The card is a BLOB, hence the CAST.
        QCOMPARE(
            queryOther(sandbox.databasePath(),
                       QStringLiteral("SELECT NikName || '|' || Mobile || '|' || CAST(k.card AS TEXT) FROM Nomirad "
                                      "LEFT JOIN NomiradKept k USING(ID) WHERE Family='Иванов'")),
            QStringLiteral("Ваня|+7 901 111-22-33|NOTE:Ник (другое значение): Иван\r\n"
                           "TEL;TYPE=CELL:89011112233\r\n"));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT f_NikName || ':' || why FROM NomiradTrash")),
                 QStringLiteral("Иван:3"));
        dialog.findChild<QPushButton *>(QStringLiteral("apartButton"))->click();
        QCOMPARE(dialog.groupCount(), 0);
        // A new search of the file gets nothing from the dialog, so an empty result means the
        // choice was stored in the file.
        QCOMPARE(int(findDuplicatesInFile(sandbox.databasePath(), QDate(2027, 1, 3), nullptr).size()), 0);

        // One undo reaches the merge although a pair was kept apart after it. Иван returns last in
        // ID order, and the card the merge created is gone as well.
        w->form().undoAction->trigger();
        QCOMPARE(nicknames(sandbox), QStringLiteral("Ваня|Петя|Пётр|Иван"));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM NomiradKept")),
                 QStringLiteral("0"));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM NomiradTrash")),
                 QStringLiteral("0"));
    }

    // What has been in the trash longer than it keeps things goes at start.
    void oldContactsLeaveTheTrashAtStart()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        {
            // The inner scope closes the first window before the file is altered, so the second
            // one makes a real new start.
            auto w = startMainWindow();
            DataSet *contacts = w->store().contacts();
            contacts->setRecNo(rowOf(contacts, QStringLiteral("Шеф")) + 1);
            contacts->remove();
            contacts->setRecNo(1);
            contacts->remove();
        }
        // Only one of the two entries is made old; Саша staying shows that the start removes by
        // age and does not empty the trash.
        execOther(sandbox.databasePath(),
                  QStringLiteral("UPDATE NomiradTrash SET leftAt='2000-01-01T00:00:00.000Z' WHERE f_NikName='Шеф'"));
        auto w = startMainWindow();
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT group_concat(f_NikName) FROM NomiradTrash")),
                 QStringLiteral("Саша"));
    }
};

// The moc include after it is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TakingBackTest)
#include "takingbacktest.moc"
