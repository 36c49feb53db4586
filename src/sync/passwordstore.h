#pragma once
#include <QHash>
#include <QString>
#include <optional>

// Passwords in the desktop's secret store (the Secret Service, KWallet,
// the Windows credential store). Where the desktop has none, a password
// is kept in memory for this run only: never in a file.
class PasswordStore {
public:
    std::optional<QString> read(const QString &key);
    // False when the desktop has no secret store (it is kept for this run).
    bool write(const QString &key, const QString &password);
    void remove(const QString &key);
    bool hasSecretStore() const { return m_hasStore; }

    // The service name entries are kept under.
    static QString service();
    // Forgets the copy of this run (the server refused it).
    void forgetThisRun(const QString &key) { m_thisRun.remove(key); }

private:
    bool m_hasStore = true;
    QHash<QString, QString> m_thisRun;
};
