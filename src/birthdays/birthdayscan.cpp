#include "birthdayscan.h"
#include "agewords.h"
#include "base/apperror.h"
#include "data/connection.h"
#include "data/sqlitestatement.h"
#include "data/sqlname.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace {

// The test of a date against the days looked for, for SQLite's pass.
constexpr char Test[] = "nomirad_birthday_in_window";

// Names as the table spells them; an empty one stands for a column the table lacks.
struct Columns {
    QString nickname; // the table's second column, whatever its name
    QString family;
    QString name;
    QString date;
};

// The position is tested before the names, so a second column called "Name" counts as the nickname
// and leaves `name` empty.
Columns columnsOf(sqlite3 *db)
{
    Columns columns;
    SqliteStatement info(db, "SELECT name FROM pragma_table_info('Nomirad')");
    for (int index = 0; info.step(); ++index) {
        const QString column = info.text(0);
        if (index == 1)
            columns.nickname = column;
        else if (column.compare(QLatin1String("Family"), Qt::CaseInsensitive) == 0)
            columns.family = column;
        else if (column.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            columns.name = column;
        else if (column.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
            columns.date = column;
    }
    if (columns.nickname.isEmpty())
        throw AppError(QCoreApplication::translate("Birthdays", "В базе нет таблицы контактов «Nomirad»."));
    return columns;
}

} // namespace

std::vector<ComingBirthday> comingBirthdays(sqlite3 *db, const QDate &today, int days,
                                            const std::atomic_bool *cancelled)
{
    std::vector<ComingBirthday> found;
    const Columns columns = columnsOf(db);
    if (columns.date.isEmpty())
        return found;
    // Which days of the year are in the window: one look-up a contact.
    std::array<std::array<bool, 32>, 13> inWindow{};
    for (int ahead = 0; ahead <= days; ++ahead) {
        const QDate day = today.addDays(ahead);
        inWindow[day.month()][day.day()] = true;
        if (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year()))
            inWindow[2][29] = true; // remembered on the 28th in a common year
    }
    // The dates are tested inside SQLite's pass, so that the names are read
    // only for the contacts found: a look-up by row afterwards would cost a
    // page read each. Once cancelled, no date is in the window.
    struct Window {
        const std::array<std::array<bool, 32>, 13> &days;
        QDate today;
        const std::atomic_bool *cancelled;
    } window{inWindow, today, cancelled};
    const auto inTheWindow = [](sqlite3_context *context, int, sqlite3_value **values) {
        const auto &w = *static_cast<const Window *>(sqlite3_user_data(context));
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
        const std::optional<BirthdayDate> birthday =
            text && !(w.cancelled && *w.cancelled)
                ? birthdayDateOf(QByteArrayView(text, sqlite3_value_bytes(values[0])), w.today)
                : std::nullopt;
        sqlite3_result_int(context, birthday && w.days[birthday->month][birthday->day]);
    };
    sqlite3_create_function(db, Test, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &window, inTheWindow, nullptr, nullptr);
    // Gone with the window it points to, after the statement that uses it.
    struct Unregister {
        sqlite3 *db;
        ~Unregister() { sqlite3_create_function(db, Test, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr); }
    } unregister{db};
    QStringList names;
    for (const QString &column : {columns.nickname, columns.family, columns.name})
        names << (column.isEmpty() ? QStringLiteral("NULL") : quoted(column));
    SqliteStatement dates(db, QStringLiteral("SELECT rowid,%1,%2 FROM Nomirad WHERE %3(%1)")
                                  .arg(quoted(columns.date), names.join(QLatin1Char(',')), QLatin1String(Test))
                                  .toUtf8());
    while (dates.step()) {
        const std::optional<BirthdayDate> birthday = birthdayDateOf(dates.utf8(1), today);
        if (!birthday) // in the window: the pass tested it
            continue;
        const NextBirthday next = nextBirthday(*birthday, today);
        if (next.daysLeft > days)
            continue;
        ComingBirthday birthdayFound{dates.integer(0), dates.text(2), {}, next};
        QStringList name;
        for (int column : {3, 4})
            if (const QString part = dates.text(column).trimmed(); !part.isEmpty())
                name << part;
        birthdayFound.name = name.join(QLatin1Char(' '));
        found.push_back(std::move(birthdayFound));
    }
    std::sort(found.begin(), found.end(), [](const ComingBirthday &a, const ComingBirthday &b) {
        if (a.next.daysLeft != b.next.daysLeft)
            return a.next.daysLeft < b.next.daysLeft;
        return a.nickname.compare(b.nickname, Qt::CaseInsensitive) < 0;
    });
    return found;
}

std::vector<ComingBirthday> comingBirthdaysInFile(const QString &path, const QDate &today, int days,
                                                  const std::atomic_bool *cancelled)
{
    Connection reading(QStringLiteral("birthdays"));
    reading.setFileName(path);
    reading.setReadOnly(true);
    reading.open();
    // One pass over the whole table through a small page cache: mapping the
    // file instead was slower and held all its pages in the program's
    // resident memory while the pass ran.
    sqlite3_exec(reading.handle(), "PRAGMA cache_size=64", nullptr, nullptr, nullptr);
    return comingBirthdays(reading.handle(), today, days, cancelled);
}

QString birthdayLine(const ComingBirthday &birthday)
{
    QString line = birthday.nickname.isEmpty() ? birthday.name : birthday.nickname;
    if (!birthday.nickname.isEmpty() && !birthday.name.isEmpty() && birthday.name != birthday.nickname)
        line += QStringLiteral(" (%1)").arg(birthday.name);
    // This is the age reached on the coming birthday, not today's: for someone born in January
    // 1980, a line made in December 2025 says 46.
    if (birthday.next.ageToBe > 0)
        line += QStringLiteral(", ") + ageInWords(birthday.next.ageToBe);
    return line;
}
