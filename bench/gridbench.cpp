// The editor page with many contacts: the first switch to it against a
// later one and a plain repaint of the window, and PageDown in the grid,
// each key press timed until everything it caused has been painted, with
// the paints counted.
//   grid-bench report FOLDER   100,000 and 1,000,000 contacts, each in a fresh process
//   grid-bench run FILE        one database; prints the figures
#include "benchsupport.h"
#include "benchwindow.h"
#include "contacts/editorpage.h"
#include "contacts/mainwindow.h"
#include "contacts/contactstore.h"
#include "data/dataset.h"
#include "ui_editorpage.h"
#include "ui_mainwindow.h"
#include "widgets/dbgrid.h"
#include "widgets/pagecontrol.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Counts the paint events of the objects it is installed on and returns false, so that each event
// still reaches its widget and the painting measured stays real.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Lets everything a step posted run: timers, layouts, the repaint.
void settle()
{
    // Handling one event can post further ones, hence several passes. None of them waits for new
    // events, so a timer that is not yet due is left alone.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// Measures one database in this process and prints seven figures on one line. The report mode
// picks them out by position, so their order there and here has to agree.
int run(const QString &file)
{
    QTemporaryDir dir;
    // The working folder is changed before the window is made, so that the link named Nomirad.mdb
    // is in place when start-up runs.
    QDir::setCurrent(Bench::folderWithDatabase(dir, file));
    MainWindow window;
    Bench::showAsStarted(window);
    settle();

    // Timed once only, because the first switch can happen just once in a process. repaint()
    // paints at once instead of queuing the work, so the painting falls within the time.
    const double switchMs = Bench::medianMs(1, [&] {
        window.form().pageControl->setCurrentIndex(1);
        window.repaint();
    });
    settle();
    const double repaintMs = Bench::medianMs(21, [&] { window.repaint(); });
    std::vector<double> switches;
    for (int again = 0; again < 5; ++again) {
        // Going back to the browse page is left out of the time, and settle() clears what it
        // posted before the next switch is measured.
        window.form().pageControl->setCurrentIndex(0);
        window.repaint();
        settle();
        switches.push_back(Bench::medianMs(1, [&] {
            window.form().pageControl->setCurrentIndex(1);
            window.repaint();
        }));
        settle();
    }
    std::sort(switches.begin(), switches.end());
    const double laterSwitchMs = switches[switches.size() / 2];

    DbGrid *grid = window.editorPage()->form().grid;
    grid->setFocus();
    // Starts from the first row, so the key presses page down from the top.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    settle();
    // Separate counters for the rows and the row markers. They are installed after settle(), which
    // keeps the paints of the set-up out of the counts.
    PaintCounter rows, marker;
    grid->viewport()->installEventFilter(&rows);
    grid->verticalHeader()->viewport()->installEventFilter(&marker);
    constexpr int Presses = 200;
    // settle() is inside the timed part, so a press includes the paints it only posted.
    const double pageDownMs = Bench::medianMs(Presses, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        settle();
    });
    // The comparison for PageDown: the same two areas are asked to repaint with nothing else
    // changed. The counters stay installed during this loop too.
    const double floorMs = Bench::medianMs(Presses, [&] {
        grid->viewport()->update();
        grid->verticalHeader()->viewport()->update();
        settle();
    });
    // The loop above adds one requested paint per round to each counter, so Presses is subtracted
    // before dividing. With 400 row paints in all, (400 - 200) / 200 gives 1.00 per key.
    std::printf("%.3f %.3f %.3f %.3f %.3f %.2f %.2f\n", switchMs, laterSwitchMs, repaintMs, pageDownMs, floorMs,
                double(rows.paints - Presses) / Presses, double(marker.paints - Presses) / Presses);
    return 0;
}

} // namespace

// Only run builds a window and needs QApplication; report merely starts children and prints, so
// QCoreApplication is enough.
int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc == 3 && mode == QLatin1String("run")) {
        QApplication app(argc, argv);
        return run(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && mode == QLatin1String("report")) {
        QCoreApplication app(argc, argv);
        std::printf("%9s %10s %10s %10s %8s %8s %12s %12s %6s %14s\n", "contacts", "first ms", "later ms", "repaint ms",
                    "/later", "/repaint", "PageDown ms", "2 repaints", "ratio", "paints per key");
        for (int count : {100000, 1000000}) {
            const QString file = Bench::syntheticDatabase(QString::fromLocal8Bit(argv[2]), count);
            std::vector<QStringList> runs;
            // Each run is a new process, so every one contributes a true first switch. The child's
            // last output line is split at the blanks into its figures.
            for (int run = 0; run < 5; ++run)
                runs.push_back(
                    Bench::commandOutput(app.applicationFilePath(), {QStringLiteral("run"), file}).split(' '));
            // Each figure the median of the runs, the ratios those of the medians.
            const auto median = [&](int figure) {
                // Takes the figure at one position from all five runs: 4, 9, 5, 6 and 5 sort to 4,
                // 5, 5, 6, 9 and give 5. A figure that is absent or not a number counts as 0.
                std::vector<double> values;
                for (const QStringList &f : runs)
                    values.push_back(f.value(figure).toDouble());
                std::sort(values.begin(), values.end());
                return values[values.size() / 2];
            };
            std::printf("%9d %10.2f %10.2f %10.2f %8.2f %8.2f %12.2f %12.2f %6.2f %7.2f+%-6.2f\n", count, median(0),
                        median(1), median(2), median(0) / median(1), median(0) / median(2), median(3), median(4),
                        median(3) / median(4), median(5), median(6));
        }
        std::printf(
            "\nfirst: the first change to the editor page, painted; later: the same again after going back to\n"
            "the browse page (median of 5); repaint: the whole window painted again (median of 21);\n"
            "PageDown: one key press until all it caused is painted, median of 200; 2 repaints: the grid's\n"
            "rows and row markers asked to repaint, the same way; paints per key: of the rows, then of the row\n"
            "markers. Each figure the median of 5 processes.\n");
        return 0;
    }
    std::fprintf(stderr, "usage: grid-bench report FOLDER | run FILE\n");
    return 2;
}
