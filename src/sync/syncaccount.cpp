/*
 * Loads, saves and clears the sync account in the settings table, and derives the names under
 * which its password and accepted certificate are known. The password is not among the settings.
 * An account counts as present only when server, address book, user and database are all usable,
 * so clearing these is enough to forget it.
 */
#include "syncaccount.h"
#include "base/apperror.h"
#include "settings/settingtable.h"

namespace {

bool usable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace

// The port is always written out, 443 for https and 80 otherwise, so an address with and without
// its default port gives the same name.
QString SyncAccount::serverName(const QUrl &url)
{
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

// Has the form user@host:port, so two users on one server get separate entries.
QString SyncAccount::secretKey() const
{
    return user + QLatin1Char('@') + serverName(server);
}

QString SyncAccount::trustedFingerprint() const
{
    // The certificate is stored as "host:port fingerprint". The space in the prefix keeps port 80
    // from matching an entry for port 8080. An entry for another server gives an empty string.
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
    account.server = QUrl(readTextSetting(Setting::SyncServer));
    account.user = readTextSetting(Setting::SyncUser);
    account.addressBook = QUrl(readTextSetting(Setting::SyncAddressBook));
    account.addressBookName = readTextSetting(Setting::SyncAddressBookName);
    account.database = readTextSetting(Setting::SyncDatabase);
    account.acceptedCertificate = readTextSetting(Setting::SyncCertificate);
    // The book's name and the certificate may be empty; the other values are required.
    if (!usable(account.server) || !usable(account.addressBook) || account.user.isEmpty() || account.database.isEmpty())
        return std::nullopt;
    return account;
}

void SyncAccount::save() const
{
    writeSetting(Setting::SyncServer, server.toString());
    writeSetting(Setting::SyncUser, user);
    writeSetting(Setting::SyncAddressBook, addressBook.toString());
    writeSetting(Setting::SyncAddressBookName, addressBookName);
    writeSetting(Setting::SyncDatabase, database);
    writeSetting(Setting::SyncCertificate, acceptedCertificate);
}

void SyncAccount::forget()
{
    // The accepted certificate is not cleared; it stays tied to its host and port.
    for (Setting setting : {Setting::SyncServer, Setting::SyncUser, Setting::SyncAddressBook,
                            Setting::SyncAddressBookName, Setting::SyncDatabase})
        writeSetting(setting, QString());
}
