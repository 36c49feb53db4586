#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// A Radicale CardDAV server of the test's own on 127.0.0.1 (a free port),
// with one user and a throwaway storage folder; stopped when it goes. The
// second client the tests change the server's side with is
// carddavpeer.py, over python3-vobject.
class RadicaleServer {
public:
    enum class Transport { Http, HttpsSelfSigned };
    explicit RadicaleServer(Transport transport = Transport::Http);
    ~RadicaleServer();
    void start();
    void stop();

    QUrl url() const;
    QUrl bookUrl() const { return url().resolved(QUrl(bookPath())); }
    static QString bookPath() { return QStringLiteral("/anna/contacts/"); }
    static QString user() { return QStringLiteral("anna"); }
    static QString password() { return QStringLiteral("s3cret-pass"); }

    // Runs the second client; fails the test when it fails.
    QByteArray peer(const QStringList &arguments, const QByteArray &input = {}) const;
    QJsonArray cards() const;
    // Where the server keeps the address book's cards, one file each.
    QString storagePath() const;
    // The SHA-256 fingerprint of the self-signed certificate, as "AB:CD:…".
    QString certificateFingerprint() const { return m_fingerprint; }
    void putCard(const QString &name, const QByteArray &card) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_tls = false;
    QString m_fingerprint;
};
