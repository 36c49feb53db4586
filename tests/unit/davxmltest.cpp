/*
 * Feeds WebDAV multistatus bodies to parseMultistatus and to XmlPieces and checks the card text
 * that comes out. Each body is built in memory around one piece of address data, read once by a
 * plain QXmlStreamReader over the whole array, and that reading is the standard the piecewise one
 * must match. The bodies are large so that many cuts fall inside them, at entities, CDATA,
 * comments and multi-byte letters. A separate test covers a control character, which XML itself
 * does not allow.
 */
#include "sync/davxml.h"
#include "sync/xmlpieces.h"

#include <QBuffer>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The address data goes in unescaped, so a caller may pass entities, CDATA or comments as markup.
// The etag holds its own quotes, and they belong to the value the tests expect.
QByteArray multistatus(const QByteArray &addressData)
{
    return "<?xml version=\"1.0\"?>\n<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
           "<D:response><D:href>/anna/contacts/a.vcf</D:href><D:propstat><D:prop><D:getetag>\"1\"</D:getetag>"
           "<C:address-data>"
           + addressData
           + "</C:address-data></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
             "<D:sync-token>t1</D:sync-token></D:multistatus>";
}

// The address data as a reader of the whole body reads it.
QByteArray readWhole(const QByteArray &body)
{
    // Text, entities and CDATA are joined by readElementText. A body that breaks off or lacks the
    // element gives an empty array, so the caller must check for that before comparing.
    QXmlStreamReader xml(body);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("address-data"))
            return xml.readElementText().toUtf8();
    return {};
}

QByteArray photoCard(int photoBytes)
{
    QByteArray photo(photoBytes, Qt::Uninitialized);
    // Every byte is set here, since the array starts uninitialized. The i / 251 term shifts the
    // pattern as it goes, so the photo does not simply repeat every 256 bytes.
    for (int i = 0; i < photoBytes; ++i)
        photo[i] = char(i * 7 + i / 251);
    QByteArray folded;
    const QByteArray base64 = photo.toBase64();
    // Base64 is cut into runs of 74 characters, each but the first led by a line end and one
    // space: 75 characters to a folded line.
    for (qsizetype i = 0; i < base64.size(); i += 74)
        folded += (i ? "\r\n " : "") + base64.mid(i, 74);
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Фото\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + folded + "\r\nEND:VCARD\r\n";
}

} // namespace

class DavXmlTest : public QObject {
    Q_OBJECT
private slots:
    // Read in pieces, a body gives the same card as read whole, and a long
    // text comes in pieces of bounded size, wherever the markup around the
    // cuts is.
    void aBodyReadInPiecesGivesWhatItHolds_data()
    {
        QTest::addColumn<QByteArray>("addressData");
        const QByteArray card = photoCard(600 << 10);
        QTest::newRow("a card with a photo") << card;
        QTest::newRow("entities all along") << QByteArray(card).replace("A", "&amp;").replace("B", "&#66;");
        QTest::newRow("in CDATA") << "<![CDATA[" + card + "]]>";
        // The extra markup holds > and -> that do not close it, so looking for the first > would
        // end the comment or the instruction too early.
        QTest::newRow("comments and instructions between") << card.left(200000) + "<!-- a - b <x> -> -->"
                                                                  + card.mid(200000, 300000) + "<?pi a > b?>"
                                                                  + card.mid(500000);
        // Each letter takes two bytes in UTF-8, so a cut by bytes can fall in the middle of one.
        QTest::newRow("Cyrillic text") << QStringLiteral("NOTE:%1").arg(QString(200000, QChar(0x0436))).toUtf8();
        QTest::newRow("CR LF everywhere") << QByteArray(300000, 'a').replace("aaaa", "a\r\na");
    }
    void aBodyReadInPiecesGivesWhatItHolds()
    {
        QFETCH(QByteArray, addressData);
        const QByteArray body = multistatus(addressData);
        const Multistatus read = parseMultistatus(body);
        QCOMPARE(read.responses.size(), 1);
        QCOMPARE(read.syncToken, QStringLiteral("t1"));
        QCOMPARE(read.responses[0].etag, QStringLiteral("\"1\""));
        const QByteArray whole = readWhole(body);
        QVERIFY(!whole.isEmpty());
        QVERIFY(read.responses[0].card == whole);
        QVERIFY(!read.responses[0].damaged);

        QByteArray held = body;
        QBuffer source(&held);
        source.open(QIODevice::ReadOnly);
        XmlPieces pieces(source);
        QXmlStreamReader xml(&pieces);
        qsizetype longest = 0;
        // This pass goes through the pieces directly to measure the longest single text event.
        // Text is counted in UTF-16 units, and CDATA is left out of both the measure and the
        // limit.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::Characters && !xml.isCDATA())
                longest = std::max(longest, xml.text().size());
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        if (!addressData.startsWith("<![CDATA["))
            QVERIFY2(longest <= 2 * XmlPieces::PieceBytes, qPrintable(QString::number(longest)));
    }

    // A control character a server wrote raw marks its card, and only it.
    void aRawControlCharacterMarksItsCard()
    {
        const Multistatus read = parseMultistatus(multistatus("BEGIN:VCARD\r\nFN:Плохой\x01\r\nEND:VCARD\r\n"));
        QCOMPARE(read.responses.size(), 1);
        QVERIFY(read.responses[0].damaged);
        // The mark used to carry the damage through the XML reader must not stay in the card.
        QVERIFY(!read.responses[0].card.contains(XmlPieces::DamageMark));
        QVERIFY(read.responses[0].card.contains("FN:Плохой"));
    }
};

QTEST_GUILESS_MAIN(DavXmlTest)
#include "davxmltest.moc"
