#include "davclient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>

namespace {

QString fingerprintOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

QString serverName(const QUrl &url)
{
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

} // namespace

DavClient::DavClient(const DavAccount &account, const std::atomic_bool *cancelled)
    : m_account(account), m_cancelled(cancelled), m_network(std::make_unique<QNetworkAccessManager>())
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavClient::~DavClient() = default;

namespace {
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
    onServer.setPath(resolved.path(QUrl::FullyEncoded), QUrl::StrictMode);
    onServer.setQuery(QString());
    return onServer;
}

DavReply DavClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers)
{
    if (m_cancelled && *m_cancelled)
        throw AppError(QCoreApplication::translate("CardDav", "Синхронизация прервана."));
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    request.setRawHeader("Authorization",
                         "Basic " + (m_account.user + QLatin1Char(':') + m_account.password).toUtf8().toBase64());
    request.setRawHeader("User-Agent", "Nomirad");
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, body.startsWith("BEGIN:VCARD")
                                                                  ? QByteArray("text/vcard; charset=utf-8")
                                                                  : QByteArray("application/xml; charset=utf-8"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    ++m_requests;
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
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
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, reply, [&] {
        if (m_cancelled && *m_cancelled)
            reply->abort();
    });
    watch.start(100);
    if (!reply->isFinished())
        loop.exec();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
    DavReply answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.etag = QString::fromLatin1(reply->rawHeader("ETag"));
    if (reply->hasRawHeader("Location"))
        answer.location = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
    if (answer.status)
        return answer;
    if (m_cancelled && *m_cancelled)
        throw AppError(QCoreApplication::translate("CardDav", "Синхронизация прервана."));
    if (!untrusted.isEmpty())
        throw UntrustedCertificate(
            QCoreApplication::translate("CardDav",
                                        "Сертификат сервера %1 не заверен теми, кому доверяет система. Отпечаток "
                                        "SHA-256: %2.")
                .arg(serverName(url), untrusted),
            untrusted, serverName(url));
    const QString why = reply->error() == QNetworkReply::OperationCanceledError
                            ? QCoreApplication::translate("CardDav", "он не ответил за %1 с").arg(TimeoutMs / 1000)
                            : reply->errorString();
    throw AppError(QCoreApplication::translate("CardDav", "Сервер %1 недоступен: %2.").arg(serverName(url), why));
}

DavReply DavClient::sendFollowing(const QByteArray &method, QUrl url, const QByteArray &body, const Headers &headers)
{
    for (int hop = 0; hop < 6; ++hop) {
        DavReply reply = send(method, url, body, headers);
        if ((reply.status >= 301 && reply.status <= 308) && reply.location.isValid() && hop < 5) {
            // Followed on the same server only, the password with it.
            if (!sameServer(reply.location, url))
                throw AppError(QCoreApplication::translate("CardDav", "Сервер перенаправляет на другой адрес («%1»): "
                                                                      "укажите этот адрес сами, если доверяете ему.")
                                   .arg(reply.location.toDisplayString(QUrl::RemoveUserInfo)));
            url = reply.location;
            continue;
        }
        if (reply.status < 200 || reply.status > 299)
            failStatus(reply, url);
        return reply;
    }
    throw AppError(QCoreApplication::translate("CardDav", "Сервер перенаправляет запросы по кругу."));
}

QString DavClient::statusMessage(int status, const QUrl &url)
{
    const QString where = url.toDisplayString(QUrl::RemoveUserInfo);
    switch (status) {
    case 401:
        return QCoreApplication::translate("CardDav", "Сервер не принял имя пользователя или пароль.");
    case 403:
        return QCoreApplication::translate("CardDav", "Сервер не разрешает этому пользователю доступ к «%1».")
            .arg(where);
    case 404:
        return QCoreApplication::translate("CardDav", "На сервере нет «%1»: адресную книгу удалили или переместили.")
            .arg(where);
    default:
        break;
    }
    if (status >= 500)
        return QCoreApplication::translate("CardDav", "Ошибка на сервере (код %1). Повторим позже.").arg(status);
    return QCoreApplication::translate("CardDav", "Сервер ответил на запрос к «%1» кодом %2.").arg(where).arg(status);
}

void DavClient::failStatus(const DavReply &reply, const QUrl &url)
{
    throw AppError(statusMessage(reply.status, url));
}
