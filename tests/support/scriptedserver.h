#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A CardDAV server of a test's own on 127.0.0.1 that plays a conversation
// written in a file, one exchange after another:
//
//   # a comment
//   C: PUT /anna/contacts/*.vcf        the request the client must send ("*": any run)
//   C: If-None-Match: *                a header it must carry (the value as written)
//   C:                                 then lines its body must hold
//   C: NICKNAME:Аня
//   S: HTTP/1.1 201 Created            the answer: status, headers,
//   S: ETag: "e1"
//   S:                                 an empty line, the body
//
// Content-Length is added to each answer. A request the script does not
// expect is answered 500 and noted; so is one after the script's end.
// Several scripts are played one after the other, as one server (one
// address) a client comes back to.
class ScriptedServer {
public:
    explicit ScriptedServer(const QStringList &scriptPaths);

    QUrl bookUrl() const;
    // Every way the client went otherwise than the script, and the
    // exchanges it never reached; empty when the script was played whole.
    QStringList faults() const;

private:
    struct Exchange {
        QByteArray method;
        QByteArray pathPattern;
        QList<QByteArray> headers; // "Name: value"
        QList<QByteArray> bodyLines;
        QByteArray answer;
        QString place; // "script.txt:12", for the faults
    };
    void read(const QString &scriptPath);
    void take(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &request);

    QTcpServer m_server;
    QList<Exchange> m_exchanges;
    qsizetype m_next = 0;
    QStringList m_faults;
};
