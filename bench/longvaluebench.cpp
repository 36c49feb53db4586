// Contacts with one very long value: picking such a contact on the browse
// page (its fields shown and painted), showing its name's tooltip, and the
// editor page's grid painted over it.
//   longvalue-bench report FOLDER
#include "benchsupport.h"
#include "benchwindow.h"
#include "contactdb.h"
#include "contacts/browsepage.h"
#include "contacts/editorpage.h"
#include "contacts/mainwindow.h"
#include "ui_browsepage.h"
#include "ui_editorpage.h"
#include "ui_mainwindow.h"
#include "widgets/dbgrid.h"
#include "widgets/listbox.h"
#include "widgets/pagecontrol.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QToolTip>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// One measurement: a label, the length of the value in characters, and a function that puts the
// value into the contact field under test.
struct Case {
    const char *what;
    int length;
    bool blanks; // a blank every eight characters, else none
    std::function<void(ContactDb::Contact &, const QString &)> set;
};

// Builds a repeating alphabet, with every eighth character replaced by a blank if asked: length 10
// gives "abcdefg ij" with blanks and "abcdefghij" without. The two kinds differ in whether text
// layout finds places to break the line.
QString longValue(int length, bool blanks)
{
    QString value;
    value.reserve(length);
    for (int i = 0; i < length; ++i)
        value += blanks && i % 8 == 7 ? QChar(u' ') : QChar(u'a' + i % 26);
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Checked after QApplication is made, since that takes Qt's own options out of argc and argv.
    if (argc != 3 || QString::fromLocal8Bit(argv[1]) != QLatin1String("report")) {
        std::fprintf(stderr, "usage: longvalue-bench report FOLDER\n");
        return 2;
    }
    const std::vector<Case> cases = {
        {"address, no blank", 3'000'000, false, [](auto &c, auto &v) { c.adress = v; }},
        {"address, words", 3'000'000, true, [](auto &c, auto &v) { c.adress = v; }},
        {"address, words", 10'500'000, true, [](auto &c, auto &v) { c.adress = v; }},
        {"mail, no blank", 10'000'000, false, [](auto &c, auto &v) { c.mail = v; }},
        {"nickname, no blank", 750'000, false, [](auto &c, auto &v) { c.nikName = v; }},
    };
    for (const Case &c : cases) {
        // Each case has its own folder, database and window, so nothing read or laid out for one
        // value carries over to the next, and ContactDb::create meets no existing file.
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        // The short contact in front gives the list something to move away to, so that each pick
        // of the long one is a real change.
        std::vector<ContactDb::Contact> contacts(2);
        contacts[0].nikName = QStringLiteral("short");
        contacts[0].adress = QStringLiteral("Москва, Тверская, 1");
        contacts[1].nikName = QStringLiteral("long");
        // Comes after the nickname is set, so that in the nickname case the long value replaces
        // "long".
        c.set(contacts[1], longValue(c.length, c.blanks));
        ContactDb::create(dir.filePath(QStringLiteral("Nomirad.mdb")), contacts);

        MainWindow window;
        Bench::showAsStarted(window);
        ListBox *list = window.browsePage()->form().nicknameList;
        // Changing the current index is followed by emitting picked() by hand, as no mouse or key
        // event takes part. The immediate repaint puts the painting into the time.
        const auto pick = [&](int row) {
            list->setCurrentIndex(list->model()->index(row, 0));
            emit list->picked();
            window.repaint();
        };
        // The first pick reads the contact from the file; later ones show it again.
        std::vector<double> ms;
        // Six rounds, with the return to the short contact untimed. The first is taken out as
        // firstMs; the other five are sorted, so ms[2] is their median and ms[4] their maximum.
        for (int i = 0; i < 6; ++i) {
            pick(0);
            ms.push_back(Bench::medianMs(1, [&] { pick(1); }));
        }
        const double firstMs = ms.front();
        ms.erase(ms.begin());
        std::sort(ms.begin(), ms.end());
        // Row 1 is the long contact. The rectangle is in viewport coordinates, and the help event
        // wants the global position as well.
        const QPoint overName = list->itemRect(1).center();
        const double tooltipMs = Bench::medianMs(3, [&] {
            QHelpEvent help(QEvent::ToolTip, overName, list->viewport()->mapToGlobal(overName));
            QApplication::sendEvent(list->viewport(), &help);
            QApplication::processEvents();
            // Hides the tip so that the next of the three rounds has to show it again.
            QToolTip::hideText();
        });
        const double gridMs = Bench::medianMs(1, [&] {
            window.form().pageControl->setCurrentIndex(1);
            window.repaint();
        });
        // The grid's cell editor opened on the long value (the way to edit it).
        DbGrid *grid = window.editorPage()->form().grid;
        // Finds the column by its content, since the cases fill different fields: it looks in row
        // 1 for a value at least as long as the one set, and stays at column 1 if there is none.
        int longColumn = 1;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->index(1, column).data(Qt::EditRole).toString().size() >= c.length)
                longColumn = column;
        // Covers moving to the cell, creating its editor with the long text and painting the
        // result.
        const double cellMs = Bench::medianMs(1, [&] {
            grid->setCurrentIndex(grid->model()->index(1, longColumn));
            grid->edit(grid->currentIndex());
            window.repaint();
        });
        window.form().pageControl->setCurrentIndex(0);
        std::printf("%-20s %9d chars: first pick %6.1f ms, again %6.1f ms (median of 5, max %6.1f), "
                    "name's tooltip shown %5.1f ms, editor page painted over it %5.1f ms, its cell opened for editing "
                    "%7.1f ms\n",
                    c.what, c.length, firstMs, ms[2], ms[4], tooltipMs, gridMs, cellMs);
        // Shows each result as soon as its case is done, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    return 0;
}
