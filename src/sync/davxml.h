#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

// What a WebDAV server answers in a 207 Multi-Status body: one response
// per resource, with the properties the program asks for.
struct DavResponse {
    QString href;   // as the server wrote it (percent-encoded path)
    int status = 0; // of the resource, or of its found properties
    QString etag;
    QByteArray card; // address-data
    // The card held characters XML cannot carry (written raw by the
    // server): it is passed over, the others read.
    bool damaged = false;
    QString displayName;
    bool isAddressBook = false;
    QString principal; // current-user-principal's href
    QString home;      // addressbook-home-set's first href
};

struct Multistatus {
    QList<DavResponse> responses;
    QString syncToken;
};

// Reads a Multi-Status body as it comes, handing each response to `each`
// once it is read, and returns the sync token; what is held at any time is
// one response and a piece of the body. Throws SyncError when the body is
// no well-formed Multi-Status.
QString readMultistatus(QIODevice &body, const std::function<void(DavResponse &&)> &each);
// The same, of a body held whole.
Multistatus parseMultistatus(const QByteArray &body);

// The bodies of the requests the program sends.
QByteArray propfindBody(const QList<QByteArray> &properties); // "D:getetag", "C:addressbook-home-set", …
QByteArray syncCollectionBody(const QString &syncToken);
QByteArray multigetBody(const QStringList &hrefs);
