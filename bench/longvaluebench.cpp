// Contacts whose address is one long run of letters with no blank: picking
// such a contact on the browse page (its fields shown and painted), and the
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
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3 || QString::fromLocal8Bit(argv[1]) != QLatin1String("report")) {
        std::fprintf(stderr, "usage: longvalue-bench report FOLDER\n");
        return 2;
    }
    for (int length : {60000, 500000, 3000000}) {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        std::vector<ContactDb::Contact> contacts(2);
        contacts[0].nikName = QStringLiteral("short");
        contacts[0].adress = QStringLiteral("Москва, Тверская, 1");
        contacts[1].nikName = QStringLiteral("long");
        for (int i = 0; i < length; ++i)
            contacts[1].adress += QChar(u'A' + i % 26);
        ContactDb::create(dir.filePath(QStringLiteral("Nomirad.mdb")), contacts);

        MainWindow window;
        Bench::showAsStarted(window);
        ListBox *list = window.browsePage()->form().nicknameList;
        const auto pick = [&](int row) {
            list->setCurrentIndex(list->model()->index(row, 0));
            emit list->picked();
            window.repaint();
        };
        std::vector<double> ms;
        for (int i = 0; i < 5; ++i) {
            pick(0);
            ms.push_back(Bench::medianMs(1, [&] { pick(1); }));
        }
        std::sort(ms.begin(), ms.end());
        const double gridMs = Bench::medianMs(1, [&] {
            window.form().pageControl->setCurrentIndex(1);
            window.repaint();
        });
        std::printf("address of %7d characters without a blank: pick %.1f ms (median of 5, max %.1f), "
                    "editor page painted over it %.1f ms\n",
                    length, ms[2], ms[4], gridMs);
    }
    return 0;
}
