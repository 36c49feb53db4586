// Today's and the coming birthdays among a database's contacts, timed as a
// whole process by the caller against sqlite3 reading the same column:
//   birthday-bench DB [DAYS]   prints how many fall from today to DAYS days on (default 7)
#include "birthdays/birthdayscan.h"
#include "data/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: birthday-bench DB [DAYS]\n");
        return 2;
    }
    Connection reading(QStringLiteral("birthdays"));
    reading.setFileName(args[1]);
    reading.setReadOnly(true);
    reading.open();
    QElapsedTimer timer;
    timer.start();
    const std::vector<ComingBirthday> found =
        comingBirthdays(reading.handle(), QDate(2026, 12, 18), args.size() > 2 ? args[2].toInt() : 7);
    std::printf("%zu found in %lld ms\n", found.size(), timer.elapsed());
    return 0;
}
