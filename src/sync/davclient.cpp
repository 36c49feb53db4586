/*
 * Makes each HTTP request look synchronous: send() starts it, runs a local event loop until the
 * reply ends, then returns the answer or throws SyncError. sendFollowing() builds on that,
 * following redirects and handing a final status outside 200 to 299 to failStatus(). The password
 * goes out with each request, so resolve() and the redirect check both refuse to change servers.
 * The cancel flag and the limits on time and size end a request by aborting its reply, and local
 * flags remember which limit it was.
 */
#include "davclient.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>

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

DavReply DavClient::send(const QByteArray &method, const QUrl &url, const DavBody &body, const Headers &headers)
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
    // Set after the defaults, and setRawHeader() replaces, so a caller's header of the same name
    // wins.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    ++m_requests;
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body.bytes);
    QString untrusted;
    // Qt breaks off the connection unless the errors are ignored inside this slot. Only the
    // server's own certificate, first in the chain, is compared; any other fingerprint is kept so
    // that the failure below can report it.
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
    // The answer is held whole until it ends: one bigger than the limit is
    // stopped as soon as it says so or grows past it.
    bool tooLarge = false;
    // abort() ends the reply and so the loop below. The flag is set first, so signals raised by
    // the abort do not cause a second one.
    const auto measure = [&](qint64 size) {
        if (size > m_maxAnswerBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    // Without a Content-Length the value is 0 and passes; the progress signal below then catches
    // an answer that grows too big.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [&] { measure(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 received, qint64) { measure(received); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer watch;
    QElapsedTimer sent;
    sent.start();
    bool late = false;
    // Looks every 100 ms, so a cancel takes effect within about that time. The transfer timeout
    // restarts with each byte received; this deadline counts from the start of the request.
    QObject::connect(&watch, &QTimer::timeout, reply, [&] {
        late = sent.hasExpired(m_deadlineMs);
        if ((m_cancelled && *m_cancelled) || late)
            reply->abort();
    });
    watch.start(100);
    // A quit() before exec() is lost, so a reply that has already ended must not be waited for.
    if (!reply->isFinished())
        loop.exec();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
    // Both limits are checked before the status, because an aborted reply may already have one,
    // with its body cut short. The shift turns bytes into mebibytes: 64 << 20 is reported as "64".
    if (tooLarge)
        fail(SyncFailureKind::AnswerTooLarge, url, 0, QString::number(m_maxAnswerBytes >> 20));
    if (late)
        fail(SyncFailureKind::TimedOut, url, 0, QString::number(m_deadlineMs / 1000));
    DavReply answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.etag = QString::fromLatin1(reply->rawHeader("ETag"));
    if (reply->hasRawHeader("Location"))
        answer.location = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
    // Any HTTP status is an answer here, 404 and 500 included, though Qt reports those as errors.
    // Below this point the server gave none.
    if (answer.status)
        return answer;
    // Checked before the timeout, since a cancel also ends the reply with OperationCanceledError.
    if (m_cancelled && *m_cancelled)
        fail(SyncFailureKind::Cancelled, url);
    if (!untrusted.isEmpty())
        fail(SyncFailureKind::UntrustedCertificate, url, 0, untrusted);
    if (reply->error() == QNetworkReply::OperationCanceledError)
        fail(SyncFailureKind::TimedOut, url, 0, QString::number(TimeoutMs / 1000));
    SyncFailure failure{SyncFailureKind::Unreachable, serverName(url), url.adjusted(QUrl::RemoveUserInfo), 0,
                        reply->errorString()};
    failure.networkError = int(reply->error());
    throw SyncError(failure);
}

// Method, body and headers are sent again unchanged at each hop. Hops 0 to 5 make six requests at
// most: five redirects and the final answer. A redirect without a Location falls through to the
// status check and throws.
DavReply DavClient::sendFollowing(const QByteArray &method, QUrl url, const DavBody &body, const Headers &headers)
{
    // Up to five redirects are followed; a sixth is a loop.
    for (int hop = 0; hop <= 5; ++hop) {
        DavReply reply = send(method, url, body, headers);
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
