// Likely duplicates among a database's contacts:
//   duplicate-bench DB           the groups found, and the time the search took (the whole file
//                                read once, on a connection of its own, as the window's command does);
//                                timed as a whole process by the caller against sqlite3 printing the table
//   duplicate-bench report DATA  the search at 100,000 contacts paired run by run with sqlite3 reading
//                                the whole table, medians of 5
#include "benchsupport.h"
#include "contacts/duplicatesearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

int search(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const std::vector<DuplicateGroup> groups = findDuplicatesInFile(path, QDate(2027, 1, 3), nullptr);
    std::printf("%zu groups in %.0f ms\n", groups.size(), double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

void report(const QString &data, const QString &self)
{
    const QString path = Bench::syntheticDatabase(data, 100000);
    std::printf("likely duplicates among 100,000 contacts, whole processes (ms), paired with sqlite3 printing the "
                "table\n");
    std::vector<double> ours, floor, ratio;
    Bench::commandMs(self, {path}); // the page cache warm for both
    for (int run = 0; run < 5; ++run) {
        ours.push_back(Bench::commandMs(self, {path}));
        floor.push_back(Bench::commandMs(QStringLiteral("sqlite3"), {path, QStringLiteral("SELECT * FROM Nomirad")}));
        ratio.push_back(ours.back() / floor.back());
    }
    for (std::vector<double> *figures : {&ours, &floor, &ratio})
        std::sort(figures->begin(), figures->end());
    std::printf("search %6.0f  sqlite3 %6.0f  ratio %.2f (%.2f-%.2f)\n", ours[2], floor[2], ratio[2], ratio.front(),
                ratio.back());
    std::printf("%s\n", qPrintable(Bench::commandOutput(self, {path})));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("report")) {
        report(args[2], app.applicationFilePath());
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: duplicate-bench DB | report DATA\n");
        return 2;
    }
    return search(args[1]);
}
