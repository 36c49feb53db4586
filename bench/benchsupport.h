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
// One figure in KiB of a /proc/PID/status text ("VmHWM", "RssAnon", …), -1 when it has none.
inline long statusKib(const QByteArray &status, QByteArrayView field)
{
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith(field) && line.size() > field.size() && line[field.size()] == ':')
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The /proc status text of a process (this one when 0), empty once it is gone.
inline QByteArray processStatus(qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    return status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
}

inline long peakKib()
{
    return statusKib(processStatus(), "VmHWM");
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
