// The editor page with many contacts: opening it, and scrolling the grid
// from top to bottom a screen at a time, each screen painted.
//   grid-bench report FOLDER
#include "benchsupport.h"
#include "contacts/browsepage.h"
#include "contacts/editorpage.h"
#include "contacts/mainwindow.h"
#include "ui_browsepage.h"
#include "ui_editorpage.h"
#include "ui_mainwindow.h"
#include "widgets/dbgrid.h"
#include "widgets/pagecontrol.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3 || QString::fromLocal8Bit(argv[1]) != QLatin1String("report")) {
        std::fprintf(stderr, "usage: grid-bench report FOLDER\n");
        return 2;
    }
    const QString file = Bench::syntheticDatabase(QString::fromLocal8Bit(argv[2]), 100000);
    QTemporaryDir dir;
    QFile::link(file, dir.filePath(QStringLiteral("Nomirad.mdb")));
    QDir::setCurrent(dir.path());

    MainWindow window;
    window.loadLayout();
    window.finishCreation();
    window.show();
    QCoreApplication::processEvents();

    const double openMs = Bench::medianMs(1, [&] {
        window.form().pageControl->setCurrentIndex(1);
        window.repaint();
    });
    DbGrid *grid = window.editorPage()->form().grid;
    grid->setFocus();
    QScrollBar *bar = grid->verticalScrollBar();
    bar->setValue(0);
    std::vector<double> screens;
    while (bar->value() < bar->maximum()) {
        screens.push_back(Bench::medianMs(1, [&] {
            bar->setValue(bar->value() + bar->pageStep());
            grid->viewport()->repaint();
        }));
    }
    std::sort(screens.begin(), screens.end());
    const double p99 = screens[size_t(double(screens.size()) * 0.99)];
    std::printf("opening the editor page with 100,000 contacts: %.1f ms\n", openMs);
    std::printf("scrolling top to bottom: %zu screens of %d rows; per screen median %.2f ms, 99th percentile %.2f ms,"
                " max %.2f ms\n",
                screens.size(), bar->pageStep(), screens[screens.size() / 2], p99, screens.back());
    return 0;
}
