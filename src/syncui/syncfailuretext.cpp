#include "syncfailuretext.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CardDav", text);
}

} // namespace

QString syncFailureText(const SyncFailure &f)
{
    const QString where = f.url.toDisplayString(QUrl::RemoveUserInfo);
    switch (f.kind) {
    case SyncFailureKind::Cancelled:
        return tr("Синхронизация прервана.");
    case SyncFailureKind::Unreachable:
        return tr("Сервер %1 недоступен: %2.").arg(f.server, f.detail);
    case SyncFailureKind::TimedOut:
        return tr("Сервер %1 недоступен: %2.").arg(f.server, tr("он не ответил за %1 с").arg(f.detail));
    case SyncFailureKind::UntrustedCertificate:
        return tr("Сертификат сервера %1 не заверен теми, кому доверяет система. Отпечаток SHA-256: %2.")
            .arg(f.server, f.detail);
    case SyncFailureKind::RefusedPassword:
        return tr("Сервер не принял имя пользователя или пароль.");
    case SyncFailureKind::Forbidden:
        return tr("Сервер не разрешает этому пользователю доступ к «%1».").arg(where);
    case SyncFailureKind::NotFound:
        return tr("На сервере нет «%1»: адресную книгу удалили или переместили.").arg(where);
    case SyncFailureKind::ServerFault:
        return tr("Ошибка на сервере (код %1). Повторим позже.").arg(f.status);
    case SyncFailureKind::UnexpectedStatus:
        return tr("Сервер ответил на запрос к «%1» кодом %2.").arg(where).arg(f.status);
    case SyncFailureKind::RedirectedElsewhere:
        return tr("Сервер перенаправляет на другой адрес («%1»): укажите этот адрес сами, если доверяете ему.")
            .arg(f.detail);
    case SyncFailureKind::RedirectLoop:
        return tr("Сервер перенаправляет запросы по кругу.");
    case SyncFailureKind::UnreadableAnswer:
        return tr("Сервер прислал ответ, который не удаётся разобрать (%1).").arg(f.detail);
    case SyncFailureKind::LocalFile:
        break;
    }
    return f.detail;
}
