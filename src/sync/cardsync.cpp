#include "cardsync.h"
#include "cardmerge.h"
#include "davclient.h"
#include "davxml.h"
#include "synctable.h"
#include "data/sqlitefile.h"
#include "base/apperror.h"
#include "data/sqlitestatement.h"
#include "data/sqlitetransaction.h"
#include "exchange/contacttable.h"
#include "exchange/contactwriter.h"
#include "exchange/keptlines.h"
#include "exchange/trash.h"
#include "exchange/vcardline.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {

// Cards asked for in one addressbook-multiget.
constexpr int FetchBatch = 200;

sqlite3 *openDatabase(const QString &path, bool writable)
{
    // The window may be writing: wait for it as it waits for us.
    return openSqliteDatabase(path, {writable, 10000, true});
}

QString fieldsOf(const ContactRecord &contact)
{
    // This text is stored in the side table and compared later, so a change to its format would
    // make synced contacts look edited.
    return QString::fromUtf8(csvLineOf(QStringList(contact.values.begin(), contact.values.end())));
}

// What the last exchange left the contact as: its fields, and a digest of
// what it keeps beyond them (a note, a photo, a further phone changed in its
// card), in any order. A contact that keeps nothing more is its fields alone,
// as the side table held it before the digest was added.
constexpr QChar DigestMark = QChar(0x1f);
QString syncStateOf(const ContactRecord &contact)
{
    QString state = fieldsOf(contact);
    if (contact.kept.isEmpty())
        return state;
    QList<QByteArrayView> lines;
    forEachKeptLine(contact.kept, [&lines](QByteArrayView line) { lines << line; });
    std::sort(lines.begin(), lines.end());
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QByteArrayView line : std::as_const(lines)) {
        digest.addData(line);
        digest.addData("\n");
    }
    return state + DigestMark + QString::fromLatin1(digest.result().toHex());
}

// The lines a contact keeps beyond its fields, as a set: its UID and the
// lines the fields show (compared through the fields) left out.
QSet<QByteArray> keptBeyondFields(const QByteArray &kept)
{
    QSet<QByteArray> lines;
    forEachKeptLine(kept, [&lines](QByteArrayView line) {
        const std::optional<VCardLine> property = VCardLine::split(line);
        if (property && !isShownLine(*property) && !property->is("UID"))
            lines.insert(line.toByteArray());
    });
    return lines;
}

// The fields of a state, without the digest.
QStringView fieldsPart(const QString &state)
{
    const qsizetype mark = state.lastIndexOf(DigestMark);
    return mark >= 0 && state.size() - mark == 41 ? QStringView(state).first(mark) : QStringView(state);
}

// What can be read of a card that cannot be read whole: its FN, else its
// nickname, to name it in a message.
QString nameOfCard(const QByteArray &card)
{
    QString nickname;
    for (const VCardRawLine &raw : vCardLinesOf(card)) {
        const std::optional<VCardLine> line = VCardLine::split(raw.unfolded);
        if (!line || !line->value().isValidUtf8())
            continue;
        const QString value = vCardText(QString::fromUtf8(line->value())).trimmed();
        if (line->is("FN") && !value.isEmpty())
            return value;
        if (line->is("NICKNAME") && nickname.isEmpty())
            nickname = value;
    }
    return nickname;
}

// The sync log: the last runs, newest last, as numbers to be put in words
// when read.
constexpr int LogKept = 20;
const QString LogKey = QStringLiteral("log");

// What a contact changed here needs: sent anew, sent over the server's
// copy, or removed there.
struct LocalChanges {
    QList<qint64> added;
    QList<qint64> changed;
    QList<SyncTable::Entry> removed;
    int conflicts = 0;
    int count() const { return int(added.size() + changed.size() + removed.size()) + conflicts; }
};

LocalChanges localChanges(const ContactTable &table, const SyncTable &side)
{
    LocalChanges changes;
    QHash<qint64, SyncTable::Entry> entries = side.entries();
    table.forEachRow([&](qint64 rowId, const ContactRecord &contact) {
        const auto entry = entries.constFind(rowId);
        if (entry == entries.cend()) {
            changes.added << rowId;
            return;
        }
        if (entry->inConflict())
            ++changes.conflicts;
        else if (entry->etag.isNull())
            changes.added << rowId; // sent once, not known to have arrived
        else if (entry->fields != syncStateOf(contact))
            changes.changed << rowId;
        entries.erase(entry);
    });
    for (const SyncTable::Entry &gone : std::as_const(entries))
        changes.removed << gone;
    return changes;
}

} // namespace

struct CardSync::Impl {
    Impl(const QString &path, DavClient &davClient, const QUrl &addressBook)
        : db(openDatabase(path, true)), client(davClient), book(addressBook)
    {
        // The destructor does not run for an object whose constructor threw, so the database is
        // closed by hand here.
        try {
            table = std::make_unique<ContactTable>(db);
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
        side = std::make_unique<SyncTable>(db);
        for (int field = 0; field < ContactFieldCount; ++field)
            kept[field] = table->hasField(ContactField(field));
        // The closing slash makes the path comparable with the collection's own href in a listing,
        // and lets a new card's name be appended: "/dav/book" becomes "/dav/book/".
        bookPath = book.path(QUrl::FullyEncoded);
        if (!bookPath.endsWith(QLatin1Char('/')))
            bookPath += QLatin1Char('/');
    }
    ~Impl()
    {
        // sqlite3_close refuses to close while prepared statements are open, so the two objects
        // working on the database go first.
        side.reset();
        table.reset();
        sqlite3_close(db);
    }

    // A plain return inside work still commits; an exception skips the commit.
    void transaction(const std::function<void()> &work)
    {
        SqliteTransaction write(db);
        work();
        write.commit();
    }

    QString pathOf(const QString &href) const { return client.resolve(href).path(QUrl::FullyEncoded); }
    // A card of the address book's own: under its path once ".." is
    // undone. Anything else a server lists is never fetched nor written.
    bool isMember(const QString &path)
    {
        if (path.startsWith(bookPath) && path.size() > bookPath.size())
            return true;
        qWarning().noquote() << "sync: the server listed" << path << "outside the address book" << bookPath
                             << "- passed over";
        ++outcome.refusedHrefs;
        return false;
    }
    void passOver(const QString &path, const QByteArray &card)
    {
        ++outcome.unreadable;
        outcome.passedOver << PassedOverCard{path, nameOfCard(card)};
        deferred = true; // listed again next time, and tried again
    }
    int contactsHere() const { return int(table->rowCount()); }
    QUrl urlOf(const QString &path) const { return client.resolve(path); }
    bool isInEdit(qint64 rowId) const { return inEdit && *inEdit == rowId; }

    // The fields as the table keeps them after a write.
    QString writtenFields(qint64 rowId)
    {
        ContactRecord now;
        table->read(rowId, now);
        return syncStateOf(now);
    }

    void startUsing()
    {
        if (SyncTable::existsIn(db)) {
            side->checkSchema();
            if (side->state(QStringLiteral("addressbook")) == book.toString()) {
                transaction([&] { side->followDeletesIn(table->name()); });
                return;
            }
        }
        transaction([&] {
            side->create();
            side->followDeletesIn(table->name());
            // Another address book: what was known of the last one is no use.
            if (side->state(QStringLiteral("addressbook")) != book.toString()) {
                side->forgetAll();
                side->setState(QStringLiteral("addressbook"), book.toString());
            }
        });
    }

    void settle(const QHash<qint64, Resolution> &resolutions)
    {
        for (auto it = resolutions.cbegin(); it != resolutions.cend(); ++it) {
            transaction([&] {
                // The answer may be older than the side table, so one for a row that is no longer
                // in conflict is ignored.
                std::optional<SyncTable::Entry> entry = side->byRow(it.key());
                if (!entry || !entry->inConflict())
                    return;
                if (it.value() == Resolution::Theirs) {
                    ContactRecord contact;
                    if (table->read(entry->rowId, contact)) {
                        table->update(entry->rowId, recordOfCard(entry->theirCard));
                        entry->fields = writtenFields(entry->rowId);
                        ++outcome.received;
                    }
                } // ours: sent over the server's version by the push
                // Either way the server's version becomes the base of the next send. With Ours,
                // fields keeps its old value, so the contact still counts as changed and the push
                // sends it with the newer ETag as its condition.
                entry->etag = entry->theirEtag;
                entry->card = entry->theirCard;
                entry->theirEtag = QString();
                entry->theirCard.clear();
                side->put(*entry);
            });
        }
    }

    // --- from the server ---------------------------------------------------

    void pull()
    {
        QString token = side->state(QStringLiteral("token"));
        QList<QPair<QString, QString>> changed; // path, etag
        QList<QString> removed;
        QString newToken;
        for (;;) {
            // The listing is read as it comes: what it names is kept, not
            // the answer.
            const DavReply reply = client.send("REPORT", book, DavBody::xml(syncCollectionBody(token)),
                                               {{"Depth", "0"}}, [&](QIODevice &body) {
                                                   newToken = readMultistatus(body, [&](DavResponse &&response) {
                                                       const QString path = pathOf(response.href);
                                                       if (path == bookPath || !isMember(path))
                                                           return;
                                                       if (response.status == 404)
                                                           removed << path;
                                                       else if (response.status >= 200 && response.status < 300)
                                                           changed << qMakePair(path, response.etag);
                                                   });
                                               });
            if (reply.status == 207)
                break;
            if (!token.isEmpty() && (reply.status == 403 || reply.status == 409 || reply.status == 400)) {
                token.clear(); // the server forgot the token: everything anew
                continue;
            }
            if (reply.status == 400 || reply.status == 403 || reply.status == 405 || reply.status == 415
                || reply.status == 501) {
                listEverything(changed);
                break;
            }
            DavClient::failStatus(reply, book);
        }
        if (token.isEmpty()) {
            // A full listing: what is known here and missing there is gone.
            QSet<QString> listed;
            for (const auto &[path, etag] : changed)
                listed.insert(path);
            for (const SyncTable::Entry &entry : side->entries())
                if (!listed.contains(entry.href) && !entry.etag.isNull())
                    removed << entry.href;
        }
        fetchAndApply(changed);
        guardRemovalsHere(removed, token.isEmpty() && changed.isEmpty());
        // A change put off is asked for again next time.
        const bool newTokenKept = !newToken.isEmpty() && !deferred && newToken != token;
        if (removed.isEmpty() && !newTokenKept)
            return;
        transaction([&] {
            for (const QString &path : removed)
                applyRemoval(path);
            if (newTokenKept)
                side->setState(QStringLiteral("token"), newToken);
        });
    }

    // Many contacts about to go here at once (the server lists far fewer,
    // or none): held back until the user says; «Оставить» keeps them and
    // sends them up again.
    void guardRemovalsHere(QList<QString> &removed, bool listedEmpty)
    {
        int wouldGo = 0;
        QList<SyncTable::Entry> going;
        for (const QString &path : std::as_const(removed)) {
            const std::optional<SyncTable::Entry> entry = side->byHref(path);
            ContactRecord here;
            if (entry && table->read(entry->rowId, here) && !entry->inConflict()
                && syncStateOf(here) == entry->fields) {
                ++wouldGo;
                going << *entry;
            }
        }
        if (wouldGo == 0 || (!listedEmpty && !CardSync::isMassRemoval(wouldGo, contactsHere())))
            return;
        if (removalHere == MassRemoval::Apply)
            return;
        if (removalHere == MassRemoval::Ask) {
            outcome.heldHere = wouldGo;
            removed.clear();
            deferred = true;
            return;
        }
        // Kept: each goes back to the server as it is here, under its name there.
        transaction([&] {
            for (SyncTable::Entry entry : std::as_const(going)) {
                entry.etag = QString();
                side->put(entry);
            }
        });
        removed.clear();
    }

    void listEverything(QList<QPair<QString, QString>> &changed)
    {
        client.sendFollowing("PROPFIND", book, DavBody::xml(propfindBody({"D:getetag", "D:resourcetype"})),
                             {{"Depth", "1"}}, [&](QIODevice &body) {
                                 readMultistatus(body, [&](DavResponse &&response) {
                                     const QString path = pathOf(response.href);
                                     if (path != bookPath && response.status >= 200 && response.status < 300
                                         && !response.isAddressBook && isMember(path))
                                         changed << qMakePair(path, response.etag);
                                 });
                             });
    }

    void fetchAndApply(const QList<QPair<QString, QString>> &changed)
    {
        QStringList wanted;
        for (const auto &[path, etag] : changed) {
            const std::optional<SyncTable::Entry> entry = side->byHref(path);
            // Our own sends come back with the ETag we were given.
            if (entry && !etag.isEmpty() && (entry->etag == etag || entry->theirEtag == etag))
                continue;
            wanted << path;
        }
        for (qsizetype start = 0; start < wanted.size(); start += FetchBatch) {
            const QStringList batch = wanted.mid(start, FetchBatch);
            QList<DavResponse> cards;
            const DavReply reply =
                client.send("REPORT", book, DavBody::xml(multigetBody(batch)), {{"Depth", "1"}}, [&](QIODevice &body) {
                    readMultistatus(body, [&](DavResponse &&response) { cards << std::move(response); });
                });
            if (reply.status != 207)
                DavClient::failStatus(reply, book);
            transaction([&] {
                for (const DavResponse &response : cards) {
                    const QString path = pathOf(response.href);
                    if (!isMember(path))
                        continue;
                    if (response.status == 404)
                        applyRemoval(path);
                    else if (response.damaged)
                        passOver(path, response.card);
                    else if (response.status >= 200 && response.status < 300 && !response.card.isEmpty())
                        applyCard(path, response.etag, response.card);
                }
            });
        }
    }

    void applyCard(const QString &path, const QString &etag, const QByteArray &card)
    {
        ContactRecord theirs;
        try {
            theirs = recordOfCard(card);
        } catch (const AppError &) {
            passOver(path, card);
            return;
        }
        std::optional<SyncTable::Entry> entry = side->byHref(path);
        const QString tag = etag.isEmpty() ? QStringLiteral("?") : etag;
        if (!entry) {
            const qint64 rowId = linkOrInsert(theirs);
            side->put({rowId, path, tag, card, writtenFields(rowId), {}, {}});
            return;
        }
        if (entry->etag.isNull() && fieldsOf(shown(theirs)) == fieldsPart(entry->fields)) {
            // Sent by a sync that was cut off: now known to have arrived.
            entry->etag = tag;
            entry->card = card;
            side->put(*entry);
            return;
        }
        if (isInEdit(entry->rowId)) {
            deferred = true; // comes on the next sync, once the contact is saved
            return;
        }
        ContactRecord here;
        if (!table->read(entry->rowId, here)) {
            // Removed here, changed there: nothing another program wrote is lost.
            entry->rowId = table->insert(theirs);
            ++outcome.received;
        } else if (!entry->inConflict() && syncStateOf(here) != entry->fields && sameContent(entry->card, theirs)) {
            // A new ETag on the same card (the server rewrote it): no
            // change there, so none to weigh against the one made here,
            // which goes up over the new ETag.
            entry->etag = tag;
            entry->card = card;
            side->put(*entry);
            return;
        } else if (entry->inConflict() || syncStateOf(here) != entry->fields) {
            if (fieldsOf(shown(theirs)) != fieldsOf(here)) {
                entry->theirEtag = tag;
                entry->theirCard = card;
                side->put(*entry);
                return;
            }
            entry->theirEtag = QString(); // both sides made the same change
            entry->theirCard.clear();
        } else {
            table->update(entry->rowId, theirs);
            ++outcome.received;
        }
        entry->etag = tag;
        entry->card = card;
        entry->fields = writtenFields(entry->rowId);
        side->put(*entry);
    }

    // Whether a card read anew says what the card last had did: the same
    // fields and the same lines beyond them, in any order.
    bool sameContent(const QByteArray &lastCard, const ContactRecord &theirs) const
    {
        try {
            const ContactRecord last = recordOfCard(lastCard);
            return fieldsOf(shown(last)) == fieldsOf(shown(theirs))
                   && keptBeyondFields(last.kept) == keptBeyondFields(theirs.kept);
        } catch (const AppError &) {
            return false;
        }
    }

    // The contact as the table can keep it.
    ContactRecord shown(ContactRecord contact) const
    {
        // Clearing these fields keeps a value the table has no column for from counting as a
        // difference.
        for (int field = 0; field < ContactFieldCount; ++field)
            if (!kept[field])
                contact.values[field].clear();
        return contact;
    }

    // A contact new to this side: a contact here with the same fields that
    // the server does not know yet is taken for it (two copies of the same
    // list meeting for the first time), else it is added.
    qint64 linkOrInsert(const ContactRecord &theirs)
    {
        if (!unlinked) {
            // The index of rows without an entry is built on the first new card and serves for the
            // rest of the pull.
            unlinked.emplace();
            const QHash<qint64, SyncTable::Entry> entries = side->entries();
            table->forEachRow([&](qint64 rowId, const ContactRecord &contact) {
                if (!entries.contains(rowId))
                    unlinked->insert(fieldsOf(contact), rowId);
            });
        }
        if (const auto found = unlinked->find(fieldsOf(shown(theirs))); found != unlinked->end()) {
            const qint64 rowId = found.value();
            // A row is taken once: with two equal contacts here and three equal cards there, two
            // cards are linked and the third is inserted.
            unlinked->erase(found);
            return rowId;
        }
        ++outcome.received;
        return table->insert(theirs);
    }

    void applyRemoval(const QString &path)
    {
        const std::optional<SyncTable::Entry> entry = side->byHref(path);
        if (!entry)
            return;
        side->remove(entry->rowId);
        ContactRecord here;
        if (!table->read(entry->rowId, here))
            return;
        // A contact changed here since stays, and goes back as a new one;
        // one that goes is kept in the trash.
        if (!entry->inConflict() && syncStateOf(here) == entry->fields) {
            Trash(db).moveOut(*table, entry->rowId, LeftBecause::DeletedBySync);
            ++outcome.removedHere;
        }
    }

    // --- to the server -----------------------------------------------------

    // False when the server had changed something meanwhile (a pull is due).
    bool push()
    {
        bool current = true;
        const LocalChanges changes = localChanges(*table, *side);
        waitingBefore = changes.count();
        for (qint64 rowId : changes.added)
            current &= sendNew(rowId);
        for (qint64 rowId : changes.changed)
            current &= sendChange(rowId);
        if (!guardRemovalsThere(changes.removed))
            return current;
        for (const SyncTable::Entry &gone : changes.removed)
            current &= sendRemoval(gone);
        return current;
    }

    // Many contacts deleted here at once are not deleted on the server
    // until the user says; «Оставить» brings them back here from it.
    // False when the deletions are not to be sent.
    bool guardRemovalsThere(const QList<SyncTable::Entry> &removed)
    {
        const int sent = int(std::count_if(removed.cbegin(), removed.cend(),
                                           [](const SyncTable::Entry &entry) { return !entry.etag.isNull(); }));
        if (sent == 0 || !CardSync::isMassRemoval(sent, int(side->entries().size())))
            return true;
        if (removalThere == MassRemoval::Apply)
            return true;
        if (removalThere == MassRemoval::Ask) {
            outcome.heldThere = sent;
            return false;
        }
        QList<QPair<QString, QString>> back;
        transaction([&] {
            for (const SyncTable::Entry &gone : removed) {
                side->remove(gone.rowId);
                back << qMakePair(gone.href, QString());
            }
        });
        fetchAndApply(back);
        return false;
    }

    bool sendNew(qint64 rowId)
    {
        ContactRecord contact;
        if (!table->read(rowId, contact))
            return true;
        std::optional<SyncTable::Entry> entry = side->byRow(rowId);
        if (!entry) {
            // Recorded before it is sent: a sync cut off after the PUT finds
            // the card under the same name and sends no second one.
            const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            entry = SyncTable::Entry{
                rowId, bookPath + uid + QStringLiteral(".vcf"), {}, newCard(contact, uid), syncStateOf(contact), {},
                {}};
            transaction([&] { side->put(*entry); });
        } else {
            entry->card = newCard(contact, uidOfCard(entry->card));
            entry->fields = syncStateOf(contact);
        }
        DavReply reply = client.send("PUT", urlOf(entry->href), DavBody::vCard(entry->card), {{"If-None-Match", "*"}});
        if (reply.status == 412) {
            // Sent by a sync that was cut off: ours, sent again over it.
            const DavReply there = client.send("GET", urlOf(entry->href));
            if (there.status != 200)
                DavClient::failStatus(there, urlOf(entry->href));
            reply = client.send("PUT", urlOf(entry->href), DavBody::vCard(entry->card),
                                {{"If-Match", there.etag.toUtf8()}});
            if (reply.status == 412)
                return false;
        }
        if (reply.status < 200 || reply.status > 299)
            DavClient::failStatus(reply, urlOf(entry->href));
        entry->etag = reply.etag.isEmpty() ? QStringLiteral("?") : reply.etag;
        transaction([&] { side->put(*entry); });
        ++outcome.sent;
        return true;
    }

    bool sendChange(qint64 rowId)
    {
        ContactRecord contact;
        std::optional<SyncTable::Entry> entry = side->byRow(rowId);
        if (!entry || !table->read(rowId, contact))
            return true;
        QByteArray card;
        try {
            // What the contact keeps beyond its fields was changed here (in
            // its card): the card goes whole, as the contact now is; it holds
            // every line the server's card brought. Else only the fields
            // that differ are written into the server's card.
            card = keptBeyondFields(recordOfCard(entry->card).kept) != keptBeyondFields(contact.kept)
                       ? newCard(contact, uidOfCard(entry->card))
                       : mergedCard(entry->card, contact, kept);
        } catch (const AppError &) {
            card = newCard(contact, uidOfCard(entry->card)); // the card we had is unreadable
        }
        const DavReply reply =
            client.send("PUT", urlOf(entry->href), DavBody::vCard(card), {{"If-Match", entry->etag.toUtf8()}});
        if (reply.status == 412)
            return false; // changed there too: the pull shows it
        if (reply.status == 404) {
            // Removed there meanwhile: it goes back as a new contact.
            transaction([&] { side->remove(rowId); });
            return false;
        }
        if (reply.status < 200 || reply.status > 299)
            DavClient::failStatus(reply, urlOf(entry->href));
        entry->etag = reply.etag.isEmpty() ? QStringLiteral("?") : reply.etag;
        entry->card = card;
        entry->fields = syncStateOf(contact);
        transaction([&] { side->put(*entry); });
        ++outcome.sent;
        return true;
    }

    bool sendRemoval(const SyncTable::Entry &gone)
    {
        const DavClient::Headers condition = {{"If-Match", gone.etag.isNull() ? "*" : gone.etag.toUtf8()}};
        const DavReply reply = client.send("DELETE", urlOf(gone.href), {}, condition);
        if (reply.status == 412)
            return false; // changed there: the pull brings it back
        // A 404 means the card is already gone, which is what was wanted, so the entry is dropped
        // as after a success.
        if ((reply.status < 200 || reply.status > 299) && reply.status != 404)
            DavClient::failStatus(reply, urlOf(gone.href));
        transaction([&] { side->remove(gone.rowId); });
        ++outcome.removedThere;
        return true;
    }

    QList<SyncConflict> conflicts()
    {
        QList<SyncConflict> found;
        for (qint64 rowId : side->conflictRows()) {
            ContactRecord contact;
            // A contact deleted here while in conflict has no values of ours to show, so it is
            // left out.
            if (!table->read(rowId, contact))
                continue;
            SyncConflict conflict{rowId, contact[ContactField::Nickname], shown(contact), {}};
            if (const std::optional<SyncTable::Entry> entry = side->byRow(rowId)) {
                try {
                    conflict.theirs = shown(recordOfCard(entry->theirCard));
                } catch (const AppError &) {
                    conflict.theirs = {}; // kept as it was read; the question shows no values of it
                }
            }
            found << conflict;
        }
        return found;
    }

    // What still waits after the push: counted again only when something
    // moved since the push counted it.
    int waiting()
    {
        // Any of these counters being above 0 means that entries or rows have moved, so the count
        // taken before the push no longer holds.
        const bool moved = outcome.sent || outcome.removedThere || outcome.received || outcome.removedHere;
        return moved ? localChanges(*table, *side).count() : waitingBefore;
    }

    void writeLog()
    {
        const SyncOutcome &o = outcome;
        QStringList log = side->state(LogKey).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        log << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                   .arg(o.received)
                   .arg(o.removedHere)
                   .arg(o.sent)
                   .arg(o.removedThere)
                   .arg(o.passedOver.size())
                   .arg(o.heldHere)
                   .arg(o.heldThere);
        while (log.size() > LogKept)
            log.removeFirst();
        transaction([&] { side->setState(LogKey, log.join(QLatin1Char('\n'))); });
    }

    sqlite3 *db;
    std::unique_ptr<ContactTable> table;
    std::unique_ptr<SyncTable> side;
    DavClient &client;
    QUrl book;
    QString bookPath;
    FieldsKept kept{};
    const std::atomic<qint64> *inEdit = nullptr;
    std::optional<QMultiHash<QString, qint64>> unlinked;
    SyncOutcome outcome;
    bool deferred = false;
    int waitingBefore = 0;
    MassRemoval removalHere = MassRemoval::Ask;
    MassRemoval removalThere = MassRemoval::Ask;
};

CardSync::CardSync(const QString &databasePath, DavClient &client, const QUrl &addressBook)
    : d(new Impl(databasePath, client, addressBook))
{
}

CardSync::~CardSync()
{
    delete d;
}

bool CardSync::isMassRemoval(int removals, int contacts)
{
    return removals > 10 || (removals >= 2 && removals * 10 > contacts);
}

SyncOutcome CardSync::run()
{
    d->inEdit = m_inEdit;
    d->removalHere = m_removalHere;
    d->removalThere = m_removalThere;
    d->outcome = {};
    d->deferred = false;
    d->startUsing();
    d->settle(m_resolutions);
    // A send refused because the server changed meanwhile is tried again
    // after a second pull.
    for (int round = 0; round < 3; ++round) {
        d->pull();
        d->unlinked.reset();
        if (d->push())
            break;
    }
    d->outcome.conflicts = d->conflicts();
    d->outcome.waiting = d->waiting();
    d->writeLog();
    return d->outcome;
}

QStringList syncLogOf(const QString &databasePath)
{
    SqliteFile file(databasePath, {false, 2000});
    if (!SyncTable::existsIn(file.handle()))
        return {};
    const SyncTable side(file.handle());
    QStringList lines;
    for (const QString &entry : side.state(LogKey).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList n = entry.split(QLatin1Char('|'));
        if (n.size() < 8)
            continue;
        const QDateTime at = QDateTime::fromString(n[0], Qt::ISODate);
        QString line = QCoreApplication::translate("Sync", "%1: получено %2, удалено здесь %3, отправлено %4, удалено "
                                                           "на сервере %5")
                           .arg(QLocale().toString(at.toLocalTime(), QLocale::ShortFormat), n[1], n[2], n[3], n[4]);
        if (n[5] != QLatin1String("0"))
            line += QCoreApplication::translate("Sync", ", пропущено карточек %1").arg(n[5]);
        if (n[6] != QLatin1String("0"))
            line += QCoreApplication::translate("Sync", ", спрошено об удалении здесь %1").arg(n[6]);
        if (n[7] != QLatin1String("0"))
            line += QCoreApplication::translate("Sync", ", спрошено об удалении на сервере %1").arg(n[7]);
        lines << line;
    }
    return lines;
}

int CardSync::waitingChanges(const QString &databasePath)
{
    sqlite3 *db = openDatabase(databasePath, false);
    // Declared before the two tables, so it is destroyed after them and closes the database last.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closing(db, sqlite3_close);
    // Without a side table nothing was ever synced from this file, so no contact counts as
    // waiting.
    if (!SyncTable::existsIn(db))
        return 0;
    const ContactTable table(db);
    const SyncTable side(db);
    return localChanges(table, side).count();
}
