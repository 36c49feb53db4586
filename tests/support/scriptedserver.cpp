/*
 * Plays scripted CardDAV exchanges to a client over a local port. The constructor parses the
 * scripts into one list and only then listens, so no request meets a half-read script. For each
 * connection take() gathers bytes until a request is whole, and answer() compares it with the
 * exchange at m_next, a position shared by all connections. A match sends the prepared answer and
 * moves on; a mismatch is noted and leaves the position alone. A test reads faults() after the
 * conversation.
 */
#include "scriptedserver.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

bool matchesPattern(const QByteArray &pattern, const QByteArray &text)
{
    const QString expression = QRegularExpression::wildcardToRegularExpression(
        QString::fromUtf8(pattern), QRegularExpression::UnanchoredWildcardConversion);
    return QRegularExpression(QRegularExpression::anchoredPattern(expression))
        .match(QString::fromUtf8(text))
        .hasMatch();
}

} // namespace

void ScriptedServer::read(const QString &scriptPath)
{
    const QString name = QFileInfo(scriptPath).fileName();
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly))
        m_faults << QStringLiteral("%1: cannot be read").arg(scriptPath);
    // Where the parser stands: a request, its body after an empty "C:" line, then the answer from
    // the first "S:" line. The next "C:" line begins a new exchange.
    enum class Part { None, Request, RequestBody, Answer } part = Part::None;
    QList<QByteArray> answerLines;
    // Turns the collected "S:" lines into the raw answer of the last exchange in the list, then
    // empties them for the next one.
    const auto finishAnswer = [&] {
        if (m_exchanges.isEmpty() || answerLines.isEmpty())
            return;
        // The first empty line parts headers from body; without one, every line is a header and
        // the body is empty.
        const qsizetype blank = answerLines.indexOf(QByteArray());
        const QByteArray head = answerLines.mid(0, blank < 0 ? answerLines.size() : blank).join("\r\n");
        const QByteArray body = blank < 0 ? QByteArray() : answerLines.mid(blank + 1).join("\r\n");
        // The length counts the joining line breaks: body lines "ab" and "cd" make 6 bytes. The
        // close header announces what answer() does after writing.
        m_exchanges.back().answer =
            head + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        answerLines.clear();
    };
    int number = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        ++number;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        // Skips wholly blank lines only; an empty line of the conversation still carries its "C:"
        // or "S:" mark.
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        // Drops the mark and the space after it: "C: PUT" gives "PUT", and a bare "C:" gives empty
        // text.
        const QByteArray text = line.size() > 3 ? line.mid(3) : QByteArray();
        if (line.startsWith("C:")) {
            if (part != Part::Request && part != Part::RequestBody) {
                // Must come before the append, because finishAnswer() writes to the last exchange.
                finishAnswer();
                const QList<QByteArray> words = text.split(' ');
                // value() yields an empty array for a missing word, so a short request line does
                // not index out of range.
                m_exchanges.append(
                    {words.value(0), words.value(1), {}, {}, {}, QStringLiteral("%1:%2").arg(name).arg(number)});
                part = Part::Request;
            } else if (text.isEmpty()) {
                part = Part::RequestBody;
            } else if (part == Part::Request) {
                m_exchanges.back().headers << text;
            } else {
                m_exchanges.back().bodyLines << text;
            }
        } else if (line.startsWith("S:")) {
            part = Part::Answer;
            answerLines << text;
        }
    }
    // No further "C:" line follows the last answer to trigger this.
    finishAnswer();
}

ScriptedServer::ScriptedServer(const QStringList &scriptPaths)
{
    for (const QString &scriptPath : scriptPaths)
        read(scriptPath);
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            take(socket);
    });
}

QUrl ScriptedServer::bookUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/anna/contacts/").arg(m_server.serverPort()));
}

QStringList ScriptedServer::faults() const
{
    // Works on a copy, so asking twice does not double the unreached exchanges. Asked in
    // mid-conversation, it also lists those still to come.
    QStringList faults = m_faults;
    for (qsizetype i = m_next; i < m_exchanges.size(); ++i)
        faults << QStringLiteral("%1: never asked: %2 %3")
                      .arg(m_exchanges[i].place, QString::fromUtf8(m_exchanges[i].method),
                           QString::fromUtf8(m_exchanges[i].pathPattern));
    return faults;
}

void ScriptedServer::take(QTcpSocket *socket)
{
    // A request may arrive in pieces, so both handlers share a buffer that lives until the
    // connection ends.
    auto *received = new QByteArray;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
        delete received;
        socket->deleteLater();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        const qsizetype headEnd = received->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qsizetype length = 0;
        // The 15 is the length of "content-length:"; trimmed() also removes the carriage return
        // left by the split. Without the header the length stays 0.
        for (const QByteArray &header : received->first(headEnd).split('\n'))
            if (header.toLower().startsWith("content-length:"))
                length = header.mid(15).trimmed().toLongLong();
        // The 4 is the blank line after the head: a head of 100 bytes and a body of 20 need 124.
        if (received->size() < headEnd + 4 + length)
            return;
        const QByteArray request = received->first(headEnd + 4 + length);
        // Done before answer(), which closes the connection; the disconnect handler deletes this
        // buffer.
        received->remove(0, request.size());
        answer(socket, request);
    });
}

void ScriptedServer::answer(QTcpSocket *socket, const QByteArray &request)
{
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    const QList<QByteArray> head = request.first(headEnd).split('\n');
    const QByteArray body = request.mid(headEnd + 4);
    const QList<QByteArray> requestLine = head.value(0).trimmed().split(' ');
    const QString got = QString::fromUtf8(requestLine.value(0) + ' ' + requestLine.value(1));
    // Does not advance m_next, so the same exchange is still expected from the next request.
    const auto refuse = [&](const QString &why) {
        m_faults << why;
        socket->write("HTTP/1.1 500 Not In The Script\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    };
    if (m_next >= m_exchanges.size())
        return refuse(QStringLiteral("after the script's end: %1").arg(got));
    const Exchange &expected = m_exchanges[m_next];
    const QString &where = expected.place;
    if (requestLine.value(0) != expected.method || !matchesPattern(expected.pathPattern, requestLine.value(1)))
        return refuse(
            QStringLiteral("%1: expected %2 %3, got %4")
                .arg(where, QString::fromUtf8(expected.method), QString::fromUtf8(expected.pathPattern), got));
    // Header names compare without regard to case, values exactly. A "*" here is a literal star,
    // unlike in the path.
    for (const QByteArray &wanted : expected.headers) {
        const qsizetype colon = wanted.indexOf(':');
        const QByteArray name = wanted.first(colon).trimmed().toLower();
        const QByteArray value = wanted.mid(colon + 1).trimmed();
        bool found = false;
        for (const QByteArray &header : head.mid(1)) {
            const qsizetype at = header.indexOf(':');
            found =
                found
                || (at > 0 && header.first(at).trimmed().toLower() == name && header.mid(at + 1).trimmed() == value);
        }
        if (!found)
            return refuse(QStringLiteral("%1: %2 without «%3»; it sent:\n%4")
                              .arg(where, got, QString::fromUtf8(wanted), QString::fromUtf8(request.first(headEnd))));
    }
    // Each line may stand anywhere in the body and in any order, even as part of a longer line.
    for (const QByteArray &wanted : expected.bodyLines)
        if (!body.contains(wanted))
            return refuse(QStringLiteral("%1: %2, its body without «%3»; it sent:\n%4")
                              .arg(where, got, QString::fromUtf8(wanted), QString::fromUtf8(body)));
    // Reached only when method, path, headers and body have all passed.
    ++m_next;
    socket->write(expected.answer);
    socket->disconnectFromHost();
}
