/*
 * Converts and previews Access files and compares the results with known values. A converted
 * database is read back with SQL through queryOther, while failureOf turns the AppError of a
 * failed conversion into text that can be searched. The input files come from the directory named
 * by ACCESS_FIXTURES, some of them copied or cut into a Sandbox first. Functions ending in _data
 * supply the rows for the test of the same name, which runs once per row.
 */
#include "base/apperror.h"
#include "exchange/jetfile.h"
#include "exchange/workcontrol.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

// With ACCESS_FIXTURES unset the path starts at the root directory, and copying or opening the
// file there fails.
QString fixture(const char *name)
{
    return qEnvironmentVariable("ACCESS_FIXTURES") + QLatin1Char('/') + QLatin1String(name);
}

QByteArray digest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Gives the AppError's message, or an empty string when the conversion succeeds. The callers look
// for a non-empty text in the result, so an unexpected success fails their test too. Exceptions of
// other types pass through.
QString failureOf(const QString &jet, const QString &target)
{
    WorkControl control;
    try {
        convertJetFile(jet, target, control);
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class JetFileTest : public QObject {
    Q_OBJECT
private slots:
    void convertsEveryColumnAndValueAndLeavesTheAccessFileAsItWas_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Access 2002/2003") << fixture("contacts-jet4-2003.mdb");
        QTest::newRow("Access 2000") << fixture("contacts-jet4-2000.mdb");
    }
    void convertsEveryColumnAndValueAndLeavesTheAccessFileAsItWas()
    {
        QFETCH(QString, file);
        const Sandbox sandbox;
        const QString jet = sandbox.path(QStringLiteral("Nomirad.mdb"));
        // The conversion gets a copy, so even a converter that wrote to its source could not
        // change the fixture for later tests.
        QVERIFY(QFile::copy(file, jet));
        const QByteArray before = digest(jet);
        QVERIFY(isJetFile(jet));
        WorkControl control;
        const QString target = sandbox.path(QStringLiteral("new.mdb"));
        convertJetFile(jet, target, control);
        QCOMPARE(digest(jet), before);
        // Both names end in .mdb, so isJetFile cannot tell the two files apart by their ending.
        QVERIFY(!isJetFile(target));
        QCOMPARE(queryOther(target, QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('Nomirad')")),
                 QStringLiteral("ID,Nick,Family,Name,Lastname,Mobile,HomePhone,Mail,ICQ,Adress,Date,group"));
        QCOMPARE(queryOther(target, QStringLiteral("SELECT count(*) FROM Nomirad")), QStringLiteral("3"));
        // The autonumber stays the key that numbers new contacts.
        QCOMPARE(queryOther(target, QStringLiteral("SELECT type || '/' || pk FROM pragma_table_info('Nomirad') "
                                                   "WHERE name = 'ID'")),
                 QStringLiteral("INTEGER/1"));
        // In SQL, joining with NULL gives NULL, so losing any one of the three values spoils the
        // whole result. The address also shows that a line break arrives as a single \n.
        QCOMPARE(queryOther(target, QStringLiteral("SELECT Family || '|' || Adress || '|' || Date FROM Nomirad "
                                                   "WHERE ID=1")),
                 QStringLiteral("Иванов|Москва, ул. Тверская, д. 1\nкв. 2|17.05.1980"));
        // Contact 2 holds the extremes. Its memo of 6,000 characters is longer than a 4,096-byte
        // page, so it must be put together from several. Its date lies one day before 30.12.1899,
        // the day zero of Access, and is thus a negative number: -1.75 would be 18:00 on
        // 29.12.1899, and rounding it down to -2 would give the wrong day.
        QCOMPARE(queryOther(target, QStringLiteral("SELECT length(Adress) FROM Nomirad WHERE ID=2")),
                 QStringLiteral("6000"));
        // a birthday is a day: the time Access keeps beside it is left behind
        QCOMPARE(queryOther(target, QStringLiteral("SELECT Date FROM Nomirad WHERE ID=2")),
                 QStringLiteral("29.12.1899"));
        // typeof returns the word null for a NULL, so this tells a missing address from an empty
        // one and still joins to a visible text.
        QCOMPARE(
            queryOther(target, QStringLiteral("SELECT HomePhone || '|' || typeof(Adress) FROM Nomirad WHERE ID=3")),
            QStringLiteral("\"quoted\", comma|null"));
    }

    void jet3TextIsDecodedWithTheCodePageChosen()
    {
        // Bytes 0xC0-0xFF of a file from Russian Windows: Cyrillic in 1251,
        // accented Latin in the header's 1252.
        const QString file = fixture("testIndexCodesV1997.mdb");
        const JetPreview russian = previewJetFile(file, "CP1251", 300, QStringLiteral("Table1"));
        // A Jet 3 file is reported as version 0.
        QCOMPARE(russian.jetVersion, 0);
        QCOMPARE(russian.columns, QStringList({QStringLiteral("name"), QStringLiteral("data")}));
        QVERIFY(russian.rows.size() > 200);
        // A name that is not among the rows gives an empty string, which differs from each
        // expected value and so fails the comparison.
        const auto dataOf = [](const JetPreview &preview, const char *name) {
            for (const QStringList &row : preview.rows)
                if (row.value(0) == QLatin1String(name))
                    return row.value(1);
            return QString();
        };
        // The middle character of row192 is byte 192, or 0xC0: Cyrillic А in CP1251, a box-drawing
        // corner in CP866 and À in 1252. The letters around it are plain ASCII and read the same
        // in all three.
        QCOMPARE(dataOf(russian, "row192"), QStringLiteral("AAАAA"));
        QCOMPARE(dataOf(previewJetFile(file, "CP866", 300, QStringLiteral("Table1")), "row192"),
                 QStringLiteral("AA└AA"));
        // An empty code page leaves the choice to the file's header.
        QCOMPARE(dataOf(previewJetFile(file, {}, 300, QStringLiteral("Table1")), "row192"), QStringLiteral("AAÀAA"));
        // The table holds three contacts, so two rows show that the limit is kept.
        QCOMPARE(previewJetFile(fixture("contacts-jet4-2003.mdb"), {}, 2).rows.size(), 2);
    }

    void aFileThatCannotBeReadEndsInAMessageAndNoNewFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QFile good(fixture("contacts-jet4-2003.mdb"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray whole = good.readAll();
        QTest::newRow("cut short") << whole.left(5000) << "Не удаётся прочитать файл Access";
        // A file cut anywhere is damaged, never converted in part: inside a
        // page, at a page's end before the table, and at the last page,
        // which holds the end of a 6,000-character memo.
        const char *const cutShort = "файл повреждён: он обрезан";
        // 28 * 1024 is 28,672 bytes, exactly seven pages of 4,096. A size that divides evenly into
        // pages therefore does not prove a file whole.
        QTest::newRow("cut inside the catalog") << whole.left(28 * 1024) << cutShort;
        QTest::newRow("cut before the table, at a page's end") << whole.left(26 * 4096) << cutShort;
        // 26 pages are 106,496 bytes, so this cut falls 2,048 bytes into the next page, halfway
        // through it.
        QTest::newRow("cut at 108,544 bytes") << whole.left(108544) << cutShort;
        QTest::newRow("cut before the memo's last page") << whole.left(whole.size() - 4096) << cutShort;
        QFile jet2000(fixture("contacts-jet4-2000.mdb"));
        QVERIFY(jet2000.open(QIODevice::ReadOnly));
        QTest::newRow("Access 2000 cut at 108,544 bytes") << jet2000.readAll().left(108544) << cutShort;
        QFile cut(fixture("contacts-jet4-cut.mdb"));
        QVERIFY(cut.open(QIODevice::ReadOnly));
        QTest::newRow("pages missing") << cut.readAll() << cutShort;
        // These bytes are only a marker: the test sees them and copies a Jet 3 fixture instead of
        // writing them out.
        QTest::newRow("no contact table") << QByteArray("jet3") << "нет таблицы «Nomirad»";
        QTest::newRow("no Access file") << QByteArray("just text") << "это не файл Access";
    }
    void aFileThatCannotBeReadEndsInAMessageAndNoNewFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Sandbox sandbox;
        const QString jet = sandbox.path(QStringLiteral("in.mdb"));
        if (bytes == "jet3") {
            QVERIFY(QFile::copy(fixture("test2V1997.mdb"), jet));
        } else {
            // The file lives only in this block, so it is closed and its bytes are written out
            // before the conversion reads it.
            QFile file(jet);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QString target = sandbox.path(QStringLiteral("new.mdb"));
        const QString why = failureOf(jet, target);
        QVERIFY2(why.contains(message), qPrintable(why));
        // The message must also name the file that failed, by its full path.
        QVERIFY2(why.contains(jet), qPrintable(why));
        QVERIFY(!QFile::exists(target));
    }

    void aReaderThatComplainsWithoutEndIsStopped()
    {
        // As libmdb does on some damaged files: warnings without end, no rows.
        const Sandbox sandbox;
        const QString script = sandbox.path(QStringLiteral("loop.sh"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nwhile :; do echo 'Warning: catalog entry has wrong size' >&2; done\n");
        // Closing writes the script out and ends the write access, since a file still open for
        // writing may be refused for execution.
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        const QByteArray own = qgetenv("NOMIRAD_JET_READER");
        qputenv("NOMIRAD_JET_READER", script.toUtf8());
        // The Access file is a good one, so a failure here comes from the script. A converter that
        // waited for its output to end would never return.
        const QString why = failureOf(fixture("contacts-jet4-2003.mdb"), sandbox.path(QStringLiteral("new.mdb")));
        qputenv("NOMIRAD_JET_READER", own);
        QVERIFY2(why.contains(QStringLiteral("чтение не кончается")), qPrintable(why));
        QVERIFY(!QFile::exists(sandbox.path(QStringLiteral("new.mdb"))));
    }
};

QTEST_GUILESS_MAIN(JetFileTest)
#include "jetfiletest.moc"
