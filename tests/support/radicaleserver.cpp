#include "radicaleserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

RadicaleServer::RadicaleServer()
{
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
    config.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                                "htpasswd_encryption = plain\n[rights]\ntype = owner_only\n[storage]\n"
                                "filesystem_folder = %3\n[logging]\nlevel = warning\n")
                     .arg(m_port)
                     .arg(users.fileName(), m_dir.filePath(QStringLiteral("storage")))
                     .toUtf8());
    config.close();
    start();
    peer({QStringLiteral("mkbook"), bookPath(), QStringLiteral("Контакты")});
}

RadicaleServer::~RadicaleServer()
{
    stop();
}

void RadicaleServer::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                     m_dir.filePath(QStringLiteral("config"))});
    if (!m_process.waitForStarted())
        qFatal("Radicale did not start: %s", qPrintable(m_process.errorString()));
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
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QByteArray RadicaleServer::peer(const QStringList &arguments, const QByteArray &input) const
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QString::fromLocal8Bit(qgetenv("CARDDAV_PEER")), url().toString(), user(), password()}
                     + arguments);
    client.write(input);
    client.closeWriteChannel();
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
