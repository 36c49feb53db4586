// The program's memory in its first seconds with 1,000,000 contacts, read
// from outside, each start with a settings folder of its own (a first start)
// and a tenth of a percent of the contacts born on today's date:
//   memory-bench report DATA [SECONDS]  five starts of the program, each paired with an empty Qt
//                                       window watched as long; the peaks of their anonymous plus
//                                       shared pages (RssAnon + RssShmem) and of their resident size
//   memory-bench watch SECONDS PROGRAM [ARG...]   one process watched: prints its two peaks in KiB
//   memory-bench empty-window           an empty Qt window, shown until it is ended
#include "benchsupport.h"
#include "contactdb.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

struct Peaks {
    long ownKib = 0;      // anonymous plus shared memory pages
    long residentKib = 0; // all resident pages, the program's files' too
};

// Starts `program` with a home of its own and watches it for `seconds`,
// every 20 ms, then ends it.
Peaks watch(const QString &program, const QStringList &arguments, const QString &folder, double seconds)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    Peaks peaks;
    if (!process.waitForStarted(-1))
        return peaks;
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < seconds * 1000) {
        const QByteArray status = Bench::processStatus(process.processId());
        if (status.isEmpty())
            break;
        peaks.ownKib =
            std::max(peaks.ownKib, Bench::statusKib(status, "RssAnon") + Bench::statusKib(status, "RssShmem"));
        peaks.residentKib = std::max(peaks.residentKib, Bench::statusKib(status, "VmRSS"));
        QThread::msleep(20);
    }
    process.kill();
    process.waitForFinished(-1);
    return peaks;
}

// The synthetic 1,000,000 with one contact in a thousand moved to today's
// birthday, made once a day.
QString databaseWithBirthdaysToday(const QString &data)
{
    const QDate today = QDate::currentDate();
    const QString path = QDir(data).absoluteFilePath(
        QStringLiteral("memory-1000000-%1.mdb").arg(today.toString(QStringLiteral("MMdd"))));
    if (QFile::exists(path))
        return path;
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    QFile::copy(Bench::syntheticDatabase(data, 1000000), partial);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(partial).constData(), &db);
    const QByteArray update = "UPDATE Nomirad SET Date='" + today.toString(QStringLiteral("dd.MM")).toLatin1()
                              + ".'||substr(Date,7) WHERE rowid%1000=7";
    const bool done = sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (done)
        QFile::rename(partial, path);
    return path;
}

int report(const QString &data, double seconds)
{
    const QString file = databaseWithBirthdaysToday(data);
    QTemporaryDir folder;
    const QString dir = Bench::folderWithDatabase(folder, file);
    const QString self = QCoreApplication::applicationFilePath();
    constexpr int Runs = 5;
    std::vector<double> own, resident, floorOwn, floorResident, ratio;
    for (int run = 0; run < Runs; ++run) {
        const Peaks program = watch(QStringLiteral(NOMIRAD_PROGRAM), {}, dir, seconds);
        const Peaks floor = watch(self, {QStringLiteral("empty-window")}, dir, seconds);
        own.push_back(program.ownKib / 1024.0);
        resident.push_back(program.residentKib / 1024.0);
        floorOwn.push_back(floor.ownKib / 1024.0);
        floorResident.push_back(floor.residentKib / 1024.0);
        ratio.push_back(double(program.ownKib) / std::max(1L, floor.ownKib));
    }
    const double fileMiB = double(QFileInfo(file).size()) / (1 << 20);
    std::printf("the program's first %.0f s on 1,000,000 contacts (file %.0f MiB, a third of it %.0f MiB), a new\n"
                "settings folder each start, %d starts, each against an empty Qt window; MiB, min/median/max\n",
                seconds, fileMiB, fileMiB / 3, Runs);
    const auto line = [](const char *what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-44s %7.1f/%7.1f/%7.1f\n", what, v.front(), v[v.size() / 2], v.back());
    };
    line("program, anonymous + shared pages at peak", own);
    line("empty window, anonymous + shared pages", floorOwn);
    line("ratio of the two", ratio);
    line("program, resident at peak (its files too)", resident);
    line("empty window, resident at peak", floorResident);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("empty-window")) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(320, 343);
        window.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (mode == QLatin1String("report") && args.size() >= 3) {
        return report(args[2], args.size() > 3 ? args[3].toDouble() : 30);
    }
    if (mode == QLatin1String("watch") && args.size() >= 4) {
        const Peaks peaks = watch(args[3], args.mid(4), QDir::currentPath(), args[2].toDouble());
        std::printf("%ld %ld\n", peaks.ownKib, peaks.residentKib);
        return 0;
    }
    std::fprintf(stderr, "usage: memory-bench report DATA [SECONDS] | watch SECONDS PROGRAM [ARG...] | empty-window\n");
    return 2;
}
