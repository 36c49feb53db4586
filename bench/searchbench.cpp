// Search and sort with many contacts.
//   search-bench report FOLDER   all figures, databases kept in FOLDER
//   search-bench run FILE        one database: a keystroke in the search line until the list is painted
//   search-bench start DIR       the program started in DIR, sorted by nickname; ends once the sorted
//                                list is painted
//   search-bench floor FILE      an empty Qt window, then the sqlite3 shell reading the table
#include "benchsupport.h"
#include "benchwindow.h"
#include "app/largeallocations.h"
#include "app/startup.h"
#include "contacts/browsepage.h"
#include "contacts/contactstore.h"
#include "contacts/contactview.h"
#include "contacts/mainwindow.h"
#include "widgets/searchbar.h"
#include "data/dataset.h"
#include "ui_browsepage.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <tuple>
#include <unistd.h>

namespace {

// The longest the window's thread went without taking input, sampled by
// a timer that wants to run every 4 ms.
class StallMeter : public QObject {
public:
    // Ticks arrive only while the thread runs its event loop, so the gap between two ticks shows
    // how long it was busy: ticks at 4, 8 and 60 ms give a longest gap of 52. An idle window still
    // reads about 4.
    StallMeter()
    {
        m_timer.setInterval(4);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
            m_since.restart();
        });
    }
    // Both the maximum and the clock are reset, so one meter serves many runs without carrying a
    // gap over from the last.
    void start()
    {
        m_longest = 0;
        m_since.start();
        m_timer.start();
    }
    // The gap still open counts too: if the thread was blocked right up to this call, no tick has
    // recorded it yet.
    double stop()
    {
        m_timer.stop();
        return std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
    }

private:
    QTimer m_timer;
    // Runs from the last tick, or from start() before the first one.
    QElapsedTimer m_since;
    double m_longest = 0;
};

// One entry per run in both vectors, in run order until the caller sorts them.
struct Figures {
    std::vector<double> ms, stalls;
    int matches = 0;
};

// Times one change of the search line until the list shows the matches,
// painted: the last letter of `text` typed after the rest (its search
// done), or the whole text pasted into the empty line.
enum class Entry { LastLetter, Pasted };
// Each run first brings the view to a known state and lets it settle, then times a single edit. It
// returns with the line empty and the view idle, ready for the next call on the same window.
Figures timeKeystroke(MainWindow &window, const QString &text, Entry entry, int runs)
{
    SearchBar *bar = window.findChild<SearchBar *>(QStringLiteral("searchBar"));
    QWidget *list = window.browsePage()->form().nicknameList->viewport();
    // Events have to be processed while waiting, or neither the view's results nor the meter's
    // ticks would get through. The last pass handles what was still queued when the view stopped
    // working.
    const auto waitForView = [&] {
        while (window.view().isWorking())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
    };
    Figures f;
    StallMeter stalls;
    for (int run = 0; run < runs; ++run) {
        // Pasted, it follows a search it cannot narrow, so the whole table is read.
        bar->setText(entry == Entry::LastLetter ? text.chopped(1) : QStringLiteral("\x01"));
        waitForView();
        if (entry == Entry::Pasted) {
            // Emptying the line must not set off a search of its own, which would run into the
            // timed one. The blocker ends with this scope, so the insert below is announced as
            // usual.
            const QSignalBlocker quiet(bar);
            bar->clear();
        }
        QElapsedTimer timer;
        timer.start();
        stalls.start();
        if (entry == Entry::LastLetter) {
            // The key code is 0 because the line edit takes the letter from the event's text. For
            // «ов» the line already holds «о» and this types «в».
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text.right(1));
            QApplication::sendEvent(bar, &key);
        } else
            bar->insert(text);
        waitForView();
        // repaint() paints before it returns, whereas update() would only queue the painting and
        // leave it out of the time.
        list->repaint();
        f.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        f.stalls.push_back(stalls.stop());
    }
    // Read before the line is cleared, while the list still holds the matches of the last run.
    f.matches = window.store().contacts()->recordCount();
    bar->clear();
    waitForView();
    return f;
}

// Prints one line of 23 numbers that report() picks apart by position: four groups of five (rare
// typed, rare pasted, common typed, common pasted), then peak KiB, index ms and index KiB at 20,
// 21 and 22.
int run(const QString &file)
{
    // Declared before the window so that it is destroyed after it: the folder must outlast the
    // window that works in it.
    QTemporaryDir dir;
    QDir::setCurrent(Bench::folderWithDatabase(dir, file));
    MainWindow window;
    Bench::showAsStarted(window);
    window.form().findAction->trigger();
    // The first search has the index built; the figures are for searches after it.
    QElapsedTimer building;
    building.start();
    window.findChild<SearchBar *>(QStringLiteral("searchBar"))->setText(QStringLiteral("\x01"));
    // The search may finish before the index does, so both are waited for; otherwise index
    // building would leak into the timed runs.
    while (window.view().isWorking() || window.view().isIndexing())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double buildMs = double(building.nsecsElapsed()) / 1e6;
    // Taken now because a peak never falls: read after the timed searches, it would include their
    // memory as well.
    const long buildKib = Bench::peakKib();
    constexpr int Runs = 7;
    // A family name nobody has, and a syllable most family names have.
    for (const QString &text : {QStringLiteral("Щербакова"), QStringLiteral("ов")})
        for (Entry entry : {Entry::LastLetter, Entry::Pasted}) {
            Figures f = timeKeystroke(window, text, entry, Runs);
            // Sorting gives min, median (index 3 of 7) and max. It also breaks the pairing with
            // the stalls, of which only the largest is printed.
            std::sort(f.ms.begin(), f.ms.end());
            std::printf("%.1f %.1f %.1f %.1f %d ", f.ms.front(), f.ms[Runs / 2], f.ms.back(),
                        *std::max_element(f.stalls.begin(), f.stalls.end()), f.matches);
        }
    std::printf("%ld %.0f %ld\n", Bench::peakKib(), buildMs, buildKib);
    return 0;
}

// Ends the process once the list shows the contacts sorted, painted.
int start(int argc, char **argv, const QString &dir)
{
    QDir::setCurrent(dir);
    // The poll timer is made inside the callback because its parent is qApp, and no application
    // object exists yet at this point.
    QTimer::singleShot(0, [] {
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<MainWindow *>(w); window && window->isVisible()
                                                                  && window->store().contacts()->isOrdered()
                                                                  && !window->view().isWorking()) {
                    window->repaint();
                    // _exit() skips stdio's own flush and all destructors, so output is flushed by
                    // hand and the time for closing down stays out of the figure.
                    std::fflush(stdout);
                    _exit(0);
                }
        });
        poll->start(1);
    });
    return runNomirad(argc, argv);
}

// Measures by starting this same executable in its other modes, so each database size gets a
// process of its own and a peak not raised by earlier sizes.
void report(const QString &folder)
{
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("a change of the search line until the list shows the matches, painted (in one process,\n"
                "min / median / max of 7): the last letter typed after the rest of the text, and the whole text\n"
                "pasted; stall: the longest the window went without taking input meanwhile; rare: «Щербакова»,\n"
                "which nobody has; common: «ов», which every contact has; after the search index is read\n");
    std::printf("%9s %7s %22s %9s %22s %9s %8s %9s %9s\n", "contacts", "text", "last letter ms", "stall ms",
                "pasted ms", "stall ms", "found", "peak MiB", "file MiB");
    const int sizes[] = {10000, 100000, 1000000};
    std::vector<std::tuple<int, double, double>> builds;
    for (int count : sizes) {
        const QString file = Bench::syntheticDatabase(folder, count);
        const QStringList f = Bench::commandOutput(self, {QStringLiteral("run"), file}).split(QLatin1Char(' '));
        // A position the child did not print reads as 0 instead of running past the end of the
        // list.
        const auto n = [&](int i) { return f.value(i).toDouble(); };
        for (int t = 0; t < 2; ++t) {
            // Row 0 uses positions 0 to 9 and row 1 uses 10 to 19. Within a row the typed figures
            // start at 0 and the pasted ones at 5; the match count shown is the pasted one, at 9.
            const int at = t * 10;
            std::printf("%9d %7s %6.0f/%6.0f/%6.0f %9.0f %6.0f/%6.0f/%6.0f %9.0f %8s", count, t ? "common" : "rare",
                        n(at), n(at + 1), n(at + 2), n(at + 3), n(at + 5), n(at + 6), n(at + 7), n(at + 8),
                        qPrintable(f.value(at + 9)));
            // Memory and file size belong to the whole process, so they appear once per size, on
            // its second row.
            if (t)
                std::printf(" %9.0f %9.0f", n(20) / 1024, double(QFileInfo(file).size()) / 1048576);
            std::printf("\n");
        }
        // Kept until the table is complete, as the index figures are printed in a section of their
        // own.
        builds.push_back({count, n(21), n(22) / 1024});
    }
    std::printf("\nthe search index, read at the first search (in the background, the search itself reading the\n"
                "file meanwhile): time until it is there, and the peak memory then\n");
    for (const auto &[count, ms, mib] : builds)
        std::printf("%9d contacts: %6.0f ms %6.0f MiB\n", count, ms, mib);

    constexpr int Runs = 5;
    std::printf("\nstart to the list painted sorted by nickname (whole process, min / median / max of %d, each\n"
                "against the floor run next to it: an empty Qt window, then the sqlite3 shell reading the table)\n",
                Runs);
    std::printf("%9s %20s %20s %18s\n", "contacts", "program ms", "floor ms", "ratio");
    for (int count : {100000, 1000000}) {
        const QString file = Bench::syntheticDatabase(folder, count);
        QTemporaryDir dir;
        Bench::folderWithDatabase(dir, file);
        // A private configuration asks for the sorted list, since the start mode ends only once
        // the contacts are ordered. The user's own settings are left alone.
        QDir(dir.path()).mkpath(QStringLiteral("config/Nomirad"));
        QFile conf(dir.filePath(QStringLiteral("config/Nomirad/Nomirad.conf")));
        conf.open(QIODevice::WriteOnly);
        conf.write("[General]\nSort=alphabet\n");
        // Closing writes the buffered text out before a child process reads it.
        conf.close();
        // Child processes inherit this variable, so it has to be set before the first of them
        // starts.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        // The two commands run one after the other and their times are added.
        const auto floorMs = [&] {
            return Bench::commandMs(self, {QStringLiteral("floor")})
                   + Bench::commandMs(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT * FROM Nomirad")});
        };
        Bench::commandMs(self, {QStringLiteral("start"), dir.path()}); // warm the page cache
        floorMs();
        std::vector<double> program, floor, ratio;
        for (int run = 0; run < Runs; ++run) {
            program.push_back(Bench::commandMs(self, {QStringLiteral("start"), dir.path()}));
            floor.push_back(floorMs());
            // Each ratio pairs neighbouring runs, so a slow spell of the machine weighs on both
            // sides: 300 ms against 200 ms gives 1.50. It must be taken before the sorting below,
            // which orders the three lists separately; the median ratio need not equal the ratio
            // of the medians.
            ratio.push_back(program.back() / floor.back());
        }
        for (auto *v : {&program, &floor, &ratio})
            std::sort(v->begin(), v->end());
        std::printf("%9d %6.0f/%6.0f/%6.0f %6.0f/%6.0f/%6.0f %5.2f/%5.2f/%5.2f\n", count, program.front(),
                    program[Runs / 2], program.back(), floor.front(), floor[Runs / 2], floor.back(), ratio.front(),
                    ratio[Runs / 2], ratio.back());
    }
}

} // namespace

// The mode is read from argv directly, because it decides which application object is created, or
// whether start() leaves that to the program.
int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("run") && !path.isEmpty()) {
        returnLargeAllocationsToTheSystem(); // as the program does
        QApplication app(argc, argv);
        return run(path);
    }
    if (mode == QLatin1String("start") && !path.isEmpty()) {
        // With a count of 1 the program sees only its own name, not the mode and folder meant for
        // the bench.
        int one = 1;
        return start(one, argv, path);
    }
    if (mode == QLatin1String("floor")) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(320, 343);
        window.show();
        // Fires once exec() is running, after show(), so the process lasts just long enough to
        // paint one window.
        QTimer::singleShot(0, [&] {
            window.repaint();
            std::fflush(stdout);
            _exit(0);
        });
        return app.exec();
    }
    if (mode == QLatin1String("report") && !path.isEmpty()) {
        // No window is opened here, so a core application is enough; report() needs one to find
        // its own executable's path.
        QCoreApplication app(argc, argv);
        report(path);
        return 0;
    }
    // Also reached when a mode that needs a path was given none.
    std::fprintf(stderr, "usage: search-bench report FOLDER | run FILE | start DIR | floor\n");
    return 2;
}
