// Start-up and the list click with many contacts.
//   startupbench report FOLDER      all figures, databases kept in FOLDER
//   startupbench nomirad DIR        the program started in DIR; ends once its window is painted
//   startupbench empty-window       an empty Qt window; ends once it is painted
//   startupbench click DIR [N]      prints the median cost of one click on a name the list shows (among
//                                   the first N), in us
//   startupbench click-cold DIR [N]    the same with the processor's caches evicted before each click
//   startupbench click-unseen DIR [N]  the same for names clicked before the list has painted them
#include "app/startup.h"
#include "benchsupport.h"
#include "benchwindow.h"
#include "contacts/browsepage.h"
#include "contacts/editorpage.h"
#include "contacts/mainwindow.h"
#include "ui_browsepage.h"
#include "ui_editorpage.h"
#include "ui_mainwindow.h"
#include "widgets/listbox.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <map>
#include <random>
#include <unistd.h>

namespace {

// Ends the process as soon as the first top-level window has been painted.
class ExitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(stdout);
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

bool exitAfterPaint = false;

void installExitAfterPaint()
{
    if (exitAfterPaint)
        qApp->installEventFilter(new ExitAfterPaint);
}
Q_COREAPP_STARTUP_FUNCTION(installExitAfterPaint)

enum class Click { Shown, ShownCold, Unseen };

// Evicts the processor's caches, as the rest of the desktop does while a
// user looks at the screen between two clicks.
void evictCaches()
{
    static std::vector<char> other(64 << 20);
    for (size_t i = 0; i < other.size(); i += 64)
        ++other[i];
}

// Clicks on random names among the first `spread` of the list (all when 0).
// A name is first brought into the list and painted, as a user sees it
// before clicking it (and the program has the time to read what it shows);
// with Unseen the click comes at once, on a name never painted; with
// ShownCold the caches are evicted before it.
int click(int argc, char **argv, const QString &folder, int spread, Click kind)
{
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    MainWindow window;
    Bench::showAsStarted(window);
    ListBox *list = window.browsePage()->form().nicknameList;
    const int n = spread > 0 ? std::min(spread, list->count()) : list->count();
    std::mt19937 random(3);
    std::vector<double> us;
    for (int i = 0; i < 1000; ++i) {
        const int row = int(random() % unsigned(n));
        list->setCurrentIndex(list->model()->index(row, 0));
        if (kind != Click::Unseen)
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
        if (kind == Click::ShownCold)
            evictCaches();
        us.push_back(Bench::medianMs(1, [&] { emit list->picked(); }) * 1000);
    }
    std::sort(us.begin(), us.end());
    std::printf("%.2f\n", us[us.size() / 2]);
    return 0;
}

void report(const QString &folder)
{
    const QString self = QCoreApplication::applicationFilePath();
    constexpr int Runs = 7;
    std::printf("start to main window painted (whole process, min / median / max of %d, each against the floor run\n"
                "next to it: an empty Qt window, then the sqlite3 shell printing the table to /dev/null)\n",
                Runs);
    std::printf("%9s %20s %20s %18s\n", "contacts", "program ms", "floor ms", "ratio");
    std::vector<QTemporaryDir> folders(3);
    const int sizes[] = {10000, 100000, 1000000};
    for (int s = 0; s < 3; ++s) {
        const QString file = Bench::syntheticDatabase(folder, sizes[s]);
        const QString dir = Bench::folderWithDatabase(folders[size_t(s)], file);
        std::vector<double> program, floor, ratio;
        const auto floorMs = [&] {
            return Bench::commandMs(self, {QStringLiteral("empty-window")})
                   + Bench::commandMs(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT * FROM Nomirad")});
        };
        Bench::commandMs(self, {QStringLiteral("nomirad"), dir}); // warm the page cache
        floorMs();
        for (int run = 0; run < Runs; ++run) {
            program.push_back(Bench::commandMs(self, {QStringLiteral("nomirad"), dir}));
            floor.push_back(floorMs());
            ratio.push_back(program.back() / floor.back());
        }
        for (auto *v : {&program, &floor, &ratio})
            std::sort(v->begin(), v->end());
        std::printf("%9d %6.0f/%6.0f/%6.0f %6.0f/%6.0f/%6.0f %5.2f/%5.2f/%5.2f\n", sizes[s], program.front(),
                    program[Runs / 2], program.back(), floor.front(), floor[Runs / 2], floor.back(), ratio.front(),
                    ratio[Runs / 2], ratio.back());
    }

    QTemporaryDir small;
    const QString smallFolder = Bench::folderWithDatabase(small, Bench::syntheticDatabase(folder, 10));
    std::printf(
        "\nclick on a name, median of 1,000 random clicks, us: a name the list shows, right after it\n"
        "was painted; the same with the processor's caches evicted first, as after a pause; a name never shown\n");
    std::printf("%9s %10s %10s %12s\n", "names", "shown", "cold", "never shown");
    const auto line = [&](const char *what, const QString &dir, const QString &spread) {
        const auto us = [&](const char *mode) {
            return Bench::commandOutput(self, {QLatin1String(mode), dir, spread});
        };
        std::printf("%9s %10s %10s %12s\n", what, qPrintable(us("click")), qPrintable(us("click-cold")),
                    qPrintable(us("click-unseen")));
    };
    line("10", smallFolder, QStringLiteral("0"));
    line("100,000", folders[1].path(), QStringLiteral("0"));
    line("1,000,000", folders[2].path(), QStringLiteral("0"));
    line("first 10", folders[1].path(), QStringLiteral("10"));
    std::printf("(a click shows the contact's fields: text never shown before costs Qt a layout; among the first\n"
                "10 names of 100,000 the same texts come back)\n");
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("nomirad") && !path.isEmpty()) {
        exitAfterPaint = true;
        QDir::setCurrent(path);
        int one = 1;
        return runNomirad(one, argv);
    }
    if (mode == QLatin1String("empty-window")) {
        exitAfterPaint = true;
        QApplication app(argc, argv);
        QWidget window;
        window.resize(320, 343);
        window.show();
        return app.exec();
    }
    const std::map<QString, Click> clicks = {{QStringLiteral("click"), Click::Shown},
                                             {QStringLiteral("click-cold"), Click::ShownCold},
                                             {QStringLiteral("click-unseen"), Click::Unseen}};
    if (clicks.count(mode) && !path.isEmpty())
        return click(argc, argv, path, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0, clicks.at(mode));
    if (mode == QLatin1String("report") && !path.isEmpty()) {
        QCoreApplication app(argc, argv);
        report(path);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: startupbench report FOLDER | nomirad DIR | empty-window | click[-cold|-unseen] DIR [N]\n");
    return 2;
}
