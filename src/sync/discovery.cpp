/*
 * Finds the address books by a chain of PROPFIND requests, each answer giving the address for the
 * next: the given address, the user's principal, the home set, then the books listed there. It
 * stops at the first step if the given address is itself a book. Hrefs from the server pass
 * through DavClient::resolve() before they are used, and a failed request ends the search with
 * SyncError.
 */
#include "discovery.h"
#include "davclient.h"
#include "davxml.h"

#include <QCoreApplication>

namespace {

const DavClient::Headers DepthZero = {{"Depth", "0"}};
const DavClient::Headers DepthOne = {{"Depth", "1"}};

QString nameOf(const DavResponse &book)
{
    if (!book.displayName.isEmpty())
        return book.displayName;
    QString path = QUrl(book.href).path();
    // A collection's path ends in a slash, which would leave the last section empty:
    // "/dav/me/friends/" must give "friends".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), -1).toUtf8());
}

QList<AddressBook> booksIn(const Multistatus &answer, DavClient &client)
{
    QList<AddressBook> books;
    for (const DavResponse &response : answer.responses)
        if (response.isAddressBook)
            books << AddressBook{client.resolve(response.href), nameOf(response)};
    return books;
}

Multistatus propfind(DavClient &client, const QUrl &url, const QList<QByteArray> &properties,
                     const DavClient::Headers &depth)
{
    return parseMultistatus(client.sendFollowing("PROPFIND", url, DavBody::xml(propfindBody(properties)), depth).body);
}

} // namespace

QList<AddressBook> findAddressBooks(DavClient &client)
{
    const QUrl given = client.account().server;
    const QList<QByteArray> start = {"D:current-user-principal", "D:resourcetype", "D:displayname"};
    // The address the user gave first: it may be an address book already.
    Multistatus answer = propfind(client, given, start, DepthZero);
    if (QList<AddressBook> books = booksIn(answer, client); !books.isEmpty())
        return books;
    QString principal;
    for (const DavResponse &response : answer.responses)
        if (!response.principal.isEmpty())
            principal = response.principal;
    // This address commonly answers with a redirect, which sendFollowing() follows on the same
    // server.
    if (principal.isEmpty()) {
        // RFC 6764: the server's own entry point.
        const Multistatus known =
            propfind(client, given.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), start, DepthZero);
        for (const DavResponse &response : known.responses)
            if (!response.principal.isEmpty())
                principal = response.principal;
    }
    // With no principal known, the given address is asked for the home set instead. If no home set
    // comes back either, the address just asked is the one listed below.
    QUrl home = principal.isEmpty() ? given : client.resolve(principal);
    const Multistatus homeSet = propfind(client, home, {"C:addressbook-home-set"}, DepthZero);
    for (const DavResponse &response : homeSet.responses)
        if (!response.home.isEmpty())
            home = client.resolve(response.home);
    // Depth 1 returns the home itself and its direct children; booksIn() drops those that are not
    // address books.
    const QList<AddressBook> books =
        booksIn(propfind(client, home, {"D:resourcetype", "D:displayname"}, DepthOne), client);
    return books;
}
