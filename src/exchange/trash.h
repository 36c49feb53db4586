#pragma once
#include "contactrecord.h"

#include <QDateTime>
#include <QList>
#include <optional>

struct sqlite3;
class ContactTable;

// Why a contact left the table.
enum class LeftBecause {
    Deleted = 1,       // by the user
    DeletedBySync = 2, // the server no longer had it
    Merged = 3,        // merged into another contact
    ImportUndone = 4,  // its import was taken back
};
QString leftBecauseInWords(LeftBecause why);

struct TrashItem {
    qint64 id = 0;
    qint64 rowWas = 0; // the contact's id when it left
    QDateTime leftAt;  // UTC
    LeftBecause why = LeftBecause::Deleted;
    ContactRecord contact; // its fields and kept lines, as it left
};

// Every contact that leaves the table goes here first, kept in the file
// itself ("NomiradTrash", made when the first contact leaves) with when
// and why it left, so it can be brought back whole. The caller holds the
// transaction that both keeps the contact and removes it.
class Trash {
public:
    explicit Trash(sqlite3 *db);

    static bool existsIn(sqlite3 *db);
    static constexpr int KeepDays = 30;

    // The contact of `rowId` into the trash; the row itself is left to the
    // caller to delete. Returns the item's id (0: no such row). `asItem`
    // gives a restored contact going back its old item's id.
    qint64 keep(const ContactTable &table, qint64 rowId, LeftBecause why, qint64 asItem = 0);
    // The same, then the row deleted.
    qint64 moveOut(ContactTable &table, qint64 rowId, LeftBecause why, qint64 asItem = 0);
    // Newest first; `withKept` false leaves the kept lines (photos) out.
    QList<TrashItem> items(bool withKept = false) const;
    std::optional<TrashItem> item(qint64 id) const;
    // Back into the table, always under a new id, with its kept lines; the
    // item leaves the trash. Returns the new row id (0: no such item).
    qint64 restore(ContactTable &table, qint64 id);
    void discard(qint64 id);
    // Items that left before `before`; how many went.
    int purge(const QDateTime &before);

private:
    void create();
    sqlite3 *m_db;
    bool m_exists;
};
