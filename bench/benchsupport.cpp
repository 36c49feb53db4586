/*
 * Creates the folder and a database named after its contact count on first request, and returns
 * the existing file afterwards.
 */
#include "benchsupport.h"
#include "contactdb.h"

#include <QDir>

namespace Bench {

QString syntheticDatabase(const QString &folder, int count)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("contacts-%1.mdb").arg(count));
    if (!QFile::exists(path))
        ContactDb::create(path, ContactDb::syntheticContacts(count));
    return path;
}

} // namespace Bench
