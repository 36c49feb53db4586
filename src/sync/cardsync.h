#pragma once
#include "exchange/contactrecord.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>

class DavClient;

// How the user settled a contact changed both here and on the server.
enum class Resolution { Ours, Theirs };

struct SyncConflict {
    qint64 rowId = 0;
    QString nickname;
    // The contact as it is here and as the server has it, in the fields
    // this table keeps: what the user chooses between.
    ContactRecord here;
    ContactRecord theirs;
};

// A card on the server this sync could not read: passed over, asked for
// again next time.
struct PassedOverCard {
    QString href;
    QString name; // what could be read of it (its FN or nickname), or empty
};

// What the user said of a mass deletion this sync held back.
enum class MassRemoval { Ask, Apply, Keep };

struct SyncOutcome {
    int received = 0;    // contacts added or changed here from the server
    int removedHere = 0; // contacts the server no longer has, removed here
    int sent = 0;        // contacts added or changed on the server
    int removedThere = 0;
    int unreadable = 0;               // cards on the server the program cannot read
    QList<PassedOverCard> passedOver; // among them, those it passed over this time
    int refusedHrefs = 0;             // listed outside the address book: never fetched nor written
    // Deletions held back for the user's word: so many contacts would go
    // here (the server no longer lists them), or there (deleted here).
    int heldHere = 0;
    int heldThere = 0;
    QList<SyncConflict> conflicts; // waiting for the user
    int waiting = 0;               // changes made here the server has not got
    bool changedHere() const { return received || removedHere; }
};

// One two-way sync of the contact table of a database file with one
// address book: what changed on the server comes in (sync-collection where
// the server offers it, else by comparing ETags), then what changed here
// goes out (PUT with If-Match or If-None-Match, DELETE with If-Match).
// Every step is committed with the side table's record of it, so a sync
// cut off anywhere loses and duplicates nothing the next time. Runs on a
// thread of its own with its own connection; throws SyncError when the
// server fails and AppError when the file does.
class CardSync {
public:
    CardSync(const QString &databasePath, DavClient &client, const QUrl &addressBook);
    ~CardSync();
    CardSync(const CardSync &) = delete;
    CardSync &operator=(const CardSync &) = delete;

    // The contact being edited in the window (0: none): the server's
    // changes to it wait until it is saved.
    void setContactInEdit(const std::atomic<qint64> *rowId) { m_inEdit = rowId; }
    void settle(const QHash<qint64, Resolution> &resolutions) { m_resolutions = resolutions; }
    // What to do with a mass deletion either way; Ask holds it back and
    // says so in the outcome.
    void decideRemovals(MassRemoval here, MassRemoval there)
    {
        m_removalHere = here;
        m_removalThere = there;
    }
    // Whether so many deletions out of so many contacts are a mass deletion
    // to ask about: more than ten, or more than a tenth (two at least).
    static bool isMassRemoval(int removals, int contacts);
    SyncOutcome run();

    // Changes made here that the server has not got yet; 0 before the
    // first sync. Throws AppError when the file cannot be read.
    static int waitingChanges(const QString &databasePath);

private:
    struct Impl;
    Impl *d;
    const std::atomic<qint64> *m_inEdit = nullptr;
    QHash<qint64, Resolution> m_resolutions;
    MassRemoval m_removalHere = MassRemoval::Ask;
    MassRemoval m_removalThere = MassRemoval::Ask;
};

// The last syncs of a file, newest last, one line each in the user's words.
QStringList syncLogOf(const QString &databasePath);
