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
    DavClient client(DavAccount{server.bookUrl(), QStringLiteral("anna"), QStringLiteral("x"), {}});
    CardSync sync(database, client, server.bookUrl());
    SyncOutcome outcome;
    QStringList faults;
    try {
        outcome = sync.run();
    } catch (const std::exception &e) {
        faults << QStringLiteral("the sync failed: %1").arg(QString::fromUtf8(e.what()));
    }
    if (!faults.isEmpty())
        qWarning("%s", qPrintable(faults.join(QLatin1Char('\n'))));
    return faults.isEmpty() ? outcome : SyncOutcome{-1, -1, -1, -1, -1, {}, -1};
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
        const QString edit = QStringLiteral("UPDATE Nomirad SET Mobile='+7 999'");
        QTest::newRow("a new card") << QString() << "first-sync-sends-one-card.txt" << 1 << 0 << 0;
        QTest::newRow("a new card's name taken") << QString() << "new-card-name-taken.txt" << 1 << 0 << 0;
        QTest::newRow("a change refused, three rounds") << edit << "change-refused-three-times.txt" << 0 << 0 << 1;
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
        if (!change.isEmpty())
            scripts.prepend(script(QStringLiteral("first-sync-sends-one-card.txt")));
        ScriptedServer server(scripts);
        if (!change.isEmpty()) {
            QCOMPARE(syncWith(server, sandbox.databasePath()).sent, 1);
            QCOMPARE(execOther(sandbox.databasePath(), change), QString());
        }
        const SyncOutcome outcome = syncWith(server, sandbox.databasePath());
        const QStringList faults = server.faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QTEST(outcome.sent, "sent");
        QTEST(outcome.removedThere, "removedThere");
        QTEST(outcome.waiting, "waiting");
    }
};

QTEST_MAIN(DavScriptTest)
#include "davscripttest.moc"
