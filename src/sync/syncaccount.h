#pragma once
#include <QString>
#include <QUrl>
#include <optional>

// The CardDAV account, kept per user with the other settings (never the
// password: that lives in the desktop's secret store). It belongs to the
// database file it was set up on; another file open is not synced.
struct SyncAccount {
    QUrl server;
    QString user;
    QUrl addressBook;
    QString addressBookName;
    QString database; // absolute path
    // A certificate the user accepted for this server although the system
    // does not trust it, as "host:port SHA-256".
    QString acceptedCertificate;

    // The key the password is kept under in the secret store.
    QString secretKey() const;
    // The accepted fingerprint, when it was accepted for this server.
    QString trustedFingerprint() const;
    static QString serverName(const QUrl &url);

    // None when none is set up, or a value is unusable.
    static std::optional<SyncAccount> load();
    // Throws AppError when the settings cannot be written.
    void save() const;
    static void forget();

private:
    static std::optional<SyncAccount> loadOrThrow();
};
