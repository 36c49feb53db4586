/*
 * Checks the matching rules of SearchText on single values, without a database. Each row of the
 * first test goes through foundIn() as a QString and through foundInUtf8() as bytes, and both must
 * give the expected answer. A second table covers narrows(), which tells whether a new text can
 * only find what an earlier one found. The last test tries very long text and text made from
 * invalid bytes.
 */
#include "search/searchtext.h"

#include <QTest>

class SearchTextTest : public QObject {
    Q_OBJECT
private slots:
    void findsTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("phoneField");
        QTest::addColumn<bool>("found");
        // Takes plain UTF-8 literals, so that a value can be given byte by byte, as the combining
        // mark below is.
        const auto row = [](const char *name, const char *typed, const char *value, bool phone, bool found) {
            QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromUtf8(value) << phone << found;
        };
        row("anywhere in the value", "ров", "Петров", false, true);
        row("not there", "Сидор", "Петров", false, false);
        row("case", "пЕТРОВ", "Петров", false, true);
        row("latin case", "SUPPORT@", "support@firma.ru", false, true);
        row("ё typed, е stored", "Алёна", "Алена", false, true);
        row("е typed, ё stored", "Семен", "Семён", false, true);
        row("capital Ё", "ЁЖИК", "ежик", false, true);
        // The bytes cc 88 are U+0308. The value thus has two characters where the typed text has
        // one, and they must still match.
        row("ё as е and a combining diaeresis", "Семён", "Семе\xcc\x88н", false, true);
        // In a phone field the groups 916 and 123 are found in this order despite the brackets
        // between them. Three rows further on they are swapped and must not match; with phoneField
        // false, the bracket and blank in the value prevent the match.
        row("phone digits", "916 123", "+7 (916) 123-45-67", true, true);
        row("phone as written", "(916) 123-45", "+7 (916) 123-45-67", true, true);
        row("phone digits not in a text field", "916 123", "+7 (916) 123-45-67", false, false);
        row("phone digits in order only", "123 916", "+7 (916) 123-45-67", true, false);
        // A single letter makes the whole text ordinary text, so its digits no longer get the
        // phone treatment.
        row("letters are no phone number", "916 abc", "+7 (916) 123", true, false);
        row("percent", "100%", "скидка 100%", false, true);
        // If % stood for any characters, 1%0 would match 100.
        row("percent is no wildcard", "1%0", "100", false, false);
        row("underscore is no wildcard", "a_c", "abc", false, false);
        row("quotes", "O'Brien \"Bob\"", "Mr O'Brien \"Bob\"", false, true);
        row("backslash", "C:\\путь", "C:\\путь\\файл", false, true);
        row("SQL", "' OR 1=1 --", "Петров", false, false);
        row("regular expression signs", ".*", "Петров", false, false);
        row("regular expression signs as typed", "(.*)", "a(.*)b", false, true);
        row("control character", "a\tb", "a\tb", false, true);
        // A tab matches a tab only; it is not treated as white space in general.
        row("control character is no blank", "a\tb", "a b", false, false);
        row("empty finds all", "", "Петров", false, true);
        row("every Russian capital", "абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", false,
            true);
        row("letters beyond Russian", "ÄÖ Éa", "x äö éA", false, true);
        row("Ukrainian letters", "ЇЖАК", "їжак", false, true);
        // The byte version is called with length 0 here.
        row("empty value", "а", "", false, false);
    }

    void findsTheTextAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(bool, phoneField);
        QFETCH(bool, found);
        QCOMPARE(SearchText(typed).foundIn(value, phoneField), found);
        // The same as the database hands it over.
        const QByteArray utf8 = value.toUtf8();
        QCOMPARE(SearchText(typed).foundInUtf8(utf8.constData(), int(utf8.size()), phoneField), found);
    }

    // A text typed further finds only what the shorter one found.
    void aTextTypedFurtherNarrowsTheSearch_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("narrows");
        QTest::newRow("a letter more") << "Петр"
                                       << "Петро" << true;
        // The earlier text may sit anywhere in the new one, not just at its start.
        QTest::newRow("a letter before") << "етр"
                                         << "Петр" << true;
        // Compared without regard to case or ё, алё is the beginning of АЛЕНА.
        QTest::newRow("case and ё") << "алё"
                                    << "АЛЕНА" << true;
        QTest::newRow("a letter less") << "Петро"
                                       << "Петр" << false;
        QTest::newRow("another text") << "Петр"
                                      << "Сидор" << false;
        // The first group is unchanged and the last one grows from 1 to 12, so this is still a
        // narrower search.
        QTest::newRow("a digit more") << "916 1"
                                      << "916 12" << true;
        // The new text is no longer a phone number, but a value that contains 916a also contains
        // 916.
        QTest::newRow("digits, then a letter") << "916"
                                               << "916a" << true;
        // The digits are the same, but splitting them into two groups does not count as typing
        // further.
        QTest::newRow("a phone number, grouped anew") << "9161"
                                                      << "916 1" << false;
        QTest::newRow("from nothing") << ""
                                      << "a" << true;
    }

    void aTextTypedFurtherNarrowsTheSearch()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, now);
        QFETCH(bool, narrows);
        QCOMPARE(SearchText(now).narrows(SearchText(earlier)), narrows);
    }

    void longAndBrokenTextIsMatchedLiterally()
    {
        // Invalid UTF-8 from the clipboard arrives as replacement characters.
        const QString broken = QString::fromUtf8("\xff\xfe\xc3");
        // The replacement characters must match themselves and, as the next check shows, nothing
        // else.
        QVERIFY(SearchText(broken).foundIn(QStringLiteral("x") + broken, false));
        QVERIFY(!SearchText(broken).foundIn(QStringLiteral("Петров"), false));
        const QString longText(10000, QLatin1Char('a'));
        QVERIFY(SearchText(longText).foundIn(longText + QStringLiteral("b"), false));
        // The value is one letter too short. If the typed text were cut at some smaller length, it
        // would wrongly be found here.
        QVERIFY(!SearchText(longText).foundIn(longText.left(9999), false));
    }
};

QTEST_MAIN(SearchTextTest)
#include "searchtexttest.moc"
