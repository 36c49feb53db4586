/*
 * Builds a SQLite table of awkward contacts, reads it into a SearchIndex through TableScan, and
 * checks the index's hits against a plain pass over the same contacts with SearchText. database()
 * makes the table, indexOf() fills an index from it, and foundByTheRules() works out the expected
 * ids without touching either. This relies on the contacts being inserted and counted in the same
 * order, so that both sides give a row the same id.
 */
#include "search/searchindex.h"
#include "search/searchtext.h"
#include "data/tablescan.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <sqlite3.h>

// The search index must find exactly what the matching rules find in the
// table itself, whatever the text and the values.
class SearchIndexTest : public QObject {
    Q_OBJECT

    struct Contact {
        // A null pointer stands for a NULL in the table, which is kept apart from an empty string.
        const char *family;
        const char *mobile;
        const char *icq;
    };
    // Values of every kind the rules treat apart.
    const std::vector<Contact> m_contacts{
        {"Петров", "+7 (916) 123-45-67", "12345"},
        {"Семён", "8 495 000-00-00", nullptr},
        {"Се\xcc\x88мин", nullptr, "916123"},
        {"O'Brien \"Bob\"", "(916) 1", "a_c%"},
        {"C:\\путь\\файл", "", "a\tb"},
        {"x äö éA", "٣٤٥", "ЇЖАК"},
        {"скидка 100%", "9161 23", "\x01\x12"},
        {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "+7 916 555", "(.*)"},
        {"broken \xff\xfe utf-8", "916-555", "ёлка"},
        {"цена 5€ “скидка” 😀", nullptr, "ä"},
        {nullptr, nullptr, nullptr},
    };

    // Holds both the database and the index's cache, and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_file;

    // Built on the first call and reused after that, so all tests read the same rows. ID is an
    // INTEGER PRIMARY KEY that the INSERT leaves out, so SQLite numbers the rows from 1 in the
    // order of insertion. foundByTheRules() counts on that.
    QString database()
    {
        if (!m_file.isEmpty())
            return m_file;
        m_file = m_dir.filePath(QStringLiteral("contacts.sqlite"));
        sqlite3 *db = nullptr;
        sqlite3_open(m_file.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY, Family TEXT, Mobile TEXT, ICQ TEXT)", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Nomirad (Family, Mobile, ICQ) VALUES (?, ?, ?)", -1, &insert, nullptr);
        // Each contact many times over, so that the index has many blocks
        // and each part of a search gets some.
        for (int copy = 0; copy < 400; ++copy)
            for (const Contact &c : m_contacts) {
                // SQLite numbers statement parameters from 1, not 0.
                int column = 1;
                for (const char *value : {c.family, c.mobile, c.icq}) {
                    // sqlite3_reset keeps the bound values, so a NULL has to be bound explicitly.
                    // Otherwise the row would take over the value of the contact before it.
                    // SQLITE_STATIC is enough for the others because they are string literals,
                    // which outlive the statement.
                    if (value)
                        sqlite3_bind_text(insert, column, value, -1, SQLITE_STATIC);
                    else
                        sqlite3_bind_null(insert, column);
                    ++column;
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        sqlite3_finalize(insert);
        sqlite3_close(db);
        return m_file;
    }

    // Reads the table into an index the way the window does, in `parts`.
    std::unique_ptr<SearchIndex> indexOf(int parts)
    {
        // One flag per field, in the order of pass.fields below: only the second, Mobile, is a
        // phone field. foundByTheRules() must mark the same one, or the two would search by
        // different rules.
        auto index = std::make_unique<SearchIndex>(m_dir.filePath(QStringLiteral("cache")),
                                                   std::vector<bool>{false, true, false});
        // The index is told the number of parts before the scan starts, and pass.parts must be the
        // same number, since the part given to add() and finishPart() comes from the scan.
        index->beginParts(parts);
        TableScan scan;
        TableScan::Pass pass;
        pass.path = database();
        pass.table = QStringLiteral("Nomirad");
        pass.rowIdName = QStringLiteral("ID");
        pass.fields = {QStringLiteral("Family"), QStringLiteral("Mobile"), QStringLiteral("ICQ")};
        pass.parts = parts;
        pass.eachRow = [&](int part, const TableScan::Row &row) { index->add(part, row); };
        pass.afterPart = [&](int part) { index->finishPart(part); };
        // Stays false if the scan fails before finish() is reached. The caller then gets a null
        // index, and its QVERIFY fails.
        bool written = false;
        pass.afterRows = [&](const std::atomic<bool> &) { written = index->finish(); };
        QEventLoop loop;
        pass.done = [&] { loop.quit(); };
        pass.failed = [&](const QString &message) {
            QWARN(qPrintable(message));
            loop.quit();
        };
        // The callbacks refer to local variables, which is sound because exec() below keeps this
        // function from returning until done or failed quits the loop. A quit() before exec()
        // would have no effect, so neither may be called from within start().
        scan.start(std::move(pass));
        loop.exec();
        return written ? std::move(index) : nullptr;
    }

    // What the rules find, row by row.
    std::vector<qint64> foundByTheRules(const SearchText &text) const
    {
        std::vector<qint64> found;
        // Counts every contact, found or not, to follow the table's ids: with 11 contacts to a
        // copy, the first contact has the ids 1, 12, 23 and so on. The result is therefore in
        // ascending order.
        qint64 id = 0;
        for (int copy = 0; copy < 400; ++copy)
            for (const Contact &c : m_contacts) {
                ++id;
                // Only the mobile is a phone field.
                const bool any = text.foundInUtf8(c.family, c.family ? int(strlen(c.family)) : 0, false)
                                 || text.foundInUtf8(c.mobile, c.mobile ? int(strlen(c.mobile)) : 0, true)
                                 || text.foundInUtf8(c.icq, c.icq ? int(strlen(c.icq)) : 0, false);
                if (any)
                    found.push_back(id);
            }
        return found;
    }

private slots:
    // No expected hits are listed here, because the test works them out from the rules. Several
    // texts mean something in SQL or in patterns: as a LIKE pattern, 1%0 would match "скидка
    // 100%", which does not contain those three characters in a row.
    void findsWhatTheRulesFind_data()
    {
        QTest::addColumn<QString>("typed");
        for (const char *typed : {"ров",
                                  "пЕТРОВ",
                                  "Семен",
                                  "семён",
                                  "ЁЛКА",
                                  "916 123",
                                  "(916) 123-45",
                                  "123 45",
                                  "12 34",
                                  "916",
                                  "9161",
                                  "916 1",
                                  "916-555",
                                  "95 00",
                                  "100%",
                                  "1%0",
                                  "a_c",
                                  "O'Brien \"Bob\"",
                                  "C:\\путь",
                                  "\\",
                                  "' OR 1=1 --",
                                  ".*",
                                  "(.*)",
                                  "äö é",
                                  "їжак",
                                  "\xef\xbf\xbd",
                                  "utf-8",
                                  "абвгдежзийклмнопрстуфхцчшщъыьэюя",
                                  "٣٤",
                                  "а",
                                  "ов",
                                  "й",
                                  "€",
                                  "“ск",
                                  "😀",
                                  "ä",
                                  "ї",
                                  "5€ “",
                                  "nobody"})
            QTest::newRow(typed) << QString::fromUtf8(typed);
        // Longer than any value in the table.
        QTest::newRow("10,000 letters") << QString(10000, QLatin1Char('a'));
        // Half of a surrogate pair is no character by itself and has no valid UTF-8 form.
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800));
    }

    void findsWhatTheRulesFind()
    {
        QFETCH(QString, typed);
        const SearchText text(typed);
        // Ends only the current data row; the other texts are still tried.
        if (!SearchIndex::answers(text))
            QSKIP("looked for in the table itself");
        const std::vector<qint64> expected = foundByTheRules(text);
        for (int parts : {1, 3}) {
            const auto index = indexOf(parts);
            QVERIFY(index);
            // 400 copies of 11 contacts make 4,400 rows. Contacts without any text count as well.
            QCOMPARE(index->rowCount(), qint64(400 * m_contacts.size()));
            for (int threads : {1, 2, 4}) {
                // Each thread gets a list of its own, created before the search, so the callback
                // needs no lock.
                std::vector<std::vector<qint64>> byThread(static_cast<size_t>(threads), std::vector<qint64>{});
                // Never set, so each search runs to its end.
                const std::atomic<bool> cancelled{false};
                QVERIFY(index->find(
                    text, {}, threads, [&](int t, qint64 id) { byThread[size_t(t)].push_back(id); }, cancelled));
                // The lists are joined without sorting. To equal the ascending expected ids, each
                // thread must report its own in order, and all of them must come before those of
                // the next thread.
                std::vector<qint64> found;
                for (const auto &ids : byThread)
                    found.insert(found.end(), ids.begin(), ids.end());
                // In id order, thread after thread.
                QCOMPARE(found, expected);
            }
        }
    }

    void textsItCannotAnswerAreLeftToTheTable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answers");
        QTest::newRow("plain") << QStringLiteral("Петров") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false;
        QTest::newRow("control character") << QStringLiteral("\x01") << false;
        QTest::newRow("digits beyond 0-9 in a phone number") << QString::fromUtf8("٣٤ 5") << false;
        QTest::newRow("a lone surrogate") << QString(QChar(0xDC00)) << false;
    }

    void textsItCannotAnswerAreLeftToTheTable()
    {
        // The first row is the counterexample: without it, an answers() that always said no would
        // pass.
        QFETCH(QString, typed);
        QFETCH(bool, answers);
        QCOMPARE(SearchIndex::answers(SearchText(typed)), answers);
    }

    void rowsToSkipAreLeftOut()
    {
        const auto index = indexOf(2);
        QVERIFY(index);
        const SearchText text(QStringLiteral("Петров"));
        std::vector<qint64> found;
        const std::atomic<bool> cancelled{false};
        // Of these only 1 is a hit, as the contact looked for has the ids 1, 12, 23, 34 and so on.
        // The ids 21 and 31 belong to other contacts, and skipping them must leave the result as
        // it is.
        const std::vector<qint64> skip{1, 21, 31};
        QVERIFY(index->find(
            text, skip, 1, [&](int, qint64 id) { found.push_back(id); }, cancelled));
        // The skipped ids are taken out of the full result afterwards, which keeps the rest in
        // order for the comparison.
        std::vector<qint64> expected = foundByTheRules(text);
        for (qint64 id : skip)
            expected.erase(std::remove(expected.begin(), expected.end(), id), expected.end());
        QCOMPARE(found, expected);
    }
};

QTEST_MAIN(SearchIndexTest)
#include "searchindextest.moc"
