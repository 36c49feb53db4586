#include "davclient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>
#include <functional>

namespace {

// Gives upper-case hex pairs joined by colons, as in "AB:0F:...". send() compares it as plain
// text, so a stored fingerprint must have exactly this form.
QString fingerprintOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

QString serverName(const QUrl &url)
{
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

// User name and password are cut from the URL, so they cannot reach a message through the failure.
[[noreturn]] void fail(SyncFailureKind kind, const QUrl &url, int status = 0, const QString &detail = {})
{
    throw SyncError(SyncFailure{kind, serverName(url), url.adjusted(QUrl::RemoveUserInfo), status, detail});
}

} // namespace

// The cancel flag is not owned and must outlive the client. The network manager belongs to the
// thread that constructs the client, so requests must be made there too.
DavClient::DavClient(const DavAccount &account, const std::atomic_bool *cancelled)
    : m_account(account), m_cancelled(cancelled), m_network(std::make_unique<QNetworkAccessManager>())
{
    // Qt must not follow redirects itself: the Authorization header could then go to another
    // server before sendFollowing() has compared the two.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the whole type to delete it.
DavClient::~DavClient() = default;

namespace {
// The scheme counts as well, so a redirect from https to http is refused and the password is not
// sent in the clear.
bool sameServer(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}
} // namespace

QUrl DavClient::resolve(const QString &href) const
{
    // Only a path is taken from what the server writes: the password goes
    // to no other server than the one the user named.
    const QUrl resolved = m_account.server.resolved(QUrl(href));
    if (sameServer(resolved, m_account.server))
        return resolved;
    QUrl onServer = m_account.server;
    // The path is handed over still encoded, so a %2F inside a name does not turn into a
    // separator.
    onServer.setPath(resolved.path(QUrl::FullyEncoded), QUrl::StrictMode);
    onServer.setQuery(QString());
    return onServer;
}

namespace {

// The body of an answer as it arrives, for a reader that parses as it
// goes: a read waits, in an event loop of its own, until bytes come or the
// answer ends or is stopped.
class ArrivingBody : public QIODevice {
public:
    ArrivingBody(QNetworkReply &reply, const std::function<bool()> &stopped, const std::function<void(qint64)> &measure)
        : m_reply(reply), m_stopped(stopped), m_measure(measure)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // What the network brought meanwhile is counted, and the watch's
        // time kept, while the reader is busy with what came before.
        QCoreApplication::processEvents();
        m_measure(m_read + m_reply.bytesAvailable());
        while (m_reply.bytesAvailable() == 0 && !m_reply.isFinished() && !m_stopped()) {
            QEventLoop wait;
            QObject::connect(&m_reply, &QIODevice::readyRead, &wait, &QEventLoop::quit);
            QObject::connect(&m_reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
            wait.exec();
            m_measure(m_read + m_reply.bytesAvailable());
        }
        if (m_stopped())
            return -1;
        const qint64 read = m_reply.read(data, maxSize);
        if (read <= 0)
            return -1;
        m_read += read;
        return read;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QNetworkReply &m_reply;
    std::function<bool()> m_stopped;
    std::function<void(qint64)> m_measure;
    qint64 m_read = 0;
};

} // namespace

DavReply DavClient::send(const QByteArray &method, const QUrl &url, const DavBody &body, const Headers &headers,
                         const MultistatusReader &readMultistatus)
{
    if (m_cancelled && *m_cancelled)
        fail(SyncFailureKind::Cancelled, url);
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    request.setRawHeader("Authorization",
                         "Basic " + (m_account.user + QLatin1Char(':') + m_account.password).toUtf8().toBase64());
    request.setRawHeader("User-Agent", "Nomirad");
    if (!body.bytes.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    ++m_requests;
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body.bytes);
    // Ended with the request, however it ends; what it would still say
    // goes to no one, the handlers below being gone by then.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) {
        r->disconnect();
        r->abort();
        r->deleteLater();
    });
    QString untrusted;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) {
        const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
        if (chain.isEmpty())
            return;
        const QString fingerprint = fingerprintOf(chain.first());
        if (!m_account.trustedFingerprint.isEmpty() && fingerprint == m_account.trustedFingerprint)
            reply->ignoreSslErrors(errors);
        else
            untrusted = fingerprint;
    });
    // An answer bigger than the limit is stopped as soon as it says so or
    // grows past it: counted here as it is read, the network's own count
    // being told only now and then.
    bool tooLarge = false;
    const auto measure = [&](qint64 size) {
        if (size > m_maxAnswerBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [&] { measure(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 received, qint64) { measure(received); });
    QTimer watch;
    QElapsedTimer sent;
    sent.start();
    bool late = false;
    QObject::connect(&watch, &QTimer::timeout, reply, [&] {
        late = sent.hasExpired(m_deadlineMs);
        if ((m_cancelled && *m_cancelled) || late)
            reply->abort();
    });
    watch.start(100);
    const auto stopped = [&] { return tooLarge || late || (m_cancelled && *m_cancelled); };
    const auto failStopped = [&] {
        if (tooLarge)
            fail(SyncFailureKind::AnswerTooLarge, url, 0, QString::number(m_maxAnswerBytes >> 20));
        if (late)
            fail(SyncFailureKind::TimedOut, url, 0, QString::number(m_deadlineMs / 1000));
        if (m_cancelled && *m_cancelled)
            fail(SyncFailureKind::Cancelled, url);
    };
    const auto status = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    const auto streamed = [&] { return status() == 207 && readMultistatus; };
    DavReply answer;
    {
        // Until the answer's head is in; a Multi-Status then goes to its
        // reader as it arrives, any other body is kept here.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
            if (streamed())
                loop.quit();
        });
        QObject::connect(reply, &QIODevice::readyRead, &loop, [&] {
            if (!streamed()) {
                answer.body += reply->readAll();
                measure(answer.body.size());
            }
        });
        if (!reply->isFinished() && !streamed())
            loop.exec();
    }
    failStopped();
    answer.status = status();
    answer.etag = QString::fromLatin1(reply->rawHeader("ETag"));
    if (reply->hasRawHeader("Location"))
        answer.location = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
    // No answer: the connection was lost, refused or timed out.
    const auto failBroken = [&] {
        if (!untrusted.isEmpty())
            fail(SyncFailureKind::UntrustedCertificate, url, 0, untrusted);
        if (reply->error() == QNetworkReply::OperationCanceledError)
            fail(SyncFailureKind::TimedOut, url, 0, QString::number(TimeoutMs / 1000));
        SyncFailure failure{SyncFailureKind::Unreachable, serverName(url), url.adjusted(QUrl::RemoveUserInfo), 0,
                            reply->errorString()};
        failure.networkError = int(reply->error());
        throw SyncError(failure);
    };
    if (streamed()) {
        // Cut short, it cannot be read: said as the limit that cut it, or
        // as unreadable.
        ArrivingBody arriving(*reply, stopped, measure);
        try {
            readMultistatus(arriving);
        } catch (const SyncError &) {
            failStopped();
            throw;
        }
        failStopped();
        return answer;
    }
    answer.body += reply->readAll();
    if (!answer.status)
        failBroken();
    return answer;
}

DavReply DavClient::sendFollowing(const QByteArray &method, QUrl url, const DavBody &body, const Headers &headers,
                                  const MultistatusReader &readMultistatus)
{
    // Up to five redirects are followed; a sixth is a loop.
    for (int hop = 0; hop <= 5; ++hop) {
        DavReply reply = send(method, url, body, headers, readMultistatus);
        if ((reply.status >= 301 && reply.status <= 308) && reply.location.isValid()) {
            // Followed on the same server only, the password with it.
            if (!sameServer(reply.location, url))
                fail(SyncFailureKind::RedirectedElsewhere, url, reply.status,
                     reply.location.toDisplayString(QUrl::RemoveUserInfo));
            url = reply.location;
            continue;
        }
        if (reply.status < 200 || reply.status > 299)
            failStatus(reply, url);
        return reply;
    }
    fail(SyncFailureKind::RedirectLoop, url);
}

void DavClient::failStatus(const DavReply &reply, const QUrl &url)
{
    // fail() does not return, so no case runs into the next. For example, 412 becomes
    // UnexpectedStatus and 503 ServerFault.
    switch (reply.status) {
    case 401:
        fail(SyncFailureKind::RefusedPassword, url, reply.status);
    case 403:
        fail(SyncFailureKind::Forbidden, url, reply.status);
    case 404:
    case 410:
        fail(SyncFailureKind::NotFound, url, reply.status);
    default:
        fail(reply.status >= 500 ? SyncFailureKind::ServerFault : SyncFailureKind::UnexpectedStatus, url, reply.status);
    }
}
