#include "syncaccount.h"
#include "base/apperror.h"
#include "desktop/settingskey.h"

namespace {

QString read(const char *name)
{
    const std::optional<QVariant> value = SettingsKey::options().read(QLatin1String(name));
    return value ? value->toString() : QString();
}

bool usable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace

QString SyncAccount::serverName(const QUrl &url)
{
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

QString SyncAccount::secretKey() const
{
    return user + QLatin1Char('@') + serverName(server);
}

QString SyncAccount::trustedFingerprint() const
{
    const QString prefix = serverName(addressBook) + QLatin1Char(' ');
    return acceptedCertificate.startsWith(prefix) ? acceptedCertificate.mid(prefix.size()) : QString();
}

std::optional<SyncAccount> SyncAccount::load()
{
    try {
        return loadOrThrow();
    } catch (const AppError &) {
        // A store that cannot be read (a pipe in its place) holds no
        // account; the start-up's own reading of it says what is wrong.
        return std::nullopt;
    }
}

std::optional<SyncAccount> SyncAccount::loadOrThrow()
{
    SyncAccount account;
    account.server = QUrl(read("SyncServer"));
    account.user = read("SyncUser");
    account.addressBook = QUrl(read("SyncAddressBook"));
    account.addressBookName = read("SyncAddressBookName");
    account.database = read("SyncDatabase");
    account.acceptedCertificate = read("SyncCertificate");
    if (!usable(account.server) || !usable(account.addressBook) || account.user.isEmpty() || account.database.isEmpty())
        return std::nullopt;
    return account;
}

void SyncAccount::save() const
{
    const SettingsKey key = SettingsKey::options();
    key.write(QStringLiteral("SyncServer"), server.toString());
    key.write(QStringLiteral("SyncUser"), user);
    key.write(QStringLiteral("SyncAddressBook"), addressBook.toString());
    key.write(QStringLiteral("SyncAddressBookName"), addressBookName);
    key.write(QStringLiteral("SyncDatabase"), database);
    key.write(QStringLiteral("SyncCertificate"), acceptedCertificate);
}

void SyncAccount::forget()
{
    const SettingsKey key = SettingsKey::options();
    for (const char *name : {"SyncServer", "SyncUser", "SyncAddressBook", "SyncAddressBookName", "SyncDatabase"})
        key.write(QLatin1String(name), QString());
}
