/*
 * Exercises the contact table's data layer against real SQLite files: opening, moving, editing,
 * conflicts with other programs, damaged files and files changed while open. A typical case makes
 * a sandbox with a database, then a Store, whose connection is opened before its table. Changes go
 * through edit() or insert(), then setFieldText(), then post() or cancel(). The outcome is often
 * read back by a separate query on the file, so what the data set shows and what was stored are
 * checked apart. Record numbers start at 1, while the rows given to textAt() and listedTextAt()
 * start at 0.
 */
#include "data/dataerror.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/unopenedtable.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>
#include <csignal>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

// A connection and the table "Nomirad" on the sandbox's database.
struct Store {
    // The table holds a pointer to the connection, so it is declared second and destroyed first;
    // swapped, it would outlive what it uses.
    Connection connection{QStringLiteral("ADOConnection1")};
    DataSet table{QStringLiteral("ADOTable1")};
    Store()
    {
        // A bare name is looked up in the current directory, so the sandbox has to exist before
        // the Store is opened.
        connection.setFileName(QStringLiteral("Nomirad.mdb"));
        // A locked file is waited for up to a fifth of a second, so the lock cases fail soon
        // instead of stalling the run.
        connection.setBusyTimeoutMs(200);
        table.setConnection(&connection);
        table.setTableName(QStringLiteral("Nomirad"));
    }
    // The table reads through the connection, so the connection goes first; if it throws, the
    // table is not touched.
    void open()
    {
        connection.open();
        table.open();
    }
    // Looks the field up by name on each call, so an unknown name throws DataError instead of
    // reading as empty text.
    QString field(const char *name) { return table.fieldText(table.fieldByName(QString::fromLatin1(name))); }
};

// Runs f and returns the message of the E it throws. The caller names E, so an exception that is
// not an E passes through and fails the test. Without a throw the result is a marker text, so a
// comparison with an expected message fails instead of meeting an empty string.
template <typename E, typename F>
QString errorOf(F f)
{
    try {
        f();
    } catch (const E &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

class DataLayerTest : public QObject {
    Q_OBJECT
private slots:
    // Opening lands on record 1 with the count already known. Field numbers follow the column
    // order of the table: 0 is ID and 1 is the nickname.
    void opensOnFirstRecordWithExactCount()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "Петров"), contact("b"), contact("c")});
        Store s;
        s.open();
        QCOMPARE(s.table.recordCount(), 3);
        QCOMPARE(s.table.recNo(), 1);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("a"));
        QCOMPARE(s.field("family"), QStringLiteral("Петров"));
        QCOMPARE(s.field("Mobile"), QString()); // NULL reads as empty text
        QVERIFY(s.table.fieldIsNull(s.table.fieldByName(QStringLiteral("Mobile"))));
        QCOMPARE(s.table.fieldNames(), ContactDb::columns());
    }

    // eof() turns true when next() is called on the last record, not on arriving there. With two
    // records the first call reaches b, and the second stays on b at number 2 and sets it. A loop
    // that runs until eof() therefore handles the last record once.
    void nextStopsOnLastRecordWithEof()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b")});
        Store s;
        s.open();
        QVERIFY(!s.table.eof());
        s.table.next();
        QCOMPARE(s.table.fieldText(1), QStringLiteral("b"));
        QVERIFY(!s.table.eof());
        s.table.next();
        QVERIFY(s.table.eof());
        QCOMPARE(s.table.recNo(), 2);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("b"));
    }

    void recNoMovesAndIsANoOpWhenAlreadyThere()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b"), contact("c")});
        Store s;
        s.open();
        // Watched from after the opening, so just the moves below count: 1 to 3 signals, 3 to 3
        // does not.
        QSignalSpy moves(&s.table, &DataSet::currentChanged);
        s.table.setRecNo(3);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("c"));
        s.table.setRecNo(3);
        QCOMPARE(moves.size(), 1);
        s.table.setRecNo(1);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("a"));
        // A number past the end throws and leaves the current record where it was.
        QCOMPARE(errorOf<DataError>([&] { s.table.setRecNo(4); }),
                 QStringLiteral(
                     "ADOTable1: Контакта номер 4 нет: в таблице 3 контактов. Выберите контакт в списке ещё раз."));
        QCOMPARE(s.table.recNo(), 1);
    }

    // With no rows the current number is 0, eof() holds from the start, and reading a field gives
    // empty text instead of an error. edit() refuses, as there is no record to change.
    void emptyTable()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        Store s;
        s.open();
        QCOMPARE(s.table.recordCount(), 0);
        QCOMPARE(s.table.recNo(), 0);
        QVERIFY(s.table.eof());
        QCOMPARE(s.table.fieldText(1), QString());
        QVERIFY(errorOf<DataError>([&] { s.table.edit(); }).startsWith(QStringLiteral("ADOTable1: ")));
    }

    // The columns are created in small letters and one is asked for in capitals. A name the table
    // lacks throws with the component's name in front, so the message tells which data set it came
    // from.
    void fieldLookupIgnoresCaseAndNamesTheComponent()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(
            QStringLiteral("CREATE TABLE Nomirad (id INTEGER PRIMARY KEY, nikname TEXT, family TEXT);"
                           "INSERT INTO Nomirad (nikname, family) VALUES ('x', 'Сидоров');"));
        Store s;
        s.open();
        QCOMPARE(s.field("FAMILY"), QStringLiteral("Сидоров"));
        QCOMPARE(errorOf<DataError>([&] { s.table.fieldByName(QStringLiteral("Mobile")); }),
                 QStringLiteral("ADOTable1: Field 'Mobile' not found"));
    }

    // A write the file refuses says in Russian what happened and names the
    // contact; what was typed stays pending.
    void aRefusedWriteSaysWhatHappenedInRussian_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("says");
        // In SQLite an INTEGER PRIMARY KEY takes nothing but integers, while an ordinary INTEGER
        // column would store this text as it is.
        QTest::newRow("a row id that is no number") << 0 << "abc"
                                                    << "не подходит к типу поля";
        // The CHECK lets through fewer than 6 characters. This text has 9, while the stored value
        // 1 passes.
        QTest::newRow("a rule of the table") << 5 << "123456789"
                                             << "нарушает правило таблицы";
    }

    void aRefusedWriteSaysWhatHappenedInRussian()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, says);
        Sandbox sandbox;
        // The field numbers in the data rows rely on this column order: ID is 0 and Mobile is 5.
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT,"
            " Mobile TEXT CHECK (length(Mobile) < 6), HomePhone TEXT);"
            "INSERT INTO Nomirad (NikName, Mobile) VALUES ('Мама', '1');"));
        Store s;
        s.open();
        s.table.edit();
        s.table.setFieldText(field, typed);
        const QString message = errorOf<DataError>([&] { s.table.post(); });
        QVERIFY2(message.startsWith(QStringLiteral("ADOTable1: Контакт «Мама» не сохранён. ")), qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
        // A failed post() leaves the data set in Edit with the typed text, so it can be corrected
        // and posted again.
        QCOMPARE(s.table.state(), DataSet::State::Edit);
        QCOMPARE(s.table.fieldText(field), typed);
        // ID 1 joined with Mobile 1 gives 11, so neither column was touched in the file.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT ID || Mobile FROM Nomirad"), QStringLiteral("11"));
    }

    // setFieldText() needs edit() or insert() first. In Browse it throws, so a change cannot slip
    // into a record that nobody is going to post.
    void writingOutsideEditModeFails()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        Store s;
        s.open();
        QCOMPARE(errorOf<DataError>([&] { s.table.setFieldText(5, QStringLiteral("1")); }),
                 QStringLiteral("ADOTable1: Dataset not in edit or insert mode"));
    }

    void editPostWritesTheFileAndCancelLeavesIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "A", "111"), contact("b", "B", "222")});
        Store s;
        s.open();
        const int mobile = s.table.fieldByName(QStringLiteral("Mobile"));
        s.table.setRecNo(2);
        s.table.edit();
        s.table.setFieldText(mobile, QStringLiteral("+7 999"));
        QVERIFY(s.table.modified());
        s.table.post();
        QCOMPARE(s.table.state(), DataSet::State::Browse);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='b'"),
                 QStringLiteral("+7 999"));

        // Taken after the post, so the byte comparison covers the cancelled edit alone: cancel()
        // drops the pending text and leaves the file exactly as it was.
        const QByteArray before = sandbox.readFile(QStringLiteral("Nomirad.mdb"));
        s.table.edit();
        s.table.setFieldText(mobile, QStringLiteral("lost"));
        s.table.cancel();
        QCOMPARE(s.field("Mobile"), QStringLiteral("+7 999"));
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), before);
    }

    // insert() opens an empty record at the current position and pushes the rest down. At record 2
    // of a, b, c the new one becomes record 2, and b moves to row 2 counted from 0, which is
    // record 3. post() leaves the new record in that place.
    void insertPlacesTheRecordAtTheCurrentRowAndKeepsItThere()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b"), contact("c")});
        Store s;
        s.open();
        s.table.setRecNo(2);
        s.table.insert();
        QCOMPARE(s.table.recNo(), 2);
        QCOMPARE(s.table.textAt(2, 1), QStringLiteral("b"));
        s.table.setFieldText(1, QStringLiteral("new"));
        s.table.setFieldText(s.table.fieldByName(QStringLiteral("Family")), QStringLiteral("Новый"));
        s.table.post();
        QCOMPARE(s.table.recordCount(), 4);
        QCOMPARE(s.table.recNo(), 2);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("new"));
        QVERIFY(!s.field("ID").isEmpty()); // the file's own key came back
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='new'"),
                 QStringLiteral("Новый"));
    }

    // A new record with nothing typed is dropped by a move instead of being posted, so browsing
    // past it leaves no blank contact in the file. This is why a move to record 3 ends with
    // recNo() at 2: the rows after the dropped one shift up by one.
    void untouchedInsertIsDroppedByAMove()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b")});
        Store s;
        s.open();
        // Rows as shown: the new one, a, b. A move to a row after the new one
        // lands on the contact that row showed, though the new one goes.
        s.table.insert();
        s.table.setRecNo(3);
        QCOMPARE(s.table.recordCount(), 2);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("b"));
        QCOMPARE(s.table.recNo(), 2);
        s.table.setRecNo(1);
        s.table.insert();
        s.table.setRecNo(2);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("a"));
        QCOMPARE(s.table.recNo(), 1);
        // A move to the new row itself keeps it.
        s.table.insert();
        s.table.setRecNo(1);
        QCOMPARE(s.table.state(), DataSet::State::Insert);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("2"));
    }

    // Leaving a changed record posts it, so setRecNo() can write to the file. The new value is
    // looked for under a, the record that was left, and not under b, where the move ends.
    void moveFirstPostsPendingChange()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b")});
        Store s;
        s.open();
        s.table.edit();
        s.table.setFieldText(5, QStringLiteral("555"));
        s.table.setRecNo(2);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='a'"),
                 QStringLiteral("555"));
    }

    // showRows() takes row numbers of the whole table, counted from 0, and the shown rows then get
    // a numbering of their own: with a, b, c, d the list {3, 2, 0} shows d, c, a. recordCount(),
    // recNo() and listedTextAt() speak of the shown rows. The current contact is kept as long as
    // it is still among them.
    void aChosenOrderShowsSomeRowsAndEditsGoToTheirOwnRows()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b"), contact("c"), contact("d")});
        Store s;
        // Set before opening, because that is when the listed column is read.
        s.table.setListField(1);
        s.open();
        s.table.setRecNo(3); // c
        QSignalSpy reordered(&s.table, &DataSet::rowsReordered);
        s.table.showRows({3, 2, 0}); // d, c, a
        QCOMPARE(reordered.size(), 1);
        QCOMPARE(s.table.recordCount(), 3);
        QCOMPARE(s.table.recNo(), 2); // still on c
        QCOMPARE(s.table.listedTextAt(0), QStringLiteral("d"));
        QCOMPARE(s.table.textAt(2, 1), QStringLiteral("a"));

        // An edit of a shown row is that contact's.
        s.table.setRecNo(1);
        s.table.edit();
        s.table.setFieldText(s.table.fieldByName(QStringLiteral("Mobile")), QStringLiteral("111"));
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE nikname = 'd'")),
                 QStringLiteral("111"));

        // A new contact is shown where it was inserted, and goes into the
        // table before the row it is shown before.
        s.table.setRecNo(2);
        // The shown rows go from d, c, a to d, new, c, a. The table itself goes from a, b, c, d to
        // a, b, new, c, d, which is why new stands between b and c once all rows are back.
        s.table.insert();
        s.table.setFieldText(1, QStringLiteral("new"));
        s.table.post();
        QCOMPARE(s.table.recordCount(), 4);
        QCOMPARE(s.table.listedTextAt(1), QStringLiteral("new"));
        QCOMPARE(s.table.listedTextAt(2), QStringLiteral("c"));

        // A removed row leaves both what is shown and the table.
        s.table.setRecNo(4); // a
        s.table.remove();
        QCOMPARE(s.table.recordCount(), 3);
        QCOMPARE(s.table.listedTextAt(2), QStringLiteral("c"));

        // Back to every row, in the table's order, on the same contact.
        s.table.setRecNo(2); // new
        s.table.showAllRows();
        QCOMPARE(s.table.recordCount(), 4);
        QStringList names;
        for (int row = 0; row < s.table.recordCount(); ++row)
            names << s.table.listedTextAt(row);
        QCOMPARE(names, (QStringList{"b", "new", "c", "d"}));
        QCOMPARE(s.table.fieldText(1), QStringLiteral("new"));

        // Nothing shown: no current record; the first shown when the current
        // one is not among them.
        s.table.showRows({});
        QCOMPARE(s.table.recNo(), 0);
        // The table is now b, new, c, d, so rows 3 and 0 are d and b. The contact last current,
        // new, is not shown, and d as the first shown one takes its place.
        s.table.showRows({3, 0});
        QCOMPARE(s.table.fieldText(1), QStringLiteral("d"));
    }

    // Once the last record is removed there is no number 3 any more, so the one before it becomes
    // current.
    void removeDeletesTheCurrentRecord()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b"), contact("c")});
        Store s;
        s.open();
        s.table.setRecNo(3);
        s.table.remove();
        QCOMPARE(s.table.recordCount(), 2);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("b"));
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(NikName) FROM Nomirad"),
                 QStringLiteral("a,b"));
    }

    void aConflictKeepsTheEditAndOffersBothWaysOut_data()
    {
        QTest::addColumn<QString>("otherChange");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("postAgain");    // or cancel
        QTest::addColumn<QString>("fileAfter"); // Family|Mobile of the contact 'a', or none
        QTest::addColumn<int>("recordsAfter");
        const QString change = QStringLiteral("UPDATE Nomirad SET Family='Other' WHERE NikName='a'");
        const QString remove = QStringLiteral("DELETE FROM Nomirad WHERE NikName='a'");
        // The second post writes just the field typed into, so the other program's Family survives
        // beside the new Mobile.
        QTest::newRow("changed, saved again: written over")
            << change << "изменила другая программа" << true << "Other|typed" << 2;
        QTest::newRow("changed, cancelled: the other's values")
            << change << "изменила другая программа" << false << "Other|111" << 2;
        // With no row left to update, the record goes in whole, and Family A comes from what was
        // read before the deletion.
        QTest::newRow("deleted, saved again: back as new")
            << remove << "удалила другая программа" << true << "A|typed" << 2;
        // No row is left to query, and the empty text stands for that.
        QTest::newRow("deleted, cancelled: gone") << remove << "удалила другая программа" << false << "" << 1;
    }

    // The first post() throws because the row in the file no longer matches what was read here.
    // The error does not end the edit: state and typed text stay, and nothing has been written.
    // The caller then chooses between a second post(), which goes through in spite of the other
    // change, and cancel(), which takes over what the file holds.
    void aConflictKeepsTheEditAndOffersBothWaysOut()
    {
        QFETCH(QString, otherChange);
        QFETCH(QString, expected);
        QFETCH(bool, postAgain);
        QFETCH(QString, fileAfter);
        QFETCH(int, recordsAfter);
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "A", "111"), contact("b", "B", "222")});
        Store s;
        s.open();
        s.table.edit();
        s.table.setFieldText(5, QStringLiteral("typed"));
        // The edit is already open, so this change comes after the row was read here and counts as
        // a conflict.
        QCOMPARE(execOther(sandbox.databasePath(), otherChange), QString());
        const QString message = errorOf<DataError>([&] { s.table.post(); });
        QVERIFY2(message.contains(expected) && message.contains(QStringLiteral("«a»")), qPrintable(message));
        QCOMPARE(s.table.state(), DataSet::State::Edit);
        QCOMPARE(s.table.fieldText(5), QStringLiteral("typed"));
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad WHERE Mobile='typed'"),
                 QStringLiteral("0"));
        if (postAgain)
            s.table.post();
        else
            s.table.cancel();
        QCOMPARE(s.table.state(), DataSet::State::Browse);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family || '|' || Mobile FROM Nomirad WHERE NikName='a'"),
                 fileAfter);
        QCOMPARE(s.table.recordCount(), recordsAfter);
        if (!fileAfter.isEmpty()) // the data set shows what the file holds
            QCOMPARE(s.table.fieldText(2) + QStringLiteral("|") + s.table.fieldText(5), fileAfter);
        // And the row is no longer in conflict with itself.
        if (recordsAfter == 2) {
            // A post still measured against the old values would throw here, so both ways out must
            // have taken the file's row as the new base.
            s.table.edit();
            s.table.setFieldText(5, QStringLiteral("again"));
            s.table.post();
        }
    }

    // Conflicts are judged by row, not by file: second posts b while first has an unfinished edit
    // of a, and both go through. No write lock is held between edit() and post(), or the post of
    // second would be refused.
    void twoCopiesEditingDifferentRowsBothSucceed()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b")});
        Store first, second;
        first.open();
        second.open();
        first.table.edit();
        first.table.setFieldText(5, QStringLiteral("1"));
        second.table.setRecNo(2);
        second.table.edit();
        second.table.setFieldText(5, QStringLiteral("2"));
        second.table.post();
        first.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(Mobile) FROM Nomirad"), QStringLiteral("1,2"));
        // An unchanged row posts fine, and a second post of one's own row too.
        first.table.edit();
        first.table.setFieldText(5, QStringLiteral("11"));
        first.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='a'"),
                 QStringLiteral("11"));
    }

    // Opening reads the listed column but not yet the whole of record 2, which is fetched when
    // setRecNo() reaches it. The other program's change falls in between, so it belongs to what
    // was shown, and the post adds Mobile to it.
    void aRowChangedElsewhereBeforeItWasShownIsEditedAsTheOtherLeftIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "A", "111"), contact("b", "B", "222")});
        Store s;
        s.table.setListField(1);
        s.open();
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Family='Other', NikName='b2' WHERE NikName='b'"),
                 QString());
        s.table.setRecNo(2);
        QCOMPARE(s.field("Family"), QStringLiteral("Other")); // shown as the file holds it now
        // A post is measured against what was shown: no conflict, both changes kept.
        s.table.edit();
        s.table.setFieldText(5, QStringLiteral("typed"));
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(),
                            "SELECT NikName || '|' || Family || '|' || Mobile FROM Nomirad WHERE ID=2"),
                 QStringLiteral("b2|Other|typed"));
        QCOMPARE(s.table.listColumn()->text(1), QStringLiteral("b")); // the list keeps what was read on opening
    }

    // b and d vanish after the opening but before their records are read, so the data set knows
    // just their listed names. Both ways of reaching such a row find it out: readRows(0, 2) meets
    // b, and the move to record 4 meets d. The signal carries the listed name.
    void aRowDeletedElsewhereBeforeItWasShownIsToldAndCanOnlyBeRemoved()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "A"), contact("b", "B"), contact("c", "C"), contact("d", "D")});
        Store s;
        s.table.setListField(1);
        s.open();
        QSignalSpy found(&s.table, &DataSet::foundDeletedElsewhere);
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM Nomirad WHERE NikName IN ('b', 'd')"), QString());
        s.table.readRows(0, 2); // a view about to show the first three
        s.table.setRecNo(4);    // a move
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0][0].toString(), QStringLiteral("b"));
        QCOMPARE(found[1][0].toString(), QStringLiteral("d"));
        // Shown by the name read on opening, never as a contact with empty fields.
        QCOMPARE(s.table.textAt(1, 1), QStringLiteral("b"));
        QCOMPARE(s.table.textAt(1, 2), QString());
        QVERIFY(s.table.isGoneBeforeRead(1) && s.table.isGoneBeforeRead(3) && !s.table.isGoneBeforeRead(2));
        QCOMPARE(s.table.textAt(2, 2), QStringLiteral("C"));
        // It cannot be edited.
        const QString message = errorOf<DataError>([&] { s.table.edit(); });
        QVERIFY2(message.contains(QStringLiteral("«d»"))
                     && message.contains(QStringLiteral("удалила другая программа")),
                 qPrintable(message));
        QCOMPARE(s.table.state(), DataSet::State::Browse);
        // A new contact may get the id the deleted one had (in a table that
        // does not count its ids); it is a contact like any other.
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM sqlite_sequence"), QString());
        s.table.append();
        s.table.setFieldText(1, QStringLiteral("e"));
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT ID FROM Nomirad WHERE NikName='e'"), QStringLiteral("4"));
        // The deleted d and the new e now share id 4. Editing e must still work, so the mark of a
        // deleted contact belongs to its row in the data set and not to the id.
        s.table.edit();
        s.table.setFieldText(2, QStringLiteral("E"));
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='e'"),
                 QStringLiteral("E"));
        // Removing the deleted one takes it out of the data set alone.
        s.table.setRecNo(4);
        s.table.remove();
        // Before the removal the rows were a, b, c, d, e with d as record 4. Four are left, the
        // deleted b among them, and e moves up to become current.
        QCOMPARE(s.table.recordCount(), 4);
        QCOMPARE(s.table.fieldText(1), QStringLiteral("e"));
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(NikName) FROM Nomirad"),
                 QStringLiteral("a,c,e"));
        QCOMPARE(found.size(), 2); // each told once
    }

    // An index on NikName holds everything a query for that column needs, so SQLite may walk it
    // and return the nicknames sorted. The list would then begin with the missing nickname and a,
    // and its items would stand beside the wrong records. Here c, which was inserted first, has to
    // stay first.
    void theListedFieldIsReadInTheTablesOrderWhateverItsIndexes()
    {
        Sandbox sandbox;
        const QString longName = QString(300, QChar(0x0416)); // 600 bytes: a length of its own
        sandbox.createDatabase({contact("c"), contact("a"), contact("b"), contact(QString()), contact(longName)});
        QCOMPARE(execOther(sandbox.databasePath(), "CREATE INDEX byNickname ON Nomirad(NikName)"), QString());
        Store s;
        s.table.setListField(1);
        s.open();
        const auto column = s.table.listColumn();
        QCOMPARE(column->size(), 5);
        QCOMPARE(column->text(4), longName);
        for (int row = 0; row < 5; ++row)
            QCOMPARE(column->text(row), s.table.textAt(row, 1)); // item i is record i + 1
        QCOMPARE(column->text(0), QStringLiteral("c"));
    }

    // A SELECT that has been stepped but not finished or reset keeps a shared lock on the file,
    // and a write from elsewhere would then fail as busy. Reading the three records must therefore
    // leave no statement in the middle of its rows.
    void readingContactsHoldsNoLockAndClosesCleanly()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b"), contact("c")});
        Store s;
        s.open();
        s.table.setRecNo(3);
        s.table.readRows(0, 2);
        // Another program writes at once, without waiting: no statement kept
        // for reuse still holds the file open for reading.
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Family='x'"), QString());
        // Nothing is left prepared when the file is let go (it would stay open).
        sqlite3 *db = s.connection.handle();
        // Starts as true, so the check also fails if aboutToClose is not emitted at all.
        bool leftPrepared = true;
        // sqlite3_next_stmt() with a null statement returns the first one still prepared, or null
        // when there is none. It is asked from the signal because the handle may not be used after
        // the close.
        QObject::connect(&s.connection, &Connection::aboutToClose,
                         [&] { leftPrepared = sqlite3_next_stmt(db, nullptr); });
        s.connection.close();
        QVERIFY(!leftPrepared);
    }

    // post() waits out the 200 ms set in Store and then reports the lock instead of hanging. The
    // opening comes before the lock, because an exclusive one can keep readers out as well. edit()
    // and setFieldText() go through under it; the lock is first felt at post().
    void aLockHeldByAnotherWriterEndsInAClearError()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        Store s;
        s.open();
        OtherProgramLock other(sandbox.databasePath(), "BEGIN EXCLUSIVE");
        s.table.edit();
        s.table.setFieldText(5, QStringLiteral("typed"));
        QVERIFY(errorOf<DataError>([&] { s.table.post(); }).contains(QStringLiteral("занята другой программой")));
        QCOMPARE(s.table.fieldText(5), QStringLiteral("typed"));
        other.release();
        s.table.post(); // once the lock is gone the same post goes through
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad"), QStringLiteral("typed"));
    }

    // Records the SQL run for one inserted and one edited contact. The order matters: a row read
    // back after the commit could already carry another program's change, which would then be
    // taken for part of this post.
    void aPostIsOneTransactionThatReadsItsRowBackBeforeTheCommit()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        Store s;
        s.open();
        QStringList statements;
        // SQLite calls back as a statement starts, passing the context pointer second and, for
        // this event, the SQL text fourth. The callback is a plain C function pointer, so the
        // lambda can capture nothing, and the list travels through the context.
        sqlite3_trace_v2(
            s.connection.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *log, void *, void *sql) {
                static_cast<QStringList *>(log)->append(QString::fromUtf8(static_cast<const char *>(sql)));
                return 0;
            },
            &statements);
        s.table.insert();
        s.table.setFieldText(1, QStringLiteral("b"));
        s.table.post();
        s.table.edit();
        s.table.setFieldText(5, QStringLiteral("typed"));
        s.table.post();
        // statements is destroyed before s, so with tracing left on, SQL run while the connection
        // closes would be appended to a dead list.
        sqlite3_trace_v2(s.connection.handle(), 0, nullptr, nullptr);
        // Each post: the lock, the write, the row read back, then the commit,
        // so another program taking the lock afterwards changes nothing told.
        const QStringList writes =
            statements.filter(QRegularExpression(QStringLiteral("^(BEGIN|INSERT|UPDATE|SELECT \"ID\"|COMMIT)")));
        // Two posts of four statements. The count of 8 also shows that edit() ran no such row read
        // of its own.
        QCOMPARE(writes.size(), 8);
        for (int post = 0; post < 2; ++post) {
            // Entries 0 to 3 belong to the insert and 4 to 7 to the update. BEGIN IMMEDIATE takes
            // the write lock at once, so a busy file is found out before anything has been
            // written.
            QCOMPARE(writes[post * 4], QStringLiteral("BEGIN IMMEDIATE"));
            QVERIFY(writes[post * 4 + 1].startsWith(post ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
            QVERIFY(writes[post * 4 + 2].startsWith(QStringLiteral("SELECT \"ID\"")));
            QCOMPARE(writes[post * 4 + 3], QStringLiteral("COMMIT"));
        }
    }

    // The refused insert leaves the data set in Insert and the file without the contact, so the
    // retry is the first post to store it. Had the failed one left its row behind, the count would
    // be 2.
    void aPostRefusedForALockLeavesNothingAndARetryMakesNoDuplicate()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        Store s;
        s.open();
        OtherProgramLock other(sandbox.databasePath());
        s.table.insert();
        s.table.setFieldText(1, QStringLiteral("new"));
        QVERIFY(errorOf<DataError>([&] { s.table.post(); }).contains(QStringLiteral("занята другой программой")));
        QCOMPARE(s.table.state(), DataSet::State::Insert);
        other.release();
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad WHERE NikName='new'"),
                 QStringLiteral("1"));
        QCOMPARE(s.table.state(), DataSet::State::Browse);
    }

    void badFilesEndTheConnectionWithAMessageNamingThem_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty name: no file at all
        QTest::addColumn<QString>("expected");
        QByteArray access(512, '\0');
        // Access files carry this text at offset 4, so they can be told from plain garbage and get
        // a message of their own.
        access.replace(4, 15, "Standard Jet DB");
        QTest::newRow("missing") << QByteArray() << "такого файла нет";
        // Empty but not null: the test makes a file of no bytes for it, while the null array above
        // means that no file is made.
        QTest::newRow("empty") << QByteArray("", 0) << "файл пуст";
        // 36 characters ten times make 360 bytes, more than SQLite's 100-byte header, so the file
        // is not refused for being short.
        QTest::newRow("garbage") << QByteArray("hello, this is not a database at all").repeated(10)
                                 << "не файл базы данных";
        QTest::newRow("access") << access << "Microsoft Access";
        // The length is given so that the closing zero byte counts: SQLite's opening text is 16
        // bytes with it. The 84 zeros that follow fill up the 100-byte header.
        QByteArray oddPage("SQLite format 3\0", 16);
        oddPage += QByteArray(84, '\0');
        // The page size is stored at offset 16 with the high byte first, so 0x03 and 0x00 give 3 *
        // 256.
        oddPage[16] = 0x03; // 768 bytes a page: no power of two
        oddPage[17] = 0x00;
        QTest::newRow("page size") << oddPage.leftJustified(4096, '\0') << "невозможный размер страницы";
    }
    // A refused opening must have no side effect: a missing file is not created and a bad one
    // keeps its bytes. The message holds the full path although Store gives a bare name, so the
    // user can see which folder was meant.
    void badFilesEndTheConnectionWithAMessageNamingThem()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        Sandbox sandbox;
        const bool exists = !content.isNull();
        if (exists) {
            // Closed at the end of this block, which flushes the content to disk before the
            // connection looks at it.
            QFile file(sandbox.databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Store s;
        const QString message = errorOf<ConnectionError>([&] { s.connection.open(); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY2(message.contains(sandbox.databasePath()), qPrintable(message));
        QCOMPARE(QFile::exists(sandbox.databasePath()), exists); // never created
        if (exists)
            QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), content); // never changed
    }

    // The header survives the cut and still tells how many pages the file should have, so half the
    // length gives it away. The connection can be tried again after a failure: the second part
    // uses the same one on a folder that bears the database's name.
    void truncatedAndFolderDatabasesAreRefused()
    {
        Sandbox sandbox;
        ContactDb::create(sandbox.path(QStringLiteral("full.db")), ContactDb::syntheticContacts(500));
        const QByteArray whole = sandbox.readFile(QStringLiteral("full.db"));
        QFile cut(sandbox.databasePath());
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(whole.size() / 2));
        // cut lives until the end of the test, so it is closed by hand; otherwise part of the data
        // could still sit in its buffer when the connection opens the file.
        cut.close();
        Store s;
        QVERIFY(errorOf<ConnectionError>([&] { s.connection.open(); }).contains(QStringLiteral("обрезан")));
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), whole.left(whole.size() / 2));

        // The name has to be free before a folder can take it.
        QFile::remove(sandbox.databasePath());
        QDir(sandbox.path()).mkdir(QStringLiteral("Nomirad.mdb"));
        QVERIFY(errorOf<ConnectionError>([&] { s.connection.open(); }).contains(QStringLiteral("папка")));
    }

    // Reading from a pipe that nobody writes to can block without end, so the kind of file has to
    // be found out before its content is read. Done the other way round, this case would hang
    // instead of failing.
    void aPipeIsRefusedWithoutWaitingForIt()
    {
        Sandbox sandbox;
        QVERIFY(::mkfifo(sandbox.databasePath().toLocal8Bit().constData(), 0600) == 0);
        Store s;
        QVERIFY(errorOf<ConnectionError>([&] { s.connection.open(); }).contains(QStringLiteral("канал")));
    }

    // The length is unchanged and page 1 is good, so the damage may show no earlier than the
    // reading of the table. Both open() calls are therefore inside the checked function. Whichever
    // of them finds it, the error has to be a ConnectionError, because the file as a whole is
    // unusable and not just one table.
    void aDamagedFileWithAGoodHeaderEndsTheConnection()
    {
        Sandbox sandbox;
        ContactDb::create(sandbox.databasePath(), ContactDb::syntheticContacts(2000));
        // Scribble over the table's pages, past the schema on page 1.
        QFile file(sandbox.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        // Page 2 starts here when pages are 4096 bytes long.
        file.seek(4096);
        file.write(QByteArray(int(size - 4096), '\x5a'));
        file.close();
        Store s;
        const QString message = errorOf<ConnectionError>([&] {
            s.connection.open();
            s.table.open();
        });
        QVERIFY2(message.contains(QStringLiteral("повреждён")), qPrintable(message));
        QVERIFY2(message.contains(sandbox.databasePath()), qPrintable(message));
    }

    // SQLite gives a row's number under the name rowid unless a column takes that name; oid and
    // _rowid_ still work then. Here both rows hold x in that column, so it cannot tell a from b. A
    // WITHOUT ROWID table has no such number under any name, so opening it is refused, with a
    // DataError, as the file itself opened well.
    void rowIdsHiddenOrMissing()
    {
        Sandbox sandbox;
        // A column of its own named rowid: edits reach the right row all the same.
        sandbox.createDatabaseWithSql(QStringLiteral("CREATE TABLE Nomirad (rowid TEXT, NikName TEXT, Mobile TEXT);"
                                                     "INSERT INTO Nomirad VALUES ('x', 'a', '1'), ('x', 'b', '2');"));
        {
            Store s;
            s.connection.open();
            s.table.open();
            s.table.setRecNo(2);
            s.table.edit();
            s.table.setFieldText(2, QStringLiteral("22"));
            s.table.post();
            QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='b'"),
                     QStringLiteral("22"));
        }
        // The block above has ended and its Store is gone, so the old file is no longer open here
        // when it is replaced.
        QFile::remove(sandbox.databasePath());
        sandbox.createDatabaseWithSql(
            QStringLiteral("CREATE TABLE Nomirad (ID INTEGER, NikName TEXT, PRIMARY KEY (ID)) WITHOUT ROWID;"
                           "INSERT INTO Nomirad VALUES (1, 'a');"));
        Store s;
        s.connection.open();
        const QString message = errorOf<DataError>([&] { s.table.open(); });
        QVERIFY2(message.contains(QStringLiteral("нет номеров строк")), qPrintable(message));
    }

    // A good database lies one folder down, and the bare name must still not find it. A wider
    // search could open another file than the user meant.
    void fileIsLookedUpInTheCurrentDirectoryOnly()
    {
        Sandbox sandbox;
        QDir(sandbox.path()).mkdir(QStringLiteral("bin"));
        ContactDb::create(sandbox.path(QStringLiteral("bin/Nomirad.mdb")), {contact("a")});
        Store s;
        QVERIFY(errorOf<ConnectionError>([&] { s.connection.open(); }).contains(QStringLiteral("такого файла нет")));
    }

    // Another program reshapes the table while it is open here: the fields
    // keep their own values, and saves go where they belong.
    void fieldsAreReadAndWrittenByNameWhateverTheTableBecomes_data()
    {
        QTest::addColumn<QStringList>("reshape");
        QTest::addColumn<bool>("mobileKept");
        // The columns after Mobile move one place to the left, so HomePhone goes from 6 to 5. Read
        // by number, the home phone would appear as Mobile.
        QTest::newRow("Mobile dropped") << QStringList{"ALTER TABLE Nomirad DROP COLUMN Mobile"} << false;
        // SQLite has no statement that reorders columns, so the table is built anew and renamed.
        // HomePhone is now 5 and Mobile 6, with the values still under their own names; access by
        // number would exchange the two phones.
        QTest::newRow("Mobile and HomePhone swapped") << QStringList{
            "CREATE TABLE t2 (ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT,"
            " HomePhone TEXT, Mobile TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"group\" TEXT)",
            "INSERT INTO t2 SELECT ID, NikName, Family, Name, Lastname, HomePhone, Mobile, Mail, ICQ,"
            " Adress, Date, \"group\" FROM Nomirad",
            "DROP TABLE Nomirad",
            "ALTER TABLE t2 RENAME TO Nomirad"} << true;
    }

    // Field numbers are those given on opening and stay valid for callers, while the file is read
    // and written by column name. A missing column is noticed when a record is read after the
    // reshape, and fieldsLost tells it once.
    void fieldsAreReadAndWrittenByNameWhateverTheTableBecomes()
    {
        QFETCH(QStringList, reshape);
        QFETCH(bool, mobileKept);
        Sandbox sandbox;
        auto contacts = std::vector{contact("a", "A", "111"), contact("b", "B", "222"), contact("c", "C", "333")};
        for (auto &c : contacts)
            c.homePhone = QStringLiteral("home ") + c.nikName;
        sandbox.createDatabase(contacts);
        Store s;
        s.table.setListField(1);
        s.open();
        QSignalSpy lost(&s.table, &DataSet::fieldsLost);
        for (const QString &sql : reshape)
            QCOMPARE(execOther(sandbox.databasePath(), sql), QString());
        // Found even after the drop: the data set keeps the fields it had on opening, and a lost
        // one reads as empty.
        const int mobile = s.table.fieldByName(QStringLiteral("Mobile"));
        const int home = s.table.fieldByName(QStringLiteral("HomePhone"));
        // A row read before and one read after.
        QCOMPARE(s.table.textAt(0, home), QStringLiteral("home a"));
        s.table.setRecNo(2);
        QCOMPARE(s.table.fieldText(home), QStringLiteral("home b"));
        QCOMPARE(s.table.fieldText(mobile), mobileKept ? QStringLiteral("222") : QString());
        QCOMPARE(lost.size(), mobileKept ? 0 : 1);
        // Two saves in a row, each into its own column.
        for (const char *family : {"B1", "B2"}) {
            s.table.edit();
            s.table.setFieldText(2, QString::fromLatin1(family));
            s.table.setFieldText(home, QStringLiteral("home ") + QString::fromLatin1(family));
            s.table.post();
        }
        // Written by number, home B2 would have landed in another column than HomePhone in both
        // reshaped tables.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family || '|' || HomePhone FROM Nomirad WHERE ID=2"),
                 QStringLiteral("B2|home B2"));
        if (mobileKept) {
            s.table.edit();
            s.table.setFieldText(mobile, QStringLiteral("999"));
            s.table.post();
            QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile || '|' || HomePhone FROM Nomirad WHERE ID=2"),
                     QStringLiteral("999|home B2"));
            return;
        }
        QCOMPARE(lost[0][0].toStringList(), QStringList{QStringLiteral("Mobile")});
        // Typing into the field that is gone is refused, plainly, and kept;
        // cleared, the rest is saved; new and removed contacts still work.
        s.table.edit();
        s.table.setFieldText(mobile, QStringLiteral("999"));
        s.table.setFieldText(2, QStringLiteral("B3"));
        const QString message = errorOf<DataError>([&] { s.table.post(); });
        QVERIFY2(message.contains(QStringLiteral("Поля «Mobile» больше нет")), qPrintable(message));
        QCOMPARE(s.table.fieldText(mobile), QStringLiteral("999"));
        // Mobile has read as empty since the drop, so clearing it makes it unchanged again, and
        // the post has nothing to write for the missing column.
        s.table.setFieldText(mobile, QString());
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE ID=2"), QStringLiteral("B3"));
        s.table.append();
        s.table.setFieldText(1, QStringLiteral("d"));
        s.table.post();
        // The records are now a, b, c, d, so 3 is c, the one missing from the final list.
        s.table.setRecNo(3);
        s.table.remove();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(NikName) FROM Nomirad"),
                 QStringLiteral("a,b,d"));
    }

    // A table without AUTOINCREMENT gives a deleted contact's id to the next
    // one: the row is then another person, shown as such and told.
    void aReusedIdShowsTheContactNowThereAndTells()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT);"
            "INSERT INTO Nomirad VALUES (1, 'a', 'A'), (2, 'Наталья', 'Н'), (3, 'c', 'C'), (4, 'd', 'D');"));
        Store s;
        s.table.setListField(1);
        s.open();
        QSignalSpy changed(&s.table, &DataSet::foundChangedElsewhere);
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM Nomirad WHERE ID IN (2, 4)"), QString());
        // The ids are the same, so a lookup by id still finds a row. It is the nickname, compared
        // with the one listed on opening, that gives the other person away.
        QCOMPARE(execOther(sandbox.databasePath(), "INSERT INTO Nomirad VALUES (2, 'Чужой', 'Ч'), (4, 'Чужая', 'Ч')"),
                 QString());
        s.table.readAhead(0, 3); // ahead of need, nothing is taken for the listed one
        // The row stays unread, so the signal is put off until the contact is really needed.
        QVERIFY(!s.table.isRead(1));
        QCOMPARE(changed.size(), 0);
        s.table.setRecNo(2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toString(), QStringLiteral("Наталья"));
        QCOMPARE(changed[0][1].toString(), QStringLiteral("Чужой"));
        QCOMPARE(s.table.fieldText(1), QStringLiteral("Чужой")); // never under the old name
        // listedTextAt() follows the record once that has been read, while listColumn() keeps the
        // text from the opening.
        QCOMPARE(s.table.listedTextAt(1), QStringLiteral("Чужой"));
        s.table.readRows(0, 3); // a view showing them tells too
        // The second signal is for row 3. Row 1 was told by the move and is not told again.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(s.table.textAt(3, 2), QStringLiteral("Ч"));
    }

    // The open handle still leads to the old, removed file, so without a check the program would
    // go on saving where nobody can find it. Posting and reading a further record both throw, the
    // typed text stays, and fileReplaced is emitted once for the two failures.
    void aFileReplacedUnderTheProgramIsNoticedAndNeverReadAsTheNewOne()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(5));
        Store s;
        s.table.setListField(1);
        s.open();
        QSignalSpy replaced(&s.table, &DataSet::fileReplaced);
        s.table.setRecNo(2);
        s.table.edit();
        s.table.setFieldText(2, QStringLiteral("typed"));
        // Built under another name and then moved in, so the path leads to a different file and
        // not to the old one with new content.
        ContactDb::create(sandbox.path(QStringLiteral("new.mdb")), {contact("n1", "New 1"), contact("n2", "New 2")});
        QVERIFY(QFile::remove(sandbox.databasePath()));
        QVERIFY(QFile::rename(sandbox.path(QStringLiteral("new.mdb")), sandbox.databasePath()));
        const QString message = errorOf<DataError>([&] { s.table.post(); });
        QVERIFY2(message.contains(QStringLiteral("удалён или заменён")), qPrintable(message));
        QCOMPARE(s.table.fieldText(2), QStringLiteral("typed"));
        QCOMPARE(s.table.state(), DataSet::State::Edit);
        // Row 4 is record 5, which has not been read yet, so this has to go to the file and meets
        // the check.
        QVERIFY(errorOf<DataError>([&] { s.table.textAt(4, 2); }).contains(QStringLiteral("удалён или заменён")));
        QCOMPARE(replaced.size(), 1);
        // Going on with what is open: reading only.
        s.table.keepWorkingOnReplacedFile();
        QVERIFY(!s.table.canModify());
        // A removed file lives on while a program holds it open, so the old record 5 can still be
        // read from it.
        QCOMPARE(s.table.textAt(4, 2), QStringLiteral("Фамилия 5"));
        QVERIFY(!errorOf<DataError>([&] { s.table.post(); }).isEmpty());
        // queryOther() goes by the path and so reaches the new file, which holds its own two
        // contacts and nothing that was typed here.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(Family) FROM Nomirad"),
                 QStringLiteral("New 1,New 2"));
    }

    // A write past the file-size limit (ulimit -f) fails as a full disk
    // does: a message that says so, and the typing kept.
    void aWritePastTheFileSizeLimitIsRefusedWithWhatWasTypedKept()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a", "A")});
        Store s;
        s.open();
        // By default SIGXFSZ ends the process. With the signal ignored the write fails with an
        // error code instead, which can be turned into a message. The variable ignored holds the
        // previous handler, to be put back later.
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Leaves 16 KiB for growth, while the text typed below takes 120 KiB. Just the soft limit
        // is lowered, so it can be raised again without special rights.
        limit.rlim_cur = rlim_t(QFileInfo(sandbox.databasePath()).size() + 16 * 1024);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        s.table.edit();
        const QString typed(120 * 1024, QLatin1Char('x'));
        s.table.setFieldText(2, typed);
        // The message is kept and judged after the limit and the handler are back. A failed check
        // leaves the function at once, and the cases that follow would otherwise run under the
        // limit.
        const QString message = errorOf<DataError>([&] { s.table.post(); });
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, ignored);
        QVERIFY2(message.contains(QStringLiteral("предела размера файлов")), qPrintable(message));
        QCOMPARE(s.table.state(), DataSet::State::Edit);
        QCOMPARE(s.table.fieldText(2), typed);
        // Within the limit again, the same post goes through.
        s.table.post();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT length(Family) FROM Nomirad"),
                 QString::number(typed.size()));
    }

    // SQLite creates its journal beside the database, so without write permission on the folder a
    // change cannot be made even if the file itself is writable. The connection then opens
    // read-only instead of failing, and the table reports that it cannot be modified.
    void aFileInAFolderTheUserMayNotWriteOpensReadOnly()
    {
        if (::geteuid() == 0)
            QSKIP("root may write any folder");
        Sandbox sandbox;
        QDir(sandbox.path()).mkdir(QStringLiteral("ro"));
        ContactDb::create(sandbox.path(QStringLiteral("ro/Nomirad.mdb")), {contact("a")});
        // The execute permission stays, as it is needed to reach a file inside the folder.
        QFile::setPermissions(sandbox.path(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
        Store s;
        s.connection.setFileName(QStringLiteral("ro/Nomirad.mdb"));
        s.open();
        QVERIFY(s.connection.isReadOnly());
        QVERIFY(!s.table.canModify());
        // Deleting a file needs write permission on its folder, so the permission is given back
        // for the clean-up.
        QFile::setPermissions(sandbox.path(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The file is a sound database, so the connection opens and the failure belongs to the table:
    // a DataError carrying SQLite's own text. The table is left inactive and not half open.
    void missingTableIsAnErrorOfTheTableNotTheConnection()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral("CREATE TABLE Other (x TEXT)"));
        Store s;
        s.connection.open();
        QVERIFY(errorOf<DataError>([&] { s.table.open(); }).contains(QStringLiteral("no such table: Nomirad")));
        QVERIFY(!s.table.isActive());
    }

    // No connection or file takes part. The field lookup fails because a table that was not opened
    // has no fields, and checkEditing() fails because it is not being edited. The wording is the
    // same as DataSet's, so callers get one kind of message from both.
    void neverOpenedTablesRaiseTheLayersErrors()
    {
        UnopenedTable table1(QStringLiteral("Table1"), QStringLiteral("default.DB"));
        QCOMPARE(errorOf<DataError>([&] { table1.fieldByName(QStringLiteral("NikName")); }),
                 QStringLiteral("Table1: Field 'NikName' not found"));
        QCOMPARE(errorOf<DataError>([&] { table1.checkEditing(); }),
                 QStringLiteral("Table1: Dataset not in edit or insert mode"));
        QVERIFY(!table1.isActive());
    }
};

// Runs without a GUI application, so no display is needed. The .moc file included next holds the
// code generated for the Q_OBJECT class, and it is included here because that class is declared in
// a .cpp file.
QTEST_GUILESS_MAIN(DataLayerTest)
#include "datalayertest.moc"
