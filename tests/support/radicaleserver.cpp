/*
 * Runs a Radicale server as a child process on a free loopback port and starts a second CardDAV
 * client against it. The constructor works in a fixed order: certificate, port, users file,
 * configuration, start, address book. Port, configuration and storage folder outlive the process,
 * so stop() followed by start() brings the same server back. The card methods go through peer(),
 * which starts one client process per call. A failed tool, server start or client ends the test
 * program through qFatal.
 */
#include "radicaleserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

namespace {

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started ends here too, as waitForFinished() then returns false.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

RadicaleServer::RadicaleServer(Transport transport) : m_tls(transport == Transport::HttpsSelfSigned)
{
    QString tls;
    if (m_tls) {
        const QString certificate = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        // -nodes leaves the key unencrypted, so the server can read it without a passphrase. The
        // address is named as an IP alternative name because url() connects by address, not by
        // host name.
        run(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        const QByteArray line =
            run(QStringLiteral("openssl"),
                {QStringLiteral("x509"), QStringLiteral("-in"), certificate, QStringLiteral("-noout"),
                 QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
        // Keeps what follows the equals sign: a line ending in "Fingerprint=AB:CD" gives "AB:CD".
        m_fingerprint = QString::fromLatin1(line.mid(line.indexOf('=') + 1).trimmed());
        tls = QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n").arg(certificate, key);
        // Child processes inherit this variable, so it has to be set before the first peer() call.
        qputenv("CARDDAV_PEER_CAFILE", certificate.toLocal8Bit());
    }
    // Port 0 lets the system choose a free port; the probe must close before Radicale can bind
    // that number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();
    QFile users(m_dir.filePath(QStringLiteral("users")));
    users.open(QIODevice::WriteOnly);
    users.write((user() + QLatin1Char(':') + password() + QLatin1Char('\n')).toUtf8());
    users.close();
    QFile config(m_dir.filePath(QStringLiteral("config")));
    config.open(QIODevice::WriteOnly);
    // The second arg() call fills %2, %3 and %4 in one pass. The TLS lines belong to [server], and
    // over plain HTTP %4 becomes empty.
    config.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%4[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                                "htpasswd_encryption = plain\n[rights]\ntype = owner_only\n[storage]\n"
                                "filesystem_folder = %3\n[logging]\nlevel = warning\n")
                     .arg(m_port)
                     .arg(users.fileName(), m_dir.filePath(QStringLiteral("storage")), tls)
                     .toUtf8());
    config.close();
    start();
    // Needs a listening server, which start() has waited for.
    peer({QStringLiteral("mkbook"), bookPath(), QStringLiteral("Контакты")});
}

RadicaleServer::~RadicaleServer()
{
    // Runs before the members are destroyed, so the process ends while its folder still exists.
    stop();
    if (m_tls)
        qunsetenv("CARDDAV_PEER_CAFILE");
}

void RadicaleServer::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                     m_dir.filePath(QStringLiteral("config"))});
    if (!m_process.waitForStarted())
        qFatal("Radicale did not start: %s", qPrintable(m_process.errorString()));
    // With 50 ms between attempts this gives up after 10 seconds if connections are refused at
    // once, and after about 30 if each runs into its 100 ms limit.
    for (int attempt = 0; attempt < 200; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(100))
            return;
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    qFatal("Radicale did not listen on 127.0.0.1:%d", m_port);
}

void RadicaleServer::stop()
{
    // Lets the destructor follow a test's own stop().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QUrl RadicaleServer::url() const
{
    return QUrl(
        QStringLiteral("%1://127.0.0.1:%2/").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port));
}

QByteArray RadicaleServer::peer(const QStringList &arguments, const QByteArray &input) const
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QString::fromLocal8Bit(qgetenv("CARDDAV_PEER")), url().toString(), user(), password()}
                     + arguments);
    client.write(input);
    // Signals the end of input; a command that reads to the end would otherwise wait for the
    // timeout.
    client.closeWriteChannel();
    // The exit status is checked as well, since the exit code means nothing after a crash.
    if (!client.waitForFinished(120000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        qFatal("carddavpeer %s failed", qPrintable(arguments.join(QLatin1Char(' '))));
    return client.readAllStandardOutput();
}

QJsonArray RadicaleServer::cards() const
{
    return QJsonDocument::fromJson(peer({QStringLiteral("dump"), bookPath()})).array();
}

void RadicaleServer::putCard(const QString &name, const QByteArray &card) const
{
    peer({QStringLiteral("put"), bookPath() + name}, card);
}

QString RadicaleServer::storagePath() const
{
    // Follows bookPath() below the configured storage folder, so the two must change together.
    return m_dir.filePath(QStringLiteral("storage/collection-root/anna/contacts"));
}
