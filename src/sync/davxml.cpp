/*
 * Writes the XML bodies of WebDAV and CardDAV requests and reads the Multi-Status answers. Reading
 * is one forward pass: a single stream reader goes down from multistatus through response and
 * propstat to prop, and a helper given an element has to leave the reader at that element's end,
 * or its caller's loop loses its place. The helpers do not report XML errors themselves; these
 * stay in the reader until readMultistatus turns them into a SyncError. The request bodies share
 * one function that sets up the document and its namespaces.
 */
#include "davxml.h"

#include "syncerror.h"
#include "xmlpieces.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

namespace {

const QString Dav = QStringLiteral("DAV:");
const QString CardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// The code is the second word, 404 in the example below. A line of one word, or a second word that
// is no number, gives 0, which the callers take as no status.
int statusOf(const QString &line)
{
    // "HTTP/1.1 404 Not Found"
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// Compares the namespace and not the prefix: a server may write D:href, d:href or a bare href
// under a default namespace.
bool is(const QXmlStreamReader &xml, const QString &space, const char *name)
{
    return xml.namespaceUri() == space && xml.name() == QLatin1String(name);
}

// The first href inside the element the reader is on.
QString firstHref(QXmlStreamReader &xml)
{
    QString href;
    // Counts the open elements, the starting one included, so that reading goes on to its end
    // after the href is found. An XML error ends the loop too, atEnd() being true then.
    int level = 1;
    while (level > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++level;
            if (href.isEmpty() && is(xml, Dav, "href")) {
                href = xml.readElementText().trimmed();
                // readElementText() has already consumed the closing tag, so the branch below will
                // not see it.
                --level;
            }
        } else if (xml.isEndElement()) {
            --level;
        }
    }
    return href;
}

// The text of the element the reader is on, piece by piece as the reader
// gives it: a card with a photo is held once, in UTF-8.
QByteArray textAsUtf8(QXmlStreamReader &xml)
{
    QByteArray bytes;
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            bytes += xml.text().toUtf8();
            break;
        case QXmlStreamReader::EndElement:
        // The text so far is returned as if whole: only the reader's error state tells that it was
        // cut short.
        case QXmlStreamReader::Invalid:
            return bytes;
        case QXmlStreamReader::StartElement:
            // Qt's own words for it, in Qt's translation
            xml.raiseError(QCoreApplication::translate("QXmlStream", "Expected character data."));
            return bytes;
        default: // comments and processing instructions
            break;
        }
    }
}

void readProp(QXmlStreamReader &xml, DavResponse &response, bool found)
{
    while (xml.readNextStartElement()) {
        if (!found) {
            xml.skipCurrentElement();
        } else if (is(xml, Dav, "getetag")) {
            response.etag = xml.readElementText().trimmed();
        } else if (is(xml, CardDav, "address-data")) {
            response.card = textAsUtf8(xml);
        } else if (is(xml, Dav, "displayname")) {
            response.displayName = xml.readElementText().trimmed();
        } else if (is(xml, Dav, "resourcetype")) {
            while (xml.readNextStartElement()) {
                if (is(xml, CardDav, "addressbook"))
                    response.isAddressBook = true;
                // Needed after a match as well: it moves past the child's end, so that the loop
                // finds the next sibling.
                xml.skipCurrentElement();
            }
        } else if (is(xml, Dav, "current-user-principal")) {
            response.principal = firstHref(xml);
        } else if (is(xml, CardDav, "addressbook-home-set")) {
            response.home = firstHref(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readPropstat(QXmlStreamReader &xml, DavResponse &response)
{
    // The status follows the properties: they count once it says found.
    int status = 0;
    // Kept apart from the response until then: with getetag under a 200 and displayname under a
    // 404, only the first propstat may touch it.
    DavResponse found;
    bool sawProp = false;
    while (xml.readNextStartElement()) {
        if (is(xml, Dav, "status")) {
            status = statusOf(xml.readElementText());
        } else if (is(xml, Dav, "prop")) {
            sawProp = true;
            readProp(xml, found, true);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (!sawProp || status < 200 || status > 299)
        return;
    response.status = status;
    // Only filled values are copied, so a second successful propstat without an ETag does not wipe
    // the one the first brought.
    if (!found.etag.isEmpty())
        response.etag = found.etag;
    if (!found.card.isEmpty())
        response.card = found.card;
    if (!found.displayName.isEmpty())
        response.displayName = found.displayName;
    response.isAddressBook = response.isAddressBook || found.isAddressBook;
    if (!found.principal.isEmpty())
        response.principal = found.principal;
    if (!found.home.isEmpty())
        response.home = found.home;
}

DavResponse readResponse(QXmlStreamReader &xml)
{
    DavResponse response;
    int ownStatus = 0;
    while (xml.readNextStartElement()) {
        if (is(xml, Dav, "href"))
            response.href = xml.readElementText().trimmed();
        else if (is(xml, Dav, "status"))
            ownStatus = statusOf(xml.readElementText());
        else if (is(xml, Dav, "propstat"))
            readPropstat(xml, response);
        else
            xml.skipCurrentElement();
    }
    // The response's own status wins over its propstats: a card reported as removed may carry just
    // an href and a 404. Without one, a successful propstat leaves its 2xx here, while failed ones
    // alone, be they 403 or 404, end as 404.
    if (ownStatus)
        response.status = ownStatus;
    else if (!response.status)
        response.status = 404; // no property found: as good as gone
    return response;
}

[[noreturn]] void failGarbage(const QString &why)
{
    throw SyncError(SyncFailure{SyncFailureKind::UnreadableAnswer, {}, {}, 207, why});
}

QByteArray written(const std::function<void(QXmlStreamWriter &)> &fill)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    // Declared before an element is open, both namespaces are written on the root element that
    // `fill` starts.
    xml.writeNamespace(Dav, QStringLiteral("D"));
    xml.writeNamespace(CardDav, QStringLiteral("C"));
    fill(xml);
    xml.writeEndDocument();
    return body;
}

} // namespace

// Hands on each response once it is complete, before the rest is read. If the document breaks
// later, the earlier responses have already gone to `each` when SyncError is thrown, so they are
// no full listing until this returns. The token, empty if the server sent none, is returned only
// after the closing multistatus tag.
QString readMultistatus(QIODevice &body, const std::function<void(DavResponse &&)> &each)
{
    XmlPieces pieces(body);
    QXmlStreamReader xml(&pieces);
    if (!xml.readNextStartElement() || !is(xml, Dav, "multistatus"))
        failGarbage(xml.hasError() ? xml.errorString() : QStringLiteral("no multistatus element"));
    QString syncToken;
    while (xml.readNextStartElement()) {
        if (is(xml, Dav, "response")) {
            DavResponse response = readResponse(xml);
            if (xml.hasError())
                break;
            // A card marked goes unread, but what can be read of it names it.
            if (pieces.marked() && response.card.contains(XmlPieces::DamageMark)) {
                response.damaged = true;
                response.card.replace(XmlPieces::DamageMark, "");
            }
            each(std::move(response));
        } else if (is(xml, Dav, "sync-token")) {
            syncToken = xml.readElementText().trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        failGarbage(xml.errorString());
    return syncToken;
}

// For a body already in memory: the caller gets the whole list or a SyncError, never a partial
// list.
Multistatus parseMultistatus(const QByteArray &body)
{
    QByteArray held = body;
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    Multistatus result;
    result.syncToken =
        readMultistatus(buffer, [&](DavResponse &&response) { result.responses << std::move(response); });
    return result;
}

// Names come with a two-character prefix, which is cut off: "C:addressbook-home-set" becomes
// addressbook-home-set in the CardDAV namespace, "D:getetag" becomes getetag in DAV:. A bare
// "getetag" would go out as "tetag".
QByteArray propfindBody(const QList<QByteArray> &properties)
{
    return written([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(Dav, QStringLiteral("propfind"));
        xml.writeStartElement(Dav, QStringLiteral("prop"));
        for (const QByteArray &property : properties) {
            const bool card = property.startsWith("C:");
            xml.writeEmptyElement(card ? CardDav : Dav, QString::fromLatin1(property.mid(2)));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// Asks for ETags only, not for the cards, which multigetBody requests by href. Level 1 limits the
// report to the direct members of the collection.
QByteArray syncCollectionBody(const QString &syncToken)
{
    return written([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(Dav, QStringLiteral("sync-collection"));
        xml.writeTextElement(Dav, QStringLiteral("sync-token"), syncToken);
        xml.writeTextElement(Dav, QStringLiteral("sync-level"), QStringLiteral("1"));
        xml.writeStartElement(Dav, QStringLiteral("prop"));
        xml.writeEmptyElement(Dav, QStringLiteral("getetag"));
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// The ETag is asked for along with the card, so that both come from the same answer.
QByteArray multigetBody(const QStringList &hrefs)
{
    return written([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(CardDav, QStringLiteral("addressbook-multiget"));
        xml.writeStartElement(Dav, QStringLiteral("prop"));
        xml.writeEmptyElement(Dav, QStringLiteral("getetag"));
        xml.writeEmptyElement(CardDav, QStringLiteral("address-data"));
        xml.writeEndElement();
        for (const QString &href : hrefs)
            xml.writeTextElement(Dav, QStringLiteral("href"), href);
        xml.writeEndElement();
    });
}
