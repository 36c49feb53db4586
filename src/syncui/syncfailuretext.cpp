/*
 * Words a SyncFailure for the user: syncFailureText() picks a sentence by kind, and
 * networkReason() supplies the cause inside the sentence for an unreachable server. What `detail`
 * holds depends on the kind, so each case reads it in its own sense. SyncController compares the
 * finished text to tell a fault once, so a part that changes from try to try would bring the
 * message up again.
 */
#include "syncfailuretext.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {

// The common reasons in the user's words; others keep the network's own,
// in parentheses after ours.
QString networkReason(const SyncFailure &f)
{
    // SyncFailure keeps the code as a plain int; a value without a case here goes to the general
    // wording below.
    switch (QNetworkReply::NetworkError(f.networkError)) {
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("CardDav", "сервер отказал в соединении (на этом адресе и порту его нет)");
    case QNetworkReply::RemoteHostClosedError:
        return QCoreApplication::translate("CardDav", "сервер закрыл соединение, не ответив");
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("CardDav", "такого имени сервера нет в сети (проверьте адрес)");
    case QNetworkReply::TimeoutError:
        return QCoreApplication::translate("CardDav", "сервер не ответил");
    // An untrusted certificate has a kind of its own and does not come through here.
    case QNetworkReply::SslHandshakeFailedError:
        return QCoreApplication::translate("CardDav", "не удалось установить защищённое соединение (TLS)");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QCoreApplication::translate("CardDav", "нет подключения к сети");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QCoreApplication::translate("CardDav", "прокси-сервер недоступен или не пускает");
    default:
        break;
    }
    // Empty network words would leave bare parentheses, hence two wordings.
    return f.detail.isEmpty() ? QCoreApplication::translate("CardDav", "ошибка сети")
                              : QCoreApplication::translate("CardDav", "ошибка сети (%1)").arg(f.detail);
}

} // namespace

QString syncFailureText(const SyncFailure &f)
{
    // User info is dropped, so a name or password in the address does not reach the screen.
    const QString where = f.url.toDisplayString(QUrl::RemoveUserInfo);
    switch (f.kind) {
    case SyncFailureKind::Cancelled:
        return QCoreApplication::translate("CardDav", "Синхронизация прервана.");
    case SyncFailureKind::Unreachable:
        // Both values go in by one arg() call, so a %1 or %2 inside the reason is not taken for a
        // place marker.
        return QCoreApplication::translate("CardDav", "Сервер %1 недоступен: %2.").arg(f.server, networkReason(f));
    case SyncFailureKind::TimedOut:
        // `detail` must be the number of seconds here.
        return QCoreApplication::translate("CardDav", "Сервер %1 недоступен: %2.")
            .arg(f.server, QCoreApplication::translate("CardDav", "он не ответил за %1 с").arg(f.detail));
    case SyncFailureKind::UntrustedCertificate:
        return QCoreApplication::translate(
                   "CardDav", "Сертификат сервера %1 не заверен теми, кому доверяет система. Отпечаток SHA-256: %2.")
            .arg(f.server, f.detail);
    case SyncFailureKind::RefusedPassword:
        return QCoreApplication::translate("CardDav", "Сервер не принял имя пользователя или пароль.");
    case SyncFailureKind::Forbidden:
        return QCoreApplication::translate("CardDav", "Сервер не разрешает этому пользователю доступ к «%1».")
            .arg(where);
    case SyncFailureKind::NotFound:
        return QCoreApplication::translate("CardDav", "На сервере нет «%1»: адресную книгу удалили или переместили.")
            .arg(where);
    case SyncFailureKind::ServerFault:
        // The promise to try later holds because retryMayHelp() is true for this kind; the two
        // have to change together.
        return QCoreApplication::translate("CardDav", "Ошибка на сервере (код %1). Повторим позже.").arg(f.status);
    case SyncFailureKind::UnexpectedStatus:
        return QCoreApplication::translate("CardDav", "Сервер ответил на запрос к «%1» кодом %2.")
            .arg(where)
            .arg(f.status);
    case SyncFailureKind::RedirectedElsewhere:
        // `detail` is the target address; the user has to enter it, as retryMayHelp() is false for
        // this kind.
        return QCoreApplication::translate(
                   "CardDav",
                   "Сервер перенаправляет на другой адрес («%1»): укажите этот адрес сами, если доверяете ему.")
            .arg(f.detail);
    case SyncFailureKind::RedirectLoop:
        return QCoreApplication::translate("CardDav", "Сервер перенаправляет запросы по кругу.");
    case SyncFailureKind::AnswerTooLarge:
        return QCoreApplication::translate("CardDav", "Ответ сервера %1 больше %2 МБ: он не принят.")
            .arg(f.server, f.detail);
    case SyncFailureKind::UnreadableAnswer:
        return QCoreApplication::translate("CardDav", "Сервер прислал ответ, который не удаётся разобрать (%1).")
            .arg(f.detail);
    case SyncFailureKind::LocalFile:
        break;
    }
    // A LocalFile failure is shown in the data layer's words unchanged, or in those of another
    // exception caught by the sync thread.
    return f.detail;
}
