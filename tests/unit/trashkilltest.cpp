#include "data/columnsrestore.h"
#include "data/sqlitefile.h"
#include "data/sqlitestatement.h"
#include "data/sqlitetransaction.h"
#include "exchange/contacttable.h"
#include "exchange/trash.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Contacts = 120;

// What the undo of an import, a restore from the trash and the undo of a
// post each write, one transaction at a time, over and over, until killed.
[[noreturn]] void takeBackForever(const QString &path, int ready)
{
    SqliteFile file(path, {true, 10000});
    sqlite3 *db = file.handle();
    const char started = 1;
    if (write(ready, &started, 1) != 1)
        _exit(2);
    for (quint64 round = 0;; ++round) {
        {
            // An import's undo: every contact still there with an odd id goes.
            SqliteTransaction write(db);
            ContactTable table(db);
            Trash trash(db);
            SqliteStatement odd(db, "SELECT ID FROM Nomirad WHERE ID % 2 = 1");
            std::vector<qint64> ids;
            while (odd.step())
                ids.push_back(odd.integer(0));
            for (qint64 id : ids)
                trash.moveOut(table, id, LeftBecause::ImportUndone);
            write.commit();
        }
        {
            // «Восстановить» on all of them.
            SqliteTransaction write(db);
            ContactTable table(db);
            Trash trash(db);
            for (const TrashItem &item : trash.items())
                trash.restore(table, item.id);
            write.commit();
        }
        {
            // A post's undo: a field put back.
            SqliteTransaction write(db);
            const QByteArray now = QByteArray::number(round);
            restoreColumns(db, QStringLiteral("Nomirad"), QStringLiteral("rowid"), 2, {QStringLiteral("Mobile")}, {},
                           {RowStore::Value(now)}, true);
            write.commit();
        }
    }
}

} // namespace

// A program killed while it takes changes back (an import's undo, a
// restore, a post's undo) leaves each of them done or not done, never half:
// every contact is once in the table or once in the trash, with its card.
class TrashKillTest : public QObject {
    Q_OBJECT
private slots:
    void killedAnywhereNothingIsHalfDone()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad(ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT, "
            "Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"group\" TEXT)"));
        {
            SqliteFile file(sandbox.databasePath(), {true, 10000});
            SqliteTransaction write(file.handle());
            ContactTable table(file.handle());
            for (int i = 0; i < Contacts; ++i) {
                ContactRecord contact;
                contact[ContactField::Nickname] = QStringLiteral("n%1").arg(i);
                contact.kept = "NOTE:card of n" + QByteArray::number(i) + "\r\n";
                table.insert(contact);
            }
            write.commit();
        }
        const QString path = sandbox.databasePath();
        const auto count = [&](const char *sql) { return queryOther(path, QString::fromLatin1(sql)).toInt(); };
        constexpr int Kills = 25;
        int killedInside = 0;
        for (int kill = 0; kill < Kills; ++kill) {
            int pipeEnds[2];
            QVERIFY(pipe(pipeEnds) == 0);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                close(pipeEnds[0]);
                takeBackForever(path, pipeEnds[1]);
            }
            close(pipeEnds[1]);
            char started = 0;
            QCOMPARE(read(pipeEnds[0], &started, 1), ssize_t(1)); // its file is open: it writes from now on
            close(pipeEnds[0]);
            QThread::usleep(QRandomGenerator::global()->bounded(1000, 60000));
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFSIGNALED(status));
            ++killedInside;

            QCOMPARE(queryOther(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            const int here = count("SELECT count(*) FROM Nomirad");
            const int trashed = count("SELECT count(*) FROM NomiradTrash");
            QCOMPARE(here + trashed, Contacts);
            QCOMPARE(count("SELECT count(DISTINCT NikName) FROM Nomirad")
                         + count("SELECT count(DISTINCT f_NikName) "
                                 "FROM NomiradTrash"),
                     Contacts);
            QCOMPARE(count("SELECT count(*) FROM Nomirad JOIN NomiradTrash ON NikName=f_NikName"), 0);
            // Every card goes with its contact, wherever it is.
            QCOMPARE(count("SELECT count(*) FROM Nomirad t JOIN NomiradKept k USING(ID) "
                           "WHERE CAST(k.card AS TEXT) = 'NOTE:card of ' || t.NikName || char(13,10)"),
                     here);
            QCOMPARE(count("SELECT count(*) FROM NomiradKept"), here);
            QCOMPARE(
                count("SELECT count(*) FROM NomiradTrash WHERE CAST(kept AS TEXT) = 'NOTE:card of ' || f_NikName || "
                      "char(13,10)"),
                trashed);
        }
        qInfo("killed %d times while taking changes back: nothing half-done", killedInside);
    }
};

QTEST_MAIN(TrashKillTest)
#include "trashkilltest.moc"
