/*
 * Runs the address book sync against a scripted server and a temporary database, then compares the
 * counts it reports and the contacts left in the file. Most cases take the same path: a first sync
 * uploads one contact, SQL changes the file behind the program's back, and a second sync meets the
 * script under test. The server collects faults whenever the requests differ from its script, and
 * the tests check these before the counts. The rule for mass deletions is tested apart, with plain
 * numbers.
 */
#include "contactdb.h"
#include "scriptedserver.h"
#include "sync/cardsync.h"
#include "sync/davclient.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>
#include <exception>

namespace {

QString script(const QString &name)
{
    return QDir(QString::fromLocal8Bit(qgetenv("DAV_SCRIPTS"))).filePath(name);
}

// One sync of the file against the server; what it was not asked as its
// scripts say is written out.
SyncOutcome syncWith(ScriptedServer &server, const QString &database)
{
    // Client and sync are built anew on each call, so whatever one sync must remember for the next
    // has to come from the database file, as after a restart of the program.
    DavClient client(DavAccount{server.bookUrl(), QStringLiteral("anna"), QStringLiteral("x"), {}});
    CardSync sync(database, client, server.bookUrl());
    SyncOutcome outcome;
    QStringList faults;
    // An exception is caught so that the test goes on to the server's faults, which tell more
    // about what went wrong than the exception alone.
    try {
        outcome = sync.run();
    } catch (const std::exception &e) {
        faults << QStringLiteral("the sync failed: %1").arg(QString::fromUtf8(e.what()));
    }
    if (!faults.isEmpty())
        qWarning("%s", qPrintable(faults.join(QLatin1Char('\n'))));
    if (!faults.isEmpty()) {
        outcome = {};
        // No row expects -1, so a failed sync cannot pass for one that had nothing to do. Plain
        // zeros would match the rows that expect nothing sent.
        outcome.received = outcome.removedHere = outcome.sent = outcome.removedThere = outcome.waiting = -1;
    }
    return outcome;
}

} // namespace

// The sync's conversations with a server, pinned request by request
// (conditions, 412 and 404 paths, the limit of rounds) by scripts of a
// server that answers only as written (davscripts/*.txt).
class DavScriptTest : public QObject {
    Q_OBJECT
private slots:
    void conversations_data()
    {
        QTest::addColumn<QString>("change"); // SQL run after the first sync; empty: the script is the first sync
        QTest::addColumn<QString>("scriptName");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("removedThere");
        QTest::addColumn<int>("waiting");
        // There is no WHERE clause because the table holds a single contact.
        const QString edit = QStringLiteral("UPDATE Nomirad SET Mobile='+7 999'");
        QTest::newRow("a new card") << QString() << "first-sync-sends-one-card.txt" << 1 << 0 << 0;
        QTest::newRow("a new card's name taken") << QString() << "new-card-name-taken.txt" << 1 << 0 << 0;
        // A change the server keeps refusing is counted as waiting, neither sent nor dropped.
        QTest::newRow("a change refused, three rounds") << edit << "change-refused-three-times.txt" << 0 << 0 << 1;
        // Here the edit wins over the deletion on the server: the contact counts as sent, and
        // nothing is removed.
        QTest::newRow("a change to a card gone there") << edit << "change-gone-there.txt" << 1 << 0 << 0;
        QTest::newRow("a removal") << QStringLiteral("DELETE FROM Nomirad") << "removal-with-its-etag.txt" << 0 << 1
                                   << 0;
    }
    void conversations()
    {
        QFETCH(QString, change);
        QFETCH(QString, scriptName);
        Sandbox sandbox;
        ContactDb::Contact anna;
        anna.nikName = QStringLiteral("Аня");
        anna.mobile = QStringLiteral("111");
        sandbox.createDatabase({anna});
        QStringList scripts{script(scriptName)};
        // The scripts are played in order, so a case that changes the file needs the first
        // upload's script ahead of its own.
        if (!change.isEmpty())
            scripts.prepend(script(QStringLiteral("first-sync-sends-one-card.txt")));
        ScriptedServer server(scripts);
        if (!change.isEmpty()) {
            // The contact must be known to both sides before it is changed; otherwise the second
            // sync would see a new card instead of an edit or a removal.
            QCOMPARE(syncWith(server, sandbox.databasePath()).sent, 1);
            // execOther returns the error text, so an empty string means that the SQL ran.
            QCOMPARE(execOther(sandbox.databasePath(), change), QString());
        }
        const SyncOutcome outcome = syncWith(server, sandbox.databasePath());
        const QStringList faults = server.faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QTEST(outcome.sent, "sent");
        QTEST(outcome.removedThere, "removedThere");
        QTEST(outcome.waiting, "waiting");
    }

    // Answers a careless or hostile server gives, and a file another
    // program made: what arrives, what is refused, what goes up.
    void oddAnswers_data()
    {
        QTest::addColumn<bool>("ownIds");    // the table without AUTOINCREMENT: ids are reused
        QTest::addColumn<QString>("change"); // SQL after the first sync, statements split at "; "
        QTest::addColumn<QString>("scriptName");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("nicknames"); // in the file at the end
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("removedThere");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("passedOver"); // name (href)
        QTest::addColumn<int>("conflicts");
        // Gives the synced card a fixed address in the sync table, so that a script can name it in
        // advance.
        const QString named = QStringLiteral("UPDATE NomiradSync SET href='/anna/contacts/anna.vcf'");
        QTest::newRow("an ETag changed, the card the same")
            << false << named + QStringLiteral("; UPDATE Nomirad SET Mobile='+7 999'") << "etag-changed-card-same.txt"
            << 1 << "Аня" << 1 << 0 << 0 << QString() << 0;
        // The new contact takes ID 1 from the deleted one. The sync must not take this for an edit
        // of the old card: one card is removed there and another sent.
        QTest::newRow("a row id taken by another contact")
            << true
            << named
                   + QStringLiteral(
                       "; DELETE FROM Nomirad; INSERT INTO Nomirad(ID,NikName,Mobile) VALUES(1,'Дэйв','222')")
            << "reused-row-id.txt" << 1 << "Дэйв" << 1 << 1 << 0 << QString() << 0;
        // One contact arrives while five addresses are refused, so bad entries do not stop the
        // good one in the same answer.
        QTest::newRow("hrefs outside the address book")
            << false << QString() << "hrefs-outside-the-book.txt" << 1 << "Аня|Новый" << 0 << 0 << 5 << QString() << 0;
        // Two runs: the card passed over must not keep later syncs from following the script, and
        // the good card beside it still arrives.
        QTest::newRow("a card XML cannot carry, passed over")
            << false << QString() << "damaged-card-passed-over.txt" << 2 << "Аня|Хороший" << 0 << 0 << 0
            << "Плохой (/anna/contacts/bad.vcf)" << 0;
    }
    void oddAnswers()
    {
        QFETCH(bool, ownIds);
        QFETCH(QString, change);
        QFETCH(QString, scriptName);
        QFETCH(int, runs);
        Sandbox sandbox;
        // Without AUTOINCREMENT SQLite may give a deleted row's id to a new one, as happens in
        // tables made by other programs. The column named group is quoted because it is an SQL
        // keyword.
        if (ownIds)
            sandbox.createDatabaseWithSql(QStringLiteral(
                "CREATE TABLE Nomirad(ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT, "
                "Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"group\" TEXT); "
                "INSERT INTO Nomirad(NikName,Mobile) VALUES('Аня','111')"));
        else {
            ContactDb::Contact anna;
            anna.nikName = QStringLiteral("Аня");
            anna.mobile = QStringLiteral("111");
            sandbox.createDatabase({anna});
        }
        ScriptedServer server({script(QStringLiteral("first-sync-sends-one-card.txt")), script(scriptName)});
        QCOMPARE(syncWith(server, sandbox.databasePath()).sent, 1);
        // Each part runs as a statement of its own, so no statement may contain "; " inside a
        // value. An empty change gives no parts, and the loop is skipped.
        for (const QString &statement : change.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            QCOMPARE(execOther(sandbox.databasePath(), statement), QString());
        // The counts checked below come from this sync alone. Later runs, one more when runs is 2,
        // are judged by the server's faults and the final contents of the file.
        SyncOutcome outcome = syncWith(server, sandbox.databasePath());
        for (int run = 1; run < runs; ++run)
            syncWith(server, sandbox.databasePath());
        const QStringList faults = server.faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The inner query sorts by ID so that the names are joined in a fixed order, such as
        // "Аня|Новый".
        QTEST(queryOther(sandbox.databasePath(), QStringLiteral("SELECT group_concat(NikName, '|') FROM "
                                                                "(SELECT NikName FROM Nomirad ORDER BY ID)")),
              "nicknames");
        QTEST(outcome.sent, "sent");
        QTEST(outcome.removedThere, "removedThere");
        QTEST(outcome.refusedHrefs, "refused");
        QStringList passed;
        for (const PassedOverCard &card : std::as_const(outcome.passedOver))
            passed << QStringLiteral("%1 (%2)").arg(card.name, card.href);
        QTEST(passed.join(QStringLiteral(", ")), "passedOver");
        QTEST(int(outcome.conflicts.size()), "conflicts");
    }

    // A mass deletion, either way: more than ten, or more than a tenth
    // (two at least).
    void massRemoval_data()
    {
        QTest::addColumn<int>("removals");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<bool>("mass");
        // One of five is 20 percent, over a tenth, but a single removal never counts as mass.
        QTest::newRow("one of five") << 1 << 5 << false;
        // The smallest mass removal: two is enough, and it exceeds a tenth of ten, which is one.
        QTest::newRow("two of ten") << 2 << 10 << true;
        // Exactly ten is not more than ten, and a tenth of 200 is 20, so neither limit is passed.
        QTest::newRow("ten of two hundred") << 10 << 200 << false;
        // Only about one percent, but eleven passes the fixed limit whatever the size of the book.
        QTest::newRow("eleven of a thousand") << 11 << 1000 << true;
        QTest::newRow("thirty of forty") << 30 << 40 << true;
        // An empty book must give a plain no, without trouble from the zero total.
        QTest::newRow("none") << 0 << 0 << false;
    }
    void massRemoval()
    {
        QFETCH(int, removals);
        QFETCH(int, contacts);
        QTEST(CardSync::isMassRemoval(removals, contacts), "mass");
    }
};

QTEST_MAIN(DavScriptTest)
#include "davscripttest.moc"
