// The contact store with 1,000, 10,000 and 100,000 contacts: opening the
// table, the record count, the nickname pass, random record moves, memory.
//   storebench report FOLDER   all sizes, databases kept in FOLDER
//   storebench open-pass FILE  one open and nickname pass; prints peak KiB
//   storebench baseline        an empty Qt program; prints peak KiB
#include "benchsupport.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <random>

namespace {

struct Store {
    Connection connection{QStringLiteral("ADOConnection1")};
    DataSet table{QStringLiteral("ADOTable1")};
    explicit Store(const QString &file)
    {
        connection.setFileName(file);
        table.setConnection(&connection);
        table.setTableName(QStringLiteral("Nomirad"));
    }
};

qsizetype nicknamePass(DataSet &table)
{
    qsizetype chars = 0;
    const int n = table.recordCount();
    for (int i = 0; i < n; ++i) {
        chars += table.fieldText(1).size();
        table.next();
    }
    return chars;
}

int openPass(const QString &file)
{
    Store store(file);
    store.connection.open();
    store.table.open();
    const qsizetype chars = nicknamePass(store.table);
    std::printf("%lld %ld\n", static_cast<long long>(chars), Bench::peakKib());
    return 0;
}

void report(const QString &folder)
{
    const QString self = QCoreApplication::applicationFilePath();
    const long baselineKib = Bench::commandOutput(self, {QStringLiteral("baseline")}).toLong();
    std::printf("empty Qt program peak memory: %ld KiB\n\n", baselineKib);
    std::printf("%8s %9s %8s %8s %9s %9s %8s %7s %9s %9s %6s\n", "contacts", "file KiB", "open ms", "count ms",
                "pass ms", "open+pass", "sqlite3", "ratio", "recno us", "mem KiB", "x file");
    for (int count : {1000, 10000, 100000}) {
        const QString file = Bench::syntheticDatabase(folder, count);
        const double fileKib = double(QFileInfo(file).size()) / 1024;
        double openMs = 0, passMs = 0, countMs = 0, moveUs = 0;
        const double totalMs = Bench::medianMs(5, [&] {
            Store store(file);
            openMs = Bench::medianMs(1, [&] {
                store.connection.open();
                store.table.open();
            });
            countMs = Bench::medianMs(1, [&] { (void)store.table.recordCount(); });
            passMs = Bench::medianMs(1, [&] { nicknamePass(store.table); });
            std::mt19937 random(7);
            std::vector<int> targets(1000);
            for (int &t : targets)
                t = int(random() % unsigned(count)) + 1;
            moveUs = Bench::medianMs(5, [&] {
                for (int t : targets)
                    store.table.setRecNo(t);
            }) * 1000.0 / double(targets.size()); // ms for 1,000 moves = us per move
        });
        (void)totalMs;
        const double shellMs = Bench::medianCommandMs(5, QStringLiteral("sqlite3"),
                                                      {file, QStringLiteral("SELECT * FROM Nomirad")});
        const long peak = Bench::commandOutput(self, {QStringLiteral("open-pass"), file}).section(' ', 1).toLong();
        std::printf("%8d %9.0f %8.1f %8.4f %9.1f %9.1f %8.1f %7.2f %9.3f %9ld %6.2f\n", count, fileKib, openMs, countMs,
                    passMs, openMs + passMs, shellMs, (openMs + passMs) / shellMs, moveUs, peak - baselineKib,
                    double(peak - baselineKib) / fileKib);
    }
    std::printf("\nopen+pass: in-process median of 5; sqlite3: whole shell process printing the table to /dev/null,\n"
                "median of 5; recno us: one RecNo move (1,000 random moves / 1,000); mem: peak of a process that opens\n"
                "and passes the table, above the empty Qt program.\n");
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
    if (args.value(0) == QLatin1String("open-pass") && args.size() == 2)
        return openPass(args[1]);
    if (args.value(0) == QLatin1String("report") && args.size() == 2) {
        report(args[1]);
        return 0;
    }
    std::fprintf(stderr, "usage: storebench report FOLDER | open-pass FILE | baseline\n");
    return 2;
}
