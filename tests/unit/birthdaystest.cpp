/*
 * Checks how birthdays are read, counted down to, worded, remembered as told and found in a
 * contact table. Nearly all expectations are counted from a fixed day, 18.12.2026, so they hold
 * whenever the tests run; the text conversions take no day and use the real one. Two tests are
 * driven by tables of rows, one for reading dates and one for the next birthday. Only the reminder
 * and table tests touch the disk, each in a temporary folder.
 */
#include "base/apperror.h"
#include "birthdays/agewords.h"
#include "birthdays/birthdaydate.h"
#include "birthdays/birthdaytext.h"
#include "birthdays/remindedlist.h"
#include "birthdays/birthdayscan.h"
#include "contactdb.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class BirthdaysTest : public QObject {
    Q_OBJECT
private slots:
    // The one birthday rule: every form people and programs write, what it
    // reads as, the days left (today 18.12.2026), and the text it goes out
    // as (vCard, CSV) and comes in as. What cannot be a date is no
    // birthday: it sorts last and travels as text.
    void datesAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");   // "d.m.y", empty for no date
        QTest::addColumn<int>("daysLeft");   // -1: none
        QTest::addColumn<QString>("iso");    // empty: goes out as text
        QTest::addColumn<QString>("stored"); // as it comes in
        // The date text doubles as the row's name, so a failure shows which date it was.
        const auto row = [](const char *text, const char *read, int days, const char *iso, const char *stored) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(read) << days
                                << QString::fromLatin1(iso) << QString::fromUtf8(stored);
        };
        // 13 days are left in December, then 31, 28, 31 and 30 for the full months and 12 in May:
        // 145.
        row("12.05.1980", "12.5.1980", 145, "1980-05-12", "12.05.1980");
        row("2.1.1970", "2.1.1970", 15, "1970-01-02", "2.1.1970");
        // Year 0 means that no year was given. Spaces are ignored in reading but kept in the
        // stored text.
        row(" 02.11 ", "2.11.0", 319, "--1102", " 02.11 ");
        // A birthday today counts as 0 days, while yesterday's in the next row is 364 days off.
        row("18.12.1941", "18.12.1941", 0, "1941-12-18", "18.12.1941");
        row("17.12.1990", "17.12.1990", 364, "1990-12-17", "17.12.1990");
        row("1.2.70", "1.2.1970", 45, "1970-02-01", "1.2.70");
        row("1.2.25", "1.2.2025", 45, "2025-02-01", "1.2.25"); // the last 25 up to today
        // 2027 would lie after today, so the century before is taken.
        row("1.2.27", "1.2.1927", 45, "1927-02-01", "1.2.27");
        // ISO forms come in rewritten with dots and two-digit day and month; text already dotted
        // comes in as typed.
        row("1985-11-02", "2.11.1985", 319, "1985-11-02", "02.11.1985");
        row("1991-12-20", "20.12.1991", 2, "1991-12-20", "20.12.1991");
        row("19851102", "2.11.1985", 319, "1985-11-02", "02.11.1985");
        // The time part is dropped.
        row("1985-11-02T00:00:00Z", "2.11.1985", 319, "1985-11-02", "02.11.1985");
        // The yearless vCard form puts the month first: 22 December, 4 days away.
        row("--1222", "22.12.0", 4, "--1222", "22.12");
        row("--11-02", "2.11.0", 319, "--1102", "02.11");
        row("1604-01-01", "1.1.0", 14, "--0101", "01.01"); // "year not known"
        row("16040101", "1.1.0", 14, "--0101", "01.01");
        // Typed with dots, 1604 also reads as no year, yet the stored text keeps it.
        row("01.01.1604", "1.1.0", 14, "--0101", "01.01.1604");
        // 2027 has no 29 February, so the count runs to the 28th: 13 + 31 + 28 = 72.
        row("29.02.2000", "29.2.2000", 72, "2000-02-29", "29.02.2000"); // 28.02.2027
        row("29.02", "29.2.0", 72, "--0229", "29.02");
        // 2001 was a common year, so this is no date, though the same day without a year is
        // accepted above. From here on each row is refused: no days, no ISO form, the text stored
        // unchanged.
        row("29.02.2001", "", -1, "", "29.02.2001");
        row("31.04.1990", "", -1, "", "31.04.1990");
        row("1980-02-30", "", -1, "", "1980-02-30");
        row("00.05.1990", "", -1, "", "00.05.1990");
        row("12.13.1990", "", -1, "", "12.13.1990");
        // A year has two or four digits, not three.
        row("1.2.197", "", -1, "", "1.2.197");
        // Leftover characters spoil the date, be it a final dot or a word after the year.
        row("12.05.", "", -1, "", "12.05.");
        row("12.05.1980 г.", "", -1, "", "12.05.1980 г.");
        row("завтра", "", -1, "", "завтра");
        row("12/05/1980", "", -1, "", "12/05/1980");
        row("1.2.3.4", "", -1, "", "1.2.3.4");
        row("", "", -1, "", "");
    }
    void datesAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const QDate today(2026, 12, 18);
        const std::optional<BirthdayDate> date = birthdayDateOf(text.toUtf8(), today);
        QCOMPARE(date ? QStringLiteral("%1.%2.%3").arg(date->day).arg(date->month).arg(date->year) : QString(), read);
        // The same text goes through the UTF-8 and the UTF-16 overload, which must agree on
        // whether it is a date.
        const std::optional<BirthdayDate> fromText = birthdayDateOf(QStringView(text), today);
        QCOMPARE(fromText.has_value(), date.has_value());
        // QTEST compares with the named column of the current row; -1 stands for no date.
        QTEST(daysToNextBirthday(text.toUtf8(), today).value_or(-1), "daysLeft");
        // The conversions' two-digit years count from the real today.
        if (!text.contains(QLatin1String(".25")) && !text.contains(QLatin1String(".27"))) {
            // The row "1.2.70" needs no exception, as 70 reads as 1970 on any real day before
            // 2070.
            QTEST(isoBirthday(text), "iso");
            QTEST(storedBirthday(text), "stored");
        }
    }

    void theNextBirthdayAndTheAgeToBe_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("moved");
        // The age is the one reached on the next birthday: 2026 - 1941 = 85.
        QTest::newRow("today") << QDate(2026, 12, 18) << 18 << 12 << 1941 << QDate(2026, 12, 18) << 0 << 85 << false;
        // Without a birth year the age is 0.
        QTest::newRow("tomorrow") << QDate(2026, 12, 18) << 19 << 12 << 0 << QDate(2026, 12, 19) << 1 << 0 << false;
        // 2 January has passed this year, so the age counts to 2027: 27.
        QTest::newRow("past: next year") << QDate(2026, 12, 18) << 2 << 1 << 2000 << QDate(2027, 1, 2) << 15 << 27
                                         << false;
        // Kept on 28 February, 8 days on, and flagged as moved; the leap year below keeps the 29th
        // and the flag stays false.
        QTest::newRow("29.02 in a common year")
            << QDate(2027, 2, 20) << 29 << 2 << 1988 << QDate(2027, 2, 28) << 8 << 39 << true;
        QTest::newRow("29.02 in a leap year")
            << QDate(2028, 2, 20) << 29 << 2 << 1988 << QDate(2028, 2, 29) << 9 << 40 << false;
    }
    void theNextBirthdayAndTheAgeToBe()
    {
        QFETCH(QDate, today);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        const NextBirthday next = nextBirthday({day, month, year}, today);
        QTEST(next.date, "next");
        QTEST(next.daysLeft, "daysLeft");
        QTEST(next.ageToBe, "age");
        QTEST(next.movedFrom29February, "moved");
    }

    // Who was told is kept per file and per day: contact 1 of one file is
    // not contact 1 of another; the same file by another path is the same.
    void remindersAreKeptPerFileAndDay()
    {
        const QTemporaryDir folder;
        // Both files are empty, so their keys cannot differ by content.
        for (const char *name : {"one.mdb", "two.mdb"})
            QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
        const QString one = reminderFileKey(folder.filePath(QStringLiteral("one.mdb")));
        const QString two = reminderFileKey(folder.filePath(QStringLiteral("two.mdb")));
        QVERIFY(one != two);
        QCOMPARE(reminderFileKey(folder.path() + QStringLiteral("/./one.mdb")), one);
        const QDate today(2026, 12, 18);
        RemindedList reminded(QString(), today);
        // The arguments are the file key, the contact's number and the days ahead at which the
        // reminder was given.
        reminded.add(one, 1, 0);
        // Goes through the text form and back, as a saved list would.
        const RemindedList kept(reminded.text(), today);
        QVERIFY(kept.contains(one, 1, 0));
        QVERIFY(!kept.contains(two, 1, 0));
        QVERIFY(!kept.contains(one, 1, 1)); // a day ahead is told apart
        // The same text read a day later counts nobody as told.
        QVERIFY(!RemindedList(reminded.text(), today.addDays(1)).contains(one, 1, 0));
        // The ids-only line of earlier versions names no file: nobody.
        QVERIFY(!RemindedList(QStringLiteral("2026-12-18 1:0"), today).contains(one, 1, 0));
    }

    void agesAsRussianSaysThem()
    {
        // The word follows the last digit, 1, 2 to 4 or the rest, except that 11 to 14 take "лет".
        // So 21 and 101 go with 1, but 111 goes with 11.
        const QList<QPair<int, const char *>> ages = {
            {1, "1 год"},   {2, "2 года"},   {5, "5 лет"},   {11, "11 лет"},   {14, "14 лет"},
            {21, "21 год"}, {22, "22 года"}, {85, "85 лет"}, {101, "101 год"}, {111, "111 лет"}};
        for (const auto &[years, words] : ages)
            QCOMPARE(ageInWords(years), QString::fromUtf8(words));
        QCOMPARE(daysInWords(3), QStringLiteral("через 3 дня"));
        QCOMPARE(daysInWords(7), QStringLiteral("через 7 дней"));
    }

    // One pass finds today's and the coming ones, soonest first; a date
    // that cannot be read is passed over.
    void theComingBirthdaysAreFoundInTheTable()
    {
        const Sandbox sandbox;
        // Hides the shared helper of the same name, which sets neither first name nor date.
        const auto contact = [](const char *nickname, const char *family, const char *name, const char *date) {
            ContactDb::Contact c;
            c.nikName = QString::fromUtf8(nickname);
            c.family = QString::fromUtf8(family);
            c.name = QString::fromUtf8(name);
            c.date = QString::fromUtf8(date);
            return c;
        };
        // Within 3 days of 18.12.2026 fall two birthdays today and one on the 20th. 31 February is
        // unreadable, 20 January is 33 days off, and yesterday's is 364 days off.
        const std::vector<ContactDb::Contact> contacts = {
            contact("Бабушка", "Соколова", "Нина", "18.12.1941"), contact("Дед", "", "", "--1220"),
            contact("Сломанная", "", "", "31.02.1990"),           contact("Далёкий", "", "", "20.01.1990"),
            contact("Вчерашний", "", "", "17.12.1990"),           contact("Аня", "", "", "2008-12-18")};
        ContactDb::create(sandbox.databasePath(), contacts);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(sandbox.databasePath()).constData(), &db);
        // The scan works on a connection the caller opens and closes.
        const std::vector<ComingBirthday> found = comingBirthdays(db, QDate(2026, 12, 18), 3);
        sqlite3_close(db);
        QStringList lines;
        // Putting the days left first lets one comparison check order, countdown and wording.
        for (const ComingBirthday &birthday : found)
            lines << QStringLiteral("%1 %2").arg(birthday.next.daysLeft).arg(birthdayLine(birthday));
        // Аня was added last but comes before Бабушка on the same day, so insertion order does not
        // decide. Дед has no birth year and so no age.
        QCOMPARE(lines, QStringList({QStringLiteral("0 Аня, 18 лет"),
                                     QStringLiteral("0 Бабушка (Соколова Нина), 85 лет"), QStringLiteral("2 Дед")}));
    }
};

// The class is declared in this source file, so its generated moc code has to be included below.
QTEST_MAIN(BirthdaysTest)
#include "birthdaystest.moc"
