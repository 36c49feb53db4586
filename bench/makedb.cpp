// nomirad-makedb: writes a new contact database.
//   nomirad-makedb demo FILE        a dozen contacts to try the program with
//   nomirad-makedb synthetic N FILE N generated contacts for benchmarks
#include "contactdb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("demo")) {
            ContactDb::create(args[1], ContactDb::demoContacts());
            return 0;
        }
        bool ok = false;
        const int count = args.size() == 3 ? args[1].toInt(&ok) : 0;
        if (args.size() == 3 && args[0] == QLatin1String("synthetic") && ok && count >= 0) {
            ContactDb::create(args[2], ContactDb::syntheticContacts(count));
            return 0;
        }
        std::fprintf(stderr, "usage: nomirad-makedb demo FILE | synthetic N FILE\n");
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "nomirad-makedb: %s\n", e.what());
        return 1;
    }
}
