// Start-up and the list click with many contacts.
//   startupbench report FOLDER      all figures, databases kept in FOLDER
//   startupbench nomirad DIR        the program started in DIR; ends once its window is painted
//   startupbench empty-window       an empty Qt window; ends once it is painted
//   startupbench click DIR [N]      prints the median cost of one click on a name (among the first N), in us
#include "app/startup.h"
#include "benchsupport.h"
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
#include <random>
#include <unistd.h>

namespace {

// Ends the process as soon as the first top-level window has been painted.
class ExitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            QMetaObject::invokeMethod(qApp, [] { std::fflush(stdout); _exit(0); }, Qt::QueuedConnection);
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

QString folderWithDatabase(QTemporaryDir &dir, const QString &database)
{
    QFile::link(database, dir.filePath(QStringLiteral("Nomirad.mdb")));
    return dir.path();
}

// Clicks on random names among the first `spread` of the list (all when 0).
int click(int argc, char **argv, const QString &folder, int spread)
{
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    MainWindow window;
    window.loadLayout();
    window.finishCreation();
    window.show();
    QCoreApplication::processEvents();
    ListBox *list = window.browsePage()->form().nicknameList;
    const int n = spread > 0 ? std::min(spread, list->count()) : list->count();
    std::mt19937 random(3);
    std::vector<double> us;
    for (int i = 0; i < 1000; ++i) {
        const int row = int(random() % unsigned(n));
        list->setCurrentIndex(list->model()->index(row, 0));
        us.push_back(Bench::medianMs(1, [&] { emit list->picked(); }) * 1000);
    }
    std::sort(us.begin(), us.end());
    std::printf("%.2f\n", us[us.size() / 2]);
    return 0;
}

void report(const QString &folder)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString file = Bench::syntheticDatabase(folder, 100000);
    QTemporaryDir big;
    const QString bigFolder = folderWithDatabase(big, file);
    const double program = Bench::medianCommandMs(5, self, {QStringLiteral("nomirad"), bigFolder});
    const double empty = Bench::medianCommandMs(5, self, {QStringLiteral("empty-window")});
    const double shell = Bench::medianCommandMs(5, QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT * FROM Nomirad")});
    std::printf("start to main window painted, 100,000 contacts: %.0f ms (whole process, median of 5)\n", program);
    std::printf("floor: empty Qt window %.0f ms + sqlite3 shell reading the table %.0f ms = %.0f ms\n", empty, shell,
                empty + shell);
    std::printf("ratio to the floor: %.2f\n\n", program / (empty + shell));

    QTemporaryDir small;
    const QString smallFolder = folderWithDatabase(small, Bench::syntheticDatabase(folder, 10));
    std::printf("click on a name, median of 1,000 random clicks: 10 names %s us, 100,000 names %s us,\n"
                "100,000 names with the clicks among the first 10 %s us\n",
                qPrintable(Bench::commandOutput(self, {QStringLiteral("click"), smallFolder})),
                qPrintable(Bench::commandOutput(self, {QStringLiteral("click"), bigFolder})),
                qPrintable(Bench::commandOutput(self, {QStringLiteral("click"), bigFolder, QStringLiteral("10")})));
    std::printf("(a click shows the contact's fields: text never shown before costs Qt a layout; among 10 names\n"
                "the same texts come back)\n");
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
    if (mode == QLatin1String("click") && !path.isEmpty())
        return click(argc, argv, path, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0);
    if (mode == QLatin1String("report") && !path.isEmpty()) {
        QCoreApplication app(argc, argv);
        report(path);
        return 0;
    }
    std::fprintf(stderr, "usage: startupbench report FOLDER | nomirad DIR | empty-window | click DIR\n");
    return 2;
}
