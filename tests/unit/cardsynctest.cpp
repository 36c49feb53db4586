#include "base/apperror.h"
#include "radicaleserver.h"
#include "sync/cardsync.h"
#include "sync/davclient.h"
#include "sync/davxml.h"
#include "sync/discovery.h"
#include "sync/syncerror.h"
#include "testsupport.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <functional>
#include <thread>

namespace {

// Returned by value, so a test can alter its copy: the certificate test sets trustedFingerprint on
// it before making a client.
DavAccount accountOf(const RadicaleServer &server, const QString &password = RadicaleServer::password())
{
    return DavAccount{server.url(), RadicaleServer::user(), password, {}};
}

// One complete run by a new client. A SyncError passes straight through to the test, and then
// *requests keeps its old value. The resolutions are keyed by the contact's row id, as a conflict
// reports it.
SyncOutcome sync(const RadicaleServer &server, const QString &database, const std::atomic<qint64> *inEdit = nullptr,
                 const QHash<qint64, Resolution> &resolutions = {}, int *requests = nullptr)
{
    DavClient client(accountOf(server));
    CardSync run(database, client, server.bookUrl());
    run.setContactInEdit(inEdit);
    run.settle(resolutions);
    const SyncOutcome outcome = run.run();
    // The client was made for this run, so its count is this run's alone.
    if (requests)
        *requests = client.requestCount();
    return outcome;
}

// A run that carries the user's answer to held removals: `here` for those that would delete
// contacts in the database, `there` for those that would delete cards on the server.
// MassRemoval::Ask leaves that side undecided.
SyncOutcome syncDeciding(const RadicaleServer &server, const QString &database, MassRemoval here, MassRemoval there)
{
    DavClient client(accountOf(server));
    CardSync run(database, client, server.bookUrl());
    run.decideRemovals(here, there);
    return run.run();
}

// queryOther hands back one value, so the names are joined with '|' and split again; a nickname
// must not hold that character. The inner SELECT does the ordering. An empty table gives an empty
// list, and a contact with an empty nickname drops out through SkipEmptyParts.
QStringList nicknamesIn(const QString &database)
{
    QStringList names = queryOther(database, QStringLiteral("SELECT group_concat(NikName, '|') FROM "
                                                            "(SELECT NikName FROM Nomirad ORDER BY NikName)"))
                            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return names;
}

// One entry per card, so two cards with the same nickname show up twice and a comparison with an
// exact list catches duplicates.
QStringList nicknamesOn(const RadicaleServer &server)
{
    QStringList names;
    for (const QJsonValue &card : server.cards())
        names << card[QStringLiteral("nickname")].toString();
    // Sorted to be compared with a written-out list, whatever order the cards came in.
    names.sort();
    return names;
}

// The first card of that nickname, looked up afresh at every call. With no such card the object is
// empty, and reading its fields gives empty values, so a missing card fails the caller's
// comparison.
QJsonObject cardOn(const RadicaleServer &server, const QString &nickname)
{
    for (const QJsonValue &card : server.cards())
        if (card[QStringLiteral("nickname")].toString() == nickname)
            return card.toObject();
    return {};
}

// The second client's edit and delete commands name a card by its href, while the tests know it by
// nickname. Empty when there is no such card.
QString hrefOf(const RadicaleServer &server, const QString &nickname)
{
    return cardOn(server, nickname)[QStringLiteral("href")].toString();
}

// Column and nickname are put into the statement's text as they are, so they must hold no quotes.
// The two-argument arg() fills both places in one pass, so a '%1' inside a value is left as it is.
QString valueIn(const QString &database, const QString &column, const QString &nickname)
{
    return queryOther(database, QStringLiteral("SELECT \"%1\" FROM Nomirad WHERE NikName='%2'").arg(column, nickname));
}

// A server on 127.0.0.1 that gives every request the same answer.
class FakeServer {
public:
    // `goOn`, when given, goes on answering after `answer` instead of
    // ending the connection.
    explicit FakeServer(const QByteArray &answer, std::function<void(QTcpSocket *)> goOn = {})
    {
        // No port is given, so the system picks a free one; url() reads it back and is valid from
        // here on. The answers come from the event loop of the test's own thread, so the server
        // speaks only while that loop turns.
        m_server.listen(QHostAddress::LocalHost);
        // The lambda keeps `this`, so the object has to stay where it was made; the tests hold it
        // as a local variable.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, answer, goOn] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answer, goOn] {
                // The request is emptied out unread, as the answer doesn't depend on it. The count
                // goes up once per arrival of data, which equals the number of requests as long as
                // each comes in one piece.
                socket->readAll();
                ++requests;
                socket->write(answer);
                // disconnectFromHost() first sends what is still waiting to be written, so the
                // client gets the whole answer before the connection ends. With goOn the
                // connection stays open and goOn decides what follows.
                if (goOn)
                    goOn(socket);
                else
                    socket->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/anna/contacts/").arg(m_server.serverPort())); }
    int requests = 0;

private:
    // Owns the sockets it hands out, so they go with it, and so does whatever has a socket as its
    // parent.
    QTcpServer m_server;
};

} // namespace

// Lets the kind be a column of the data-driven tests (addColumn and QFETCH go through QVariant).
// It has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(SyncFailureKind)

class CardSyncTest : public QObject {
    Q_OBJECT
private slots:
    // The account holds the server's root address and not the book's, so the book's path must be
    // found by asking the server.
    void findsTheAddressBookFromTheServersAddress()
    {
        RadicaleServer server;
        DavClient client(accountOf(server));
        const QList<AddressBook> books = findAddressBooks(client);
        // The size comes first: a failed QCOMPARE leaves the test, so books[0] is not reached on
        // an empty list.
        QCOMPARE(books.size(), 1);
        QCOMPARE(books[0].url, server.bookUrl());
        QCOMPARE(books[0].name, QStringLiteral("Контакты"));
    }

    void thePasswordGoesToNoOtherServer()
    {
        // The server sends the client to another server (another port): it
        // is not followed.
        FakeServer fake(
            "HTTP/1.1 301 Moved Permanently\r\nLocation: http://127.0.0.1:1/dav/\r\nContent-Length: 0\r\n\r\n");
        DavClient client(DavAccount{fake.url(), QStringLiteral("anna"), QStringLiteral("x"), {}});
        try {
            findAddressBooks(client);
            QFAIL("a redirect to another server was followed");
        } catch (const SyncError &error) {
            QCOMPARE(error.failure().kind, SyncFailureKind::RedirectedElsewhere);
            // The detail names the address that was refused, so it can be shown to the user.
            QCOMPARE(error.failure().detail, QStringLiteral("http://127.0.0.1:1/dav/"));
        }
        // The one request is the one answered with the redirect; a second would mean the client
        // came back after refusing.
        QCOMPARE(fake.requests, 1);
        // A server that sends the client round in circles is left after five.
        FakeServer circle("HTTP/1.1 302 Found\r\nLocation: /again/\r\nContent-Length: 0\r\n\r\n");
        DavClient circling(DavAccount{circle.url(), QStringLiteral("anna"), QStringLiteral("x"), {}});
        try {
            findAddressBooks(circling);
            QFAIL("a redirect loop was followed for ever");
        } catch (const SyncError &error) {
            QCOMPARE(error.failure().kind, SyncFailureKind::RedirectLoop);
        }
        // The first request and the five redirects that were followed: 1 + 5 = 6. The sixth answer
        // is a redirect too, and it ends the run.
        QCOMPARE(circle.requests, 6);
        // Paths the server writes stay on it, whatever host they name.
        QCOMPARE(client.resolve(QStringLiteral("http://127.0.0.1:1/anna/x.vcf")).toString(),
                 fake.url().resolved(QUrl(QStringLiteral("/anna/x.vcf"))).toString());
    }

    // The second run is the point: after 1000 contacts were sent it must not look at them one by
    // one, so its cost is counted in requests.
    void firstSyncSendsTheDatabaseAndThenAsksOnce()
    {
        Sandbox sandbox;
        sandbox.createDatabase(ContactDb::syntheticContacts(1000));
        RadicaleServer server;
        const SyncOutcome first = sync(server, sandbox.databasePath());
        QCOMPARE(first.sent, 1000);
        QCOMPARE(server.cards().size(), 1000);
        int requests = 0;
        const SyncOutcome again = sync(server, sandbox.databasePath(), nullptr, {}, &requests);
        QCOMPARE(again.sent + again.received, 0);
        QCOMPARE(requests, 1); // nothing changed: one sync-collection report
        // waitingChanges() gets just the database's path, so it answers without any server.
        QCOMPARE(CardSync::waitingChanges(sandbox.databasePath()), 0);
    }

    void firstSyncFillsAnEmptyDatabase()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        RadicaleServer server;
        // This card has both a structured name and a nickname; the next one has neither, and is in
        // vCard 4.0 instead of 3.0.
        server.putCard(QStringLiteral("ivan.vcf"),
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ivan\r\nN:Иванов;Иван;Петрович;;\r\n"
                       "FN:Иван Петрович Иванов\r\nNICKNAME:Ваня\r\nTEL;TYPE=CELL:+7 916 "
                       "123-45-67\r\nBDAY:1980-05-12\r\nEND:VCARD\r\n");
        server.putCard(QStringLiteral("olga.vcf"),
                       "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:olga\r\nFN:Ольга\r\nEMAIL:olga@example.org\r\nEND:VCARD\r\n");
        const SyncOutcome outcome = sync(server, sandbox.databasePath());
        QCOMPARE(outcome.received, 2);
        QCOMPARE(outcome.sent, 0);
        // Olga's card has no NICKNAME, so her FN "Ольга" becomes the nickname; for the other card
        // NICKNAME "Ваня" wins over its FN.
        QCOMPARE(nicknamesIn(sandbox.databasePath()), (QStringList{QStringLiteral("Ваня"), QStringLiteral("Ольга")}));
        QCOMPARE(valueIn(sandbox.databasePath(), QStringLiteral("Family"), QStringLiteral("Ваня")),
                 QStringLiteral("Иванов"));
        // The date changes its form on the way in: BDAY 1980-05-12 is stored as 12.05.1980.
        QCOMPARE(valueIn(sandbox.databasePath(), QStringLiteral("Date"), QStringLiteral("Ваня")),
                 QStringLiteral("12.05.1980"));
        QCOMPARE(valueIn(sandbox.databasePath(), QStringLiteral("Mail"), QStringLiteral("Ольга")),
                 QStringLiteral("olga@example.org"));
        // Cards that came from the server are not sent back.
        QCOMPARE(sync(server, sandbox.databasePath()).sent, 0);
    }

    // First both kinds of change go from the database to the server, then both come back the other
    // way, each on a contact the other step left alone.
    void editsAndRemovalsTravelBothWays()
    {
        Sandbox sandbox;
        sandbox.createDatabase(
            {contact("Аня", "Петрова", "111"), contact("Боря", "Сидоров", "222"), contact("Вера", "Козлова", "333")});
        RadicaleServer server;
        sync(server, sandbox.databasePath());
        const QString db = sandbox.databasePath();

        // execOther() returns the error text, so comparing with an empty string proves the
        // statement ran.
        QCOMPARE(execOther(db, QStringLiteral("UPDATE Nomirad SET Mobile='+7 999' WHERE NikName='Аня'")), QString());
        QCOMPARE(execOther(db, QStringLiteral("DELETE FROM Nomirad WHERE NikName='Боря'")), QString());
        // One contact edited and one deleted make 2; the untouched third isn't counted.
        QCOMPARE(CardSync::waitingChanges(db), 2);
        SyncOutcome outcome = sync(server, db);
        // A deletion is counted in removedThere and not in sent, hence one of each.
        QCOMPARE(outcome.sent, 1);
        QCOMPARE(outcome.removedThere, 1);
        QCOMPARE(cardOn(server, QStringLiteral("Аня"))[QStringLiteral("tel")].toArray().first().toString(),
                 QStringLiteral("+7 999"));
        QCOMPARE(nicknamesOn(server), (QStringList{QStringLiteral("Аня"), QStringLiteral("Вера")}));

        // The change is made on the server by another client, so the sync can learn of it only by
        // asking.
        server.peer({QStringLiteral("edit"), hrefOf(server, QStringLiteral("Вера")), QStringLiteral("email"),
                     QStringLiteral("vera@example.org")});
        server.peer({QStringLiteral("delete"), hrefOf(server, QStringLiteral("Аня"))});
        outcome = sync(server, db);
        QCOMPARE(outcome.received, 1);
        QCOMPARE(outcome.removedHere, 1);
        QCOMPARE(valueIn(db, QStringLiteral("Mail"), QStringLiteral("Вера")), QStringLiteral("vera@example.org"));
        QCOMPARE(nicknamesIn(db), QStringList{QStringLiteral("Вера")});
    }

    // Eleven of twelve contacts deleted here are not deleted on the server
    // until the user says: «Оставить» brings them back here from it,
    // «Удалить» deletes them there.
    void aMassDeletionHereWaitsBeforeItReachesTheServer()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(12));
        RadicaleServer server;
        const QString db = sandbox.databasePath();
        QCOMPARE(sync(server, db).sent, 12);
        // Leaves the contact with ID 1 and deletes the other eleven of twelve.
        const QString keepOne = QStringLiteral("DELETE FROM Nomirad WHERE ID > 1");
        QCOMPARE(execOther(db, keepOne), QString());
        SyncOutcome outcome = sync(server, db);
        // Held, not dropped: 12 - 1 = 11 deletions are reported as waiting, and the server still
        // has its 12 cards.
        QCOMPARE(outcome.heldThere, 11);
        QCOMPARE(outcome.removedThere, 0);
        QCOMPARE(nicknamesOn(server).size(), 12);

        // Only the second answer matters here, as the deletions were made in the database and
        // would hit the server. Keep undoes them: the eleven contacts return to the database and
        // no card goes.
        outcome = syncDeciding(server, db, MassRemoval::Ask, MassRemoval::Keep);
        QCOMPARE(outcome.removedThere, 0);
        QCOMPARE(nicknamesIn(db).size(), 12);
        QCOMPARE(nicknamesOn(server).size(), 12);
        QCOMPARE(sync(server, db).heldThere, 0); // nothing waits any more

        // The same deletion once more, possible because Keep brought all twelve contacts back.
        // This time the answer is Apply, which leaves one card on the server.
        QCOMPARE(execOther(db, keepOne), QString());
        outcome = syncDeciding(server, db, MassRemoval::Ask, MassRemoval::Apply);
        QCOMPARE(outcome.removedThere, 11);
        QCOMPARE(nicknamesOn(server).size(), 1);
    }

    void aContactChangedOnBothSidesWaitsForTheUser_data()
    {
        // Resolution travels as an int, since it isn't declared as a metatype here; the test casts
        // it back.
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QString>("mobileAfter");
        QTest::newRow("save again: ours goes to the server") << int(Resolution::Ours) << QStringLiteral("здесь");
        QTest::newRow("cancel: the server's is taken") << int(Resolution::Theirs) << QStringLiteral("там");
    }
    void aContactChangedOnBothSidesWaitsForTheUser()
    {
        QFETCH(int, resolution);
        QFETCH(QString, mobileAfter);
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова", "111")});
        const QString db = sandbox.databasePath();
        RadicaleServer server;
        sync(server, db);
        // No WHERE is needed: the table has one contact. Together with the server's edit below,
        // the same field now differs on both sides from what was last synced.
        execOther(db, QStringLiteral("UPDATE Nomirad SET Mobile='здесь'"));
        server.peer({QStringLiteral("edit"), hrefOf(server, QStringLiteral("Аня")), QStringLiteral("tel:cell"),
                     QStringLiteral("там")});

        SyncOutcome outcome = sync(server, db);
        // The conflict is returned in the outcome and not thrown, so the run completes. The size
        // is checked before conflicts[0] is read.
        QCOMPARE(outcome.conflicts.size(), 1);
        QCOMPARE(outcome.conflicts[0].nickname, QStringLiteral("Аня"));
        // Until the user decides, each side keeps its own number: "здесь" in the database, "там"
        // on the server.
        QCOMPARE(valueIn(db, QStringLiteral("Mobile"), QStringLiteral("Аня")), QStringLiteral("здесь"));
        QCOMPARE(cardOn(server, QStringLiteral("Аня"))[QStringLiteral("tel")].toArray().first().toString(),
                 QStringLiteral("там"));
        // Asked again until it is settled; nothing is overwritten meanwhile.
        QCOMPARE(sync(server, db).conflicts.size(), 1);

        // The argument is built from the earlier outcome before the assignment replaces it. The
        // conflict's row id is the key under which the run finds the user's choice.
        outcome = sync(server, db, nullptr, {{outcome.conflicts[0].rowId, Resolution(resolution)}});
        QVERIFY(outcome.conflicts.isEmpty());
        QCOMPARE(valueIn(db, QStringLiteral("Mobile"), QStringLiteral("Аня")), mobileAfter);
        // Both sides must end with the same number whichever way it was settled, and nothing may
        // be left waiting.
        QCOMPARE(cardOn(server, QStringLiteral("Аня"))[QStringLiteral("tel")].toArray().first().toString(),
                 mobileAfter);
        QCOMPARE(CardSync::waitingChanges(db), 0);
    }

    void whatAnotherClientWroteStaysOnTheServer()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        const QString db = sandbox.databasePath();
        RadicaleServer server;
        // The card carries more than the contact's fields: two further phones, a note, a photo and
        // a property of another program's own. A sync that rebuilt the card from the fields alone
        // would lose them.
        server.putCard(
            QStringLiteral("rich.vcf"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:rich\r\nN:Смирнов;Олег;;;\r\nFN:Олег Смирнов\r\nNICKNAME:Олег\r\n"
            "TEL;TYPE=CELL:+7 900 000-00-01\r\nTEL;TYPE=HOME:+7 495 000-00-02\r\nTEL;TYPE=WORK:+7 495 "
            "000-00-03\r\nNOTE:Коллега по работе\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/\r\n"
            "X-CUSTOM:что-то своё\r\nEND:VCARD\r\n");
        sync(server, db);
        execOther(db, QStringLiteral("UPDATE Nomirad SET Mobile='+7 900 111-11-11', Mail='oleg@example.org'"));
        QCOMPARE(sync(server, db).sent, 1);
        const QJsonObject card = cardOn(server, QStringLiteral("Олег"));
        QVERIFY(card[QStringLiteral("photo")].toBool());
        QCOMPARE(card[QStringLiteral("note")].toString(), QStringLiteral("Коллега по работе"));
        // Exactly three numbers: HOME and WORK as they were, and the CELL number replaced. A
        // fourth would mean the new mobile was added beside the old one.
        QCOMPARE(card[QStringLiteral("tel")].toArray().toVariantList(),
                 (QVariantList{QStringLiteral("+7 495 000-00-02"), QStringLiteral("+7 495 000-00-03"),
                               QStringLiteral("+7 900 111-11-11")}));
        QCOMPARE(card[QStringLiteral("email")].toArray().first().toString(), QStringLiteral("oleg@example.org"));
        QCOMPARE(sync(server, db).sent, 0); // a card with lines beyond the fields is not sent again for them

        // What the contact keeps beyond its fields, changed here (its note,
        // in its card), goes out too.
        QCOMPARE(execOther(db, QStringLiteral("UPDATE NomiradKept SET card = replace(card, 'Коллега по работе', "
                                              "'Бывший коллега')")),
                 QString());
        // The contact's row in Nomirad didn't change here, so the count has to take in the kept
        // card as well.
        QCOMPARE(CardSync::waitingChanges(db), 1);
        QCOMPARE(sync(server, db).sent, 1);
        QCOMPARE(cardOn(server, QStringLiteral("Олег"))[QStringLiteral("note")].toString(),
                 QStringLiteral("Бывший коллега"));
        QCOMPARE(sync(server, db).sent, 0);
    }

    // The user's open editor is stood in for by an atomic holding the contact's row id, which the
    // run is given by pointer.
    void theContactBeingEditedWaitsUntilItIsSaved()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова", "111")});
        const QString db = sandbox.databasePath();
        RadicaleServer server;
        sync(server, db);
        server.peer({QStringLiteral("edit"), hrefOf(server, QStringLiteral("Аня")), QStringLiteral("tel:cell"),
                     QStringLiteral("там")});
        std::atomic<qint64> inEdit = queryOther(db, QStringLiteral("SELECT ID FROM Nomirad")).toLongLong();
        // The outcome isn't looked at; what counts is that the row being edited still has its old
        // number, 111.
        sync(server, db, &inEdit);
        QCOMPARE(valueIn(db, QStringLiteral("Mobile"), QStringLiteral("Аня")), QStringLiteral("111"));
        // 0 stands for no contact in edit.
        inEdit = 0;
        // The server's change must be offered again: had the run before recorded it as taken, this
        // one would find nothing new and the database would keep 111.
        sync(server, db, &inEdit);
        QCOMPARE(valueIn(db, QStringLiteral("Mobile"), QStringLiteral("Аня")), QStringLiteral("там"));
    }

    void aSyncCutOffLosesAndDuplicatesNothing()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня"), contact("Боря")});
        const QString db = sandbox.databasePath();
        RadicaleServer server;
        server.stop();
        try {
            sync(server, db);
            QFAIL("a server that is down was reported as a success");
        } catch (const SyncError &error) {
            // A refused connection has its own kind, with Qt's error code kept beside it as an
            // int.
            QCOMPARE(error.failure().kind, SyncFailureKind::Unreachable);
            QCOMPARE(error.failure().networkError, int(QNetworkReply::ConnectionRefusedError));
        }
        // The failed run marked nothing as sent, so both contacts still wait.
        QCOMPARE(CardSync::waitingChanges(db), 2);
        server.start();
        sync(server, db);
        // As if the program had been killed after sending a card and before
        // it learned the server took it.
        execOther(db, QStringLiteral("UPDATE NomiradSync SET etag=NULL"));
        // With the etag gone and the contact changed, the sync has to recognize its own card on
        // the server and update it. Taking it for unsent would leave a second "Аня", which the
        // exact lists below would show.
        execOther(db, QStringLiteral("UPDATE Nomirad SET Mobile='555' WHERE NikName='Аня'"));
        sync(server, db);
        QCOMPARE(nicknamesOn(server), (QStringList{QStringLiteral("Аня"), QStringLiteral("Боря")}));
        QCOMPARE(cardOn(server, QStringLiteral("Аня"))[QStringLiteral("tel")].toArray().first().toString(),
                 QStringLiteral("555"));
        QCOMPARE(nicknamesIn(db), (QStringList{QStringLiteral("Аня"), QStringLiteral("Боря")}));
    }

    // The server is stopped with part of the 300 contacts sent, and one more card waits there to
    // be fetched, so both directions are cut in the middle.
    void aServerStoppedInTheMiddleOfASyncCostsNothing()
    {
        Sandbox sandbox;
        sandbox.createDatabase(ContactDb::syntheticContacts(300));
        const QString db = sandbox.databasePath();
        RadicaleServer server;
        server.putCard(QStringLiteral("gena.vcf"),
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:gena\r\nFN:Гена\r\nEND:VCARD\r\n");
        // Stays empty if the run succeeds, which the comparison below also reports as a failure.
        // The sending thread writes it and the test reads it after join(), so it needs no lock.
        std::optional<SyncFailureKind> failure;
        // sync() doesn't return until the run is over, so it gets a thread of its own. The server
        // stays with the test's thread, since its QProcess has to be started and stopped from the
        // thread it belongs to.
        std::thread sending([&] {
            try {
                sync(server, db);
            } catch (const SyncError &error) {
                failure = error.failure().kind;
            }
        });
        // Stopped once some of the cards are there.
        QVERIFY(QTest::qWaitFor([&] { return QDir(server.storagePath()).count() > 60; }, 60000));
        server.stop();
        sending.join();
        QCOMPARE(failure, std::optional(SyncFailureKind::Unreachable));
        server.start();
        sync(server, db);
        // 300 contacts from here and the one card from there make 301 on both sides: none lost,
        // none sent twice.
        QCOMPARE(server.cards().size(), 301);
        QCOMPARE(queryOther(db, QStringLiteral("SELECT count(*) FROM Nomirad")), QStringLiteral("301"));
        QCOMPARE(CardSync::waitingChanges(db), 0);
    }

    // Side tables written by a later layout are refused, not misread; the
    // first sync wrote the layout it uses.
    void syncDataOfALaterVersionIsLeftAlone()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня")});
        const QString db = sandbox.databasePath();
        // Answers 500 to whatever is asked, but the real use is its counter, which must stay at 0.
        FakeServer never("HTTP/1.1 500 Nothing asked\r\nContent-Length: 0\r\n\r\n");
        // The tables are made by hand before any sync, with one column more, so the run finds them
        // in place.
        execOther(db, QStringLiteral("CREATE TABLE NomiradSync(ID INTEGER PRIMARY KEY, href TEXT NOT NULL UNIQUE, "
                                     "etag TEXT, card BLOB NOT NULL, fields TEXT NOT NULL, theirEtag TEXT, "
                                     "theirCard BLOB, later TEXT)"));
        execOther(db, QStringLiteral("CREATE TABLE NomiradSyncState(name TEXT PRIMARY KEY, value TEXT)"));
        // The stored address book is the very one the run is given, so the version is the one
        // thing left to refuse.
        execOther(db, QStringLiteral("INSERT INTO NomiradSyncState VALUES('schemaVersion','2'),"
                                     "('addressbook','%1')")
                          .arg(never.url().toString()));
        DavClient client(DavAccount{never.url(), QStringLiteral("anna"), QStringLiteral("x"), {}});
        try {
            CardSync(db, client, never.url()).run();
            QFAIL("side tables of a later version were used");
        } catch (const AppError &error) {
            // The message must name the format it found, here 2.
            QVERIFY2(error.message().contains(QStringLiteral("другой версией Nomirad (формат 2")),
                     qPrintable(error.message()));
        }
        // The refusal comes before the first request, and the stored version is left as it was.
        QCOMPARE(never.requests, 0);
        QCOMPARE(queryOther(db, QStringLiteral("SELECT value FROM NomiradSyncState WHERE name='schemaVersion'")),
                 QStringLiteral("2"));

        Sandbox fresh;
        fresh.createDatabase({contact("Боря")});
        RadicaleServer server;
        sync(server, fresh.databasePath());
        QCOMPARE(queryOther(fresh.databasePath(),
                            QStringLiteral("SELECT value FROM NomiradSyncState WHERE name='schemaVersion'")),
                 QStringLiteral("1"));
    }

    void anUntrustedCertificateIsUsedOnlyOnceAccepted()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня")});
        RadicaleServer server(RadicaleServer::Transport::HttpsSelfSigned);
        QVERIFY(!server.certificateFingerprint().isEmpty());
        DavAccount account = accountOf(server);
        // No fingerprint and a wrong one must be refused alike; a mismatch is no better than
        // nothing accepted.
        for (const QString &accepted : {QString(), QStringLiteral("AB:CD:EF")}) {
            account.trustedFingerprint = accepted;
            // Made inside the loop, after the fingerprint is set, so each attempt has a client of
            // its own.
            DavClient client(account);
            CardSync run(sandbox.databasePath(), client, server.bookUrl());
            try {
                run.run();
                QFAIL("a certificate nobody trusts was used");
            } catch (const SyncError &error) {
                QCOMPARE(error.failure().kind, SyncFailureKind::UntrustedCertificate);
                // The error carries the certificate's real fingerprint, which is what the user
                // needs to see in order to accept it.
                QCOMPARE(error.failure().detail, server.certificateFingerprint());
            }
        }
        // Neither refused run got a card through, so the 1 sent below is the first.
        QCOMPARE(server.cards().size(), 0);
        account.trustedFingerprint = server.certificateFingerprint();
        DavClient client(account);
        QCOMPARE(CardSync(sandbox.databasePath(), client, server.bookUrl()).run().sent, 1);
        QCOMPARE(server.cards().size(), 1);
    }

    void aServerWithoutSyncCollectionIsComparedByETags()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова", "111"), contact("Боря", "Сидоров", "222")});
        const QString db = sandbox.databasePath();
        RadicaleServer server;
        // Finds a free port: listening on port 0 makes the system choose one, and closing the
        // probe lets the proxy take it.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        QProcess proxy;
        // The proxy's script lies in the same folder as the file named in CARDDAV_PEER. It gets
        // two ports: its own, then the real server's.
        proxy.start(QStringLiteral("/usr/bin/python3"), {QFileInfo(QString::fromLocal8Bit(qgetenv("CARDDAV_PEER")))
                                                             .dir()
                                                             .filePath(QStringLiteral("withoutsynccollection.py")),
                                                         QString::number(port), QString::number(server.url().port())});
        // The proxy's first output is taken as the sign that it is ready; the syncs must not start
        // before it.
        QVERIFY(proxy.waitForReadyRead(10000));
        // A failed check returns from the test at once, so the proxy is ended by a guard on every
        // way out, and waited for so that no process stays behind.
        const auto stopProxy = qScopeGuard([&proxy] {
            proxy.kill();
            proxy.waitForFinished();
        });
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        // The syncs talk to the proxy, while server.peer() and putCard() change the real server
        // directly. The address must be the same each time, so that the runs continue one another.
        const auto syncThroughProxy = [&] {
            DavClient client(DavAccount{url, RadicaleServer::user(), RadicaleServer::password(), {}});
            return CardSync(db, client, url.resolved(QUrl(RadicaleServer::bookPath()))).run();
        };
        QCOMPARE(syncThroughProxy().sent, 2);
        server.peer({QStringLiteral("edit"), hrefOf(server, QStringLiteral("Аня")), QStringLiteral("tel:cell"),
                     QStringLiteral("там")});
        server.peer({QStringLiteral("delete"), hrefOf(server, QStringLiteral("Боря"))});
        server.putCard(QStringLiteral("gena.vcf"),
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:gena\r\nFN:Гена\r\nNICKNAME:Гена\r\nEND:VCARD\r\n");
        const SyncOutcome outcome = syncThroughProxy();
        // The changed "Аня" and the new "Гена" are the 2 received; "Боря", deleted there, is the 1
        // removed here.
        QCOMPARE(outcome.received, 2);
        QCOMPARE(outcome.removedHere, 1);
        QCOMPARE(nicknamesIn(db), (QStringList{QStringLiteral("Аня"), QStringLiteral("Гена")}));
        QCOMPARE(valueIn(db, QStringLiteral("Mobile"), QStringLiteral("Аня")), QStringLiteral("там"));
        // Nothing changed: nothing fetched or sent again.
        const SyncOutcome again = syncThroughProxy();
        QCOMPARE(again.received + again.sent + again.removedHere + again.removedThere, 0);
    }

    // Both databases hold the same "Общий" "Один" before either has synced, so the second has to
    // join its contact to the card the first one sent, and not send another.
    void twoDatabasesOnOneAddressBookConverge()
    {
        Sandbox one;
        one.createDatabase({contact("Аня", "Петрова"), contact("Общий", "Один")});
        const QString first = one.databasePath();
        const QString second = one.path(QStringLiteral("second.mdb"));
        ContactDb::create(second, {contact("Боря", "Сидоров"), contact("Общий", "Один")});
        RadicaleServer server;
        sync(server, first);
        sync(server, second);
        // The first database synced before "Боря" reached the server, so it takes a third run for
        // it to get him.
        sync(server, first);
        const QStringList all = {QStringLiteral("Аня"), QStringLiteral("Боря"), QStringLiteral("Общий")};
        // Exact lists of three: a doubled "Общий" in any of the three places would make four.
        QCOMPARE(nicknamesIn(first), all);
        QCOMPARE(nicknamesIn(second), all);
        QCOMPARE(nicknamesOn(server), all);

        // A contact that the second database got from the server can be changed there too, and the
        // change returns to the database it came from.
        execOther(second, QStringLiteral("UPDATE Nomirad SET Mobile='777' WHERE NikName='Аня'"));
        sync(server, second);
        sync(server, first);
        QCOMPARE(valueIn(first, QStringLiteral("Mobile"), QStringLiteral("Аня")), QStringLiteral("777"));
    }

    void retriesWaitLongerEachTime_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("pauseSeconds");
        // The pause starts at 30 seconds and doubles with each failure: 30, 60, 120, 240. The
        // seventh would be 30 × 64 = 1920, which is cut to 1800.
        QTest::newRow("first") << 1 << 30;
        QTest::newRow("second") << 2 << 60;
        QTest::newRow("fourth") << 4 << 240;
        QTest::newRow("seventh: half an hour at most") << 7 << 1800;
        // Doubling this many times would run far past an int, so the limit must hold without the
        // full product being computed in one.
        QTest::newRow("a hundredth") << 100 << 1800;
    }
    void retriesWaitLongerEachTime()
    {
        QFETCH(int, failures);
        QFETCH(int, pauseSeconds);
        QCOMPARE(retryPauseMs(failures), pauseSeconds * 1000);
    }

    // A scripted server's one answer → the kind of failure the sync
    // reports (what the retry policy reads).
    void serverFaultsComeWithTheirKind_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<SyncFailureKind>("kind");
        QTest::addColumn<int>("status");
        // A status line with no body; the stated length of 0 lets the client see that the answer
        // is complete.
        const auto empty = [](const char *statusLine) {
            return QByteArray(statusLine) + "\r\nContent-Length: 0\r\n\r\n";
        };
        QTest::newRow("401") << empty("HTTP/1.1 401 Unauthorized") << SyncFailureKind::RefusedPassword << 401;
        QTest::newRow("403") << empty("HTTP/1.1 403 Forbidden") << SyncFailureKind::Forbidden << 403;
        QTest::newRow("404") << empty("HTTP/1.1 404 Not Found") << SyncFailureKind::NotFound << 404;
        // A status with no kind of its own falls to UnexpectedStatus, and the number is kept so it
        // can still be told.
        QTest::newRow("418") << empty("HTTP/1.1 418 I'm a teapot") << SyncFailureKind::UnexpectedStatus << 418;
        QTest::newRow("503") << empty("HTTP/1.1 503 Service Unavailable") << SyncFailureKind::ServerFault << 503;
        // The status alone reads as a success, so the fault has to be found in the body; 207 is
        // still reported beside it.
        QTest::newRow("garbage XML") << QByteArray(
            "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: 24\r\n\r\n"
            "<multistatus><response>")
                                     << SyncFailureKind::UnreadableAnswer << 207;
    }
    void serverFaultsComeWithTheirKind()
    {
        QFETCH(QByteArray, answer);
        QFETCH(SyncFailureKind, kind);
        QFETCH(int, status);
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня")});
        FakeServer fake(answer);
        // The book's address is given directly, so no discovery runs first and the canned answer
        // meets the sync itself.
        const QUrl url = fake.url();
        DavClient client(DavAccount{url, QStringLiteral("anna"), QStringLiteral("x"), {}});
        CardSync run(sandbox.databasePath(), client, url);
        try {
            run.run();
            QFAIL("a fault was reported as a success");
        } catch (const SyncError &error) {
            QCOMPARE(error.failure().kind, kind);
            QCOMPARE(error.failure().status, status);
        }
        // Nothing of the table changed, and what waits is still counted.
        QCOMPARE(CardSync::waitingChanges(sandbox.databasePath()), 1);
    }

    // An answer that never ends, and one that trickles a byte at a time, end
    // the request within the limits: memory bounded, no sync held for ever.
    void anEndlessOrTricklingAnswerEndsTheRequest_data()
    {
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<bool>("readAsItComes");
        // Each row gives one limit no chance, so the kind shows which one acted. The endless
        // answer has ten minutes but passes 2 MiB after some 32 pieces of 64 KiB; the trickle
        // sends a byte every 200 ms, about seven in its 1500 ms, far from any size limit.
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<SyncFailureKind>("kind");
        QTest::newRow("endless") << false << false << 600000 << SyncFailureKind::AnswerTooLarge;
        QTest::newRow("a byte at a time") << true << false << 1500 << SyncFailureKind::TimedOut;
        QTest::newRow("endless, read as it comes") << false << true << 600000 << SyncFailureKind::AnswerTooLarge;
        QTest::newRow("a byte at a time, read as it comes") << true << true << 1500 << SyncFailureKind::TimedOut;
    }
    void anEndlessOrTricklingAnswerEndsTheRequest()
    {
        QFETCH(bool, trickle);
        QFETCH(bool, readAsItComes);
        QFETCH(int, deadlineMs);
        QFETCH(SyncFailureKind, kind);
        // One byte, or 64 × 1024 = 65536 of them; the shift binds tighter than the ?: around it.
        const QByteArray chunk(trickle ? 1 : 64 << 10, 'x');
        // No Content-Length, so the header doesn't give the size away and the client has to count
        // as it reads. The opening tag is proper XML and the x's that follow are text inside it,
        // so a reader that parses along isn't stopped by a syntax error first.
        FakeServer fake(
            "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n\r\n<D:multistatus xmlns:D=\"DAV:\">",
            [chunk, trickle](QTcpSocket *socket) {
                // A child of the socket, so it stops when the connection goes.
                auto *more = new QTimer(socket);
                QObject::connect(more, &QTimer::timeout, socket, [socket, chunk] {
                    // Writes only while less than 1 MiB is waiting, or the server's own buffer
                    // would grow without end once the client stops reading.
                    if (socket->bytesToWrite() < (1 << 20))
                        socket->write(chunk);
                });
                // An interval of 0 fires on every turn of the event loop, as fast as the client
                // can take it.
                more->start(trickle ? 200 : 0);
            });
        DavClient client(DavAccount{fake.url(), QStringLiteral("anna"), QStringLiteral("x"), {}});
        // Set before the request: the row's deadline, and 2 << 20 bytes, which is 2 MiB.
        client.setLimits(deadlineMs, 2 << 20);
        try {
            int responses = 0;
            // Parses the body while it arrives. The limits have to hold on this path too, where
            // the answer isn't gathered whole first; the rows without it pass an empty function.
            const DavClient::MultistatusReader reader = [&](QIODevice &body) {
                readMultistatus(body, [&](DavResponse &&) { ++responses; });
            };
            client.send("PROPFIND", fake.url(), {}, {}, readAsItComes ? reader : DavClient::MultistatusReader());
            QFAIL("an answer without end was taken");
        } catch (const SyncError &error) {
            QCOMPARE(error.failure().kind, kind);
        }
    }
};

// Runs without a display: a QCoreApplication is enough, and it provides the event loop that the
// sockets and timers need.
QTEST_GUILESS_MAIN(CardSyncTest)
#include "cardsynctest.moc"
