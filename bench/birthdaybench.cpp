// Today's and the coming birthdays among a database's contacts:
//   birthday-bench DB [DAYS]    how many fall from today to DAYS days on (default 7), and the time
//                               the search took; timed as a whole process by the caller against
//                               sqlite3 reading the same column
//   birthday-bench report DATA  the search at 1,000,000 contacts for 0, 1, 7 and 30 days, medians of 5
#include "benchsupport.h"
#include "birthdays/birthdayscan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

const QDate Today(2026, 12, 18);

// Milliseconds of one search on a connection of its own, as the reminder makes it.
double searchMs(const QString &path, int days, std::size_t &found)
{
    QElapsedTimer timer;
    timer.start();
    found = comingBirthdaysInFile(path, Today, days).size();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const QString &data)
{
    const QString path = Bench::syntheticDatabase(data, 1000000);
    std::printf(
        "birthdays among 1,000,000 contacts, from opening the file to the list sorted (ms, min/median/max of 5)\n");
    for (int days : {0, 1, 7, 30}) {
        std::vector<double> ms;
        std::size_t found = 0;
        for (int run = 0; run < 5; ++run)
            ms.push_back(searchMs(path, days, found));
        std::sort(ms.begin(), ms.end());
        std::printf("%3d days ahead: %7zu found, %6.0f/%6.0f/%6.0f\n", days, found, ms.front(), ms[2], ms.back());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("report")) {
        report(args[2]);
        return 0;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: birthday-bench DB [DAYS] | report DATA\n");
        return 2;
    }
    std::size_t found = 0;
    const double ms = searchMs(args[1], args.size() > 2 ? args[2].toInt() : 7, found);
    std::printf("%zu found in %.0f ms\n", found, ms);
    return 0;
}
