// The contact store with 1,000 to 1,000,000 contacts: opening the table as
// the program does (row ids and nicknames), random record moves (each reads
// a contact), memory. Every run is a fresh process, so the first touch of
// memory is paid as the program pays it.
//   storebench report FOLDER [RUNS]  all sizes, databases kept in FOLDER
//   storebench open FILE             one run; prints open ms, us per move, peak KiB
//   storebench baseline              an empty Qt program; prints peak KiB
#include "benchsupport.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <random>

namespace {

int openRun(const QString &file)
{
    Connection connection(QStringLiteral("ADOConnection1"));
    DataSet table(QStringLiteral("ADOTable1"));
    connection.setFileName(file);
    table.setConnection(&connection);
    table.setTableName(QStringLiteral("Nomirad"));
    table.setListField(1);
    const double openMs = Bench::medianMs(1, [&] {
        connection.open();
        table.open();
        table.last(); // where the start-up leaves it
    });
    const int count = table.recordCount();
    std::mt19937 random(7);
    std::vector<int> targets(1000);
    for (int &t : targets)
        t = int(random() % unsigned(count)) + 1;
    const double moveUs = Bench::medianMs(1,
                                          [&] {
                                              for (int t : targets)
                                                  table.setRecNo(t);
                                          })
                          * 1000.0 / double(targets.size());
    std::printf("%.3f %.3f %ld\n", openMs, moveUs, Bench::peakKib());
    return 0;
}

struct Spread {
    std::vector<double> values;
    void sort() { std::sort(values.begin(), values.end()); }
    double min() const { return values.front(); }
    double median() const { return values[values.size() / 2]; }
    double max() const { return values.back(); }
};

void report(const QString &folder, int runs)
{
    const QString self = QCoreApplication::applicationFilePath();
    const long baselineKib = Bench::commandOutput(self, {QStringLiteral("baseline")}).toLong();
    std::printf("empty Qt program peak memory: %ld KiB; each figure min / median / max of %d fresh processes\n\n",
                baselineKib, runs);
    std::printf("%9s %9s %22s %8s %7s %20s %9s %6s\n", "contacts", "file KiB", "open ms", "sqlite3", "ratio", "move us",
                "mem KiB", "x file");
    for (int count : {1000, 10000, 100000, 1000000}) {
        const QString file = Bench::syntheticDatabase(folder, count);
        const double fileKib = double(QFileInfo(file).size()) / 1024;
        Spread open, move, mem;
        Bench::commandOutput(self, {QStringLiteral("open"), file}); // warm the page cache
        for (int run = 0; run < runs; ++run) {
            const QStringList figures = Bench::commandOutput(self, {QStringLiteral("open"), file}).split(' ');
            open.values.push_back(figures.value(0).toDouble());
            move.values.push_back(figures.value(1).toDouble());
            mem.values.push_back(double(figures.value(2).toLong() - baselineKib));
        }
        open.sort(), move.sort(), mem.sort();
        const double shellMs =
            Bench::medianCommandMs(runs, QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT * FROM Nomirad")});
        std::printf("%9d %9.0f %6.1f/%6.1f/%6.1f %8.1f %7.2f %6.2f/%6.2f/%6.2f %9.0f %6.2f\n", count, fileKib,
                    open.min(), open.median(), open.max(), shellMs, open.median() / shellMs, move.min(), move.median(),
                    move.max(), mem.median(), mem.median() / fileKib);
    }
    std::printf("\nopen ms: connecting, opening the table and moving to its last record, in-process; sqlite3: whole\n"
                "shell process printing the table to /dev/null, median; move us: one RecNo move to a random record\n"
                "(1,000 moves / 1,000), reading its contact; mem: peak of the process above the empty Qt program.\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("baseline")) {
        std::printf("%ld\n", Bench::peakKib());
        return 0;
    }
    if (args.value(0) == QLatin1String("open") && args.size() == 2)
        return openRun(args[1]);
    if (args.value(0) == QLatin1String("report") && (args.size() == 2 || args.size() == 3)) {
        report(args[1], args.size() == 3 ? std::max(1, args[2].toInt()) : 5);
        return 0;
    }
    std::fprintf(stderr, "usage: storebench report FOLDER [RUNS] | open FILE | baseline\n");
    return 2;
}
