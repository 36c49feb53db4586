#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;
class SqliteStatement;

// Which contact is which card on the server, kept beside the contact table
// (never in its columns): the card's path, its ETag, the card as last
// fetched or sent (what another program wrote that the table does not
// show is kept from it), and the contact's fields as they were then, so a
// change made here is told from one made on the server. Created only once
// the user syncs.
class SyncTable {
public:
    struct Entry {
        qint64 rowId = 0;
        QString href;
        QString etag; // null until the server has taken the card
        QByteArray card;
        QString fields;
        // A server version that conflicts with a change made here.
        QString theirEtag;
        QByteArray theirCard;
        bool inConflict() const { return !theirEtag.isNull(); }
    };

    explicit SyncTable(sqlite3 *db);
    ~SyncTable();
    SyncTable(const SyncTable &) = delete;
    SyncTable &operator=(const SyncTable &) = delete;

    static bool existsIn(sqlite3 *db);
    // Creates the tables where there are none; throws AppError when a later
    // version of the program wrote them.
    void create();
    void checkSchema() const;
    // A contact deleted from that table (here or by any program) leaves its
    // entry under a number no row has, so a row that takes its id later
    // is a new contact, and the old card a deletion.
    void followDeletesIn(const QString &contactTable);

    QString state(const QString &name) const;
    void setState(const QString &name, const QString &value);
    void forgetAll();

    std::optional<Entry> byHref(const QString &href) const;
    std::optional<Entry> byRow(qint64 rowId) const;
    // Every entry, without its cards.
    QHash<qint64, Entry> entries() const;
    // The contacts whose server version waits for the user.
    QList<qint64> conflictRows() const;
    void put(const Entry &entry);
    void remove(qint64 rowId);

private:
    std::optional<Entry> one(const char *where, const std::function<void(SqliteStatement &)> &bind) const;
    sqlite3 *m_db;
};
