#pragma once
#include "syncerror.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class QIODevice;
class QNetworkAccessManager;

// Who the program is on the server. The password is only ever held in
// memory; it is read from and kept in the desktop's secret store.
struct DavAccount {
    QUrl server;
    QString user;
    QString password;
    // A certificate the system does not trust, accepted by the user for
    // this server: its SHA-256 fingerprint, in hex.
    QString trustedFingerprint;
};

struct DavReply {
    int status = 0;
    QByteArray body;
    QString etag;
    QUrl location; // of a redirect
};

// What a request sends, and what it is: said by the caller, who knows.
struct DavBody {
    QByteArray bytes;
    QByteArray contentType;
    static DavBody xml(QByteArray bytes) { return {std::move(bytes), "application/xml; charset=utf-8"}; }
    static DavBody vCard(QByteArray bytes) { return {std::move(bytes), "text/vcard; charset=utf-8"}; }
};

// HTTP to one CardDAV server, one request at a time, waited for on the
// calling thread (the sync runs on a thread of its own). A request that
// cannot be made, times out or is cancelled throws SyncError.
class DavClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // Reads a Multi-Status (207) answer's body as it arrives; the reply's
    // body is then left empty.
    using MultistatusReader = std::function<void(QIODevice &body)>;
    static constexpr int TimeoutMs = 30000; // without a byte
    // An answer may take this long in all, and be this big: a server that
    // trickles or never ends its answer holds no sync for ever, nor fills
    // the memory. (A listing of some 300,000 cards fits.)
    static constexpr int DeadlineMs = 120000;
    static constexpr qint64 MaxAnswerBytes = qint64(64) << 20;

    explicit DavClient(const DavAccount &account, const std::atomic_bool *cancelled = nullptr);
    ~DavClient();
    DavClient(const DavClient &) = delete;
    DavClient &operator=(const DavClient &) = delete;

    // The answer, whatever its status; redirects are not followed. A
    // Multi-Status goes to `readMultistatus` when one is given.
    DavReply send(const QByteArray &method, const QUrl &url, const DavBody &body = {}, const Headers &headers = {},
                  const MultistatusReader &readMultistatus = {});
    // As send(), following up to five redirects, and throwing SyncError
    // unless the final status is a success.
    DavReply sendFollowing(const QByteArray &method, QUrl url, const DavBody &body = {}, const Headers &headers = {},
                           const MultistatusReader &readMultistatus = {});
    // A path or address the server wrote, made absolute against the server.
    QUrl resolve(const QString &href) const;
    const DavAccount &account() const { return m_account; }
    int requestCount() const { return m_requests; }
    // Other limits than the ones above, for the tests.
    void setLimits(int deadlineMs, qint64 maxAnswerBytes)
    {
        m_deadlineMs = deadlineMs;
        m_maxAnswerBytes = maxAnswerBytes;
    }

    // Throws the SyncError of a status that is no success.
    [[noreturn]] static void failStatus(const DavReply &reply, const QUrl &url);

private:
    DavAccount m_account;
    const std::atomic_bool *m_cancelled;
    std::unique_ptr<QNetworkAccessManager> m_network;
    int m_requests = 0;
    int m_deadlineMs = DeadlineMs;
    qint64 m_maxAnswerBytes = MaxAnswerBytes;
};
