#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

// Small helpers of the benchmarks: medians of repeated runs, peak memory,
// generated databases kept between runs.
namespace Bench {

// Median in milliseconds of `runs` calls.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Peak resident memory of this process so far, in KiB.
inline long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Wall time in milliseconds of a whole command, its output thrown away.
inline double commandMs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double medianCommandMs(int runs, const QString &program, const QStringList &arguments)
{
    commandMs(program, arguments); // warm the page cache
    return medianMs(runs, [&] { commandMs(program, arguments); });
}

// The last line a command prints.
inline QString commandOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1);
}

// The folder holding the database as `Nomirad.mdb` (a link to it).
inline QString folderWithDatabase(QTemporaryDir &dir, const QString &database)
{
    QFile::link(QFileInfo(database).absoluteFilePath(), dir.filePath(QStringLiteral("Nomirad.mdb")));
    return dir.path();
}

// A synthetic database of `count` contacts in `folder`, made once.
QString syntheticDatabase(const QString &folder, int count);

} // namespace Bench
