// The sync with a CardDAV server (Radicale on 127.0.0.1, started here):
//   sync-bench fill URL N        N generated contacts as the whole address book
//   sync-bench sync URL DB       one sync of DB; prints "ms requests received sent peak-KiB"
//   sync-bench change URL DB N   N of DB's contacts changed on the server by another client
//   sync-bench report DATA       the first sync of 10,000 contacts into an empty database, a sync
//                                with nothing changed, a sync after 100 changes on the server;
//                                each sync in a process of its own, min/median/max; then a sync
//                                against a server whose answers are large (bench/largeanswers.py)
//   sync-bench large DATA        those last alone
#include "benchsupport.h"
#include "contactdb.h"
#include "radicaleserver.h"
#include "sync/cardsync.h"
#include "sync/davclient.h"
#include "sync/davxml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <tuple>
#include <sqlite3.h>

namespace {

QUrl bookOf(const QString &url)
{
    return QUrl(url).resolved(QUrl(RadicaleServer::bookPath()));
}

DavAccount accountOf(const QString &url)
{
    return DavAccount{QUrl(url), RadicaleServer::user(), RadicaleServer::password(), {}};
}

// Puts the whole book up in a single PUT with all cards joined in one body. Any 2xx answer gives
// 0, anything else 1, which is also the command's exit code.
int fill(const QString &url, int count)
{
    QByteArray cards;
    int n = 0;
    for (const ContactDb::Contact &c : ContactDb::syntheticContacts(count)) {
        // The number has an arg() of its own; the six strings are then filled in one call, so a
        // percent sign and digit inside a name are not taken for a place to fill. UIDs run from
        // bench-0 to bench-(count - 1).
        cards +=
            QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:bench-%1\r\nN:%2;%3;%4;;\r\nFN:%3 %2\r\nNICKNAME:%5\r\n"
                           "TEL;TYPE=CELL:%6\r\nEMAIL:%7\r\nEND:VCARD\r\n")
                .arg(n++)
                .arg(c.family, c.name, c.lastname, c.nikName, c.mobile, c.mail)
                .toUtf8();
    }
    DavClient client(accountOf(url));
    const DavReply reply = client.send("PUT", bookOf(url), DavBody::vCard(cards));
    return reply.status >= 200 && reply.status < 300 ? 0 : 1;
}

int syncOnce(const QString &url, const QString &database)
{
    DavClient client(accountOf(url));
    QElapsedTimer timer;
    timer.start();
    CardSync sync(database, client, bookOf(url));
    SyncOutcome outcome;
    int status = 0;
    try {
        outcome = sync.run();
    } catch (const SyncError &) {
        status = 1; // refused: the figures are still the sync's
    }
    std::printf("%.1f %d %d %d %ld\n", double(timer.nsecsElapsed()) / 1e6, client.requestCount(), outcome.received,
                outcome.sent, Bench::peakKib());
    return status;
}

// Plays the other client: the local database is read for the cards to pick and opened read-only,
// so the next sync still has to learn of the changes from the server.
int change(const QString &url, const QString &database, int count)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT href, etag, card FROM NomiradSync ORDER BY random() LIMIT ?", -1, &rows, nullptr);
    sqlite3_bind_int(rows, 1, count);
    DavClient client(accountOf(url));
    int failed = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const QString href = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, 0)));
        // What the server holds now, with one more line.
        const DavReply now = client.send("GET", client.resolve(href));
        QByteArray card = now.body;
        // The time in milliseconds makes the text differ from an earlier round's, so a card picked
        // again is changed again.
        card.replace("END:VCARD", "NOTE:changed elsewhere " + QByteArray::number(QDateTime::currentMSecsSinceEpoch())
                                      + "\r\nEND:VCARD");
        // If-Match carries the ETag just read, so the server refuses the write with 412 if the
        // card was altered in between.
        const DavReply put =
            client.send("PUT", client.resolve(href), DavBody::vCard(card), {{"If-Match", now.etag.toUtf8()}});
        failed += put.status >= 300;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return failed ? 1 : 0;
}

struct Run {
    double ms;
    int requests, received, sent;
    long peakKib;
};

Run childSync(const QString &url, const QString &database)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("sync"), url, database});
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() < 5)
        qFatal("sync-bench sync ended without its figures");
    return Run{parts[0].toDouble(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toLong()};
}

// Takes the runs by value because it sorts them, and needs at least one. The counts come from the
// median run (index 1 of 3, index 2 of 5), the peak from the highest of all runs.
void print(const char *what, std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.ms < b.ms; });
    const Run &median = runs[runs.size() / 2];
    long peak = 0;
    for (const Run &run : runs)
        peak = std::max(peak, run.peakKib);
    std::printf("%-44s %8.1f / %8.1f / %8.1f ms   requests %d   received %d   sent %d   peak %.1f MiB\n", what,
                runs.front().ms, median.ms, runs.back().ms, median.requests, median.received, median.sent,
                double(peak) / 1024.0);
}

// Syncs against a server of the benchmark's own whose answers are large:
// a listing of 200 MB (refused past the limit on answers) and a card with
// a photo of 20 MB; what counts is the sync's peak memory.
void largeAnswers(const QString &data)
{
    const QString database = data + QStringLiteral("/sync-large.mdb");
    for (const auto &[kind, megabytes, what] : {std::tuple{"listing", 200, "a listing of 200 MB, chunked (refused)"},
                                                std::tuple{"photo", 20, "a card with a photo of 20 MB, chunked"}}) {
        QProcess server;
        server.start(QStringLiteral("python3"),
                     {QStringLiteral(NOMIRAD_LARGE_ANSWERS), QString::fromLatin1(kind), QString::number(megabytes)});
        if (!server.waitForReadyRead(30000))
            qFatal("the large-answer server did not start");
        const QString url =
            QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(server.readLine().trimmed()));
        std::vector<Run> runs;
        for (int i = 0; i < 5; ++i) {
            QFile::remove(database);
            ContactDb::create(database, {});
            runs.push_back(childSync(url, database));
        }
        print(what, runs);
        server.kill();
        server.waitForFinished();
    }
    QFile::remove(database);
}

int report(const QString &data)
{
    qputenv("CARDDAV_PEER", NOMIRAD_CARDDAV_PEER);
    RadicaleServer server;
    const QString url = server.url().toString();
    constexpr int Contacts = 10000;
    if (fill(url, Contacts) != 0)
        qFatal("could not fill the address book");
    const QString database = data + QStringLiteral("/sync-bench.mdb");
    std::vector<Run> first;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(database);
        ContactDb::create(database, {});
        first.push_back(childSync(url, database));
    }
    print("first sync of 10,000 contacts from the server", first);
    std::vector<Run> idle;
    for (int i = 0; i < 5; ++i)
        idle.push_back(childSync(url, database));
    print("sync with nothing changed", idle);
    // The server's own share of it: the one request alone.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *token = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM NomiradSyncState WHERE name='token'", -1, &token, nullptr);
    sqlite3_step(token);
    const QString syncToken = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(token, 0)));
    sqlite3_finalize(token);
    sqlite3_close(db);
    DavClient client(accountOf(url));
    std::vector<Run> alone;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        client.send("REPORT", bookOf(url), DavBody::xml(syncCollectionBody(syncToken)), {{"Depth", "0"}});
        alone.push_back(Run{double(timer.nsecsElapsed()) / 1e6, 1, 0, 0, 0});
    }
    print("  of which the server's answer", alone);
    std::vector<Run> changed;
    for (int i = 0; i < 3; ++i) {
        change(url, database, 100);
        changed.push_back(childSync(url, database));
    }
    print("sync after 100 changes on the server", changed);
    QFile::remove(database);
    largeAnswers(data);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == QLatin1String("fill") && args.size() == 4)
        return fill(args[2], args[3].toInt());
    if (command == QLatin1String("sync") && args.size() == 4)
        return syncOnce(args[2], args[3]);
    if (command == QLatin1String("change") && args.size() == 5)
        return change(args[2], args[3], args[4].toInt());
    if (command == QLatin1String("report") && args.size() == 3)
        return report(args[2]);
    if (command == QLatin1String("large") && args.size() == 3) {
        largeAnswers(args[2]);
        return 0;
    }
    std::fprintf(stderr, "usage: sync-bench fill URL N | sync URL DB | change URL DB N | report DATA | large DATA\n");
    return 2;
}
