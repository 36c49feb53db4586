/*
 * Chooses the contact database to open and remembers the choice. databasePlaces() gathers the
 * possible paths from the arguments, the current directory, the settings and the user's data
 * folder; locateDatabase() picks one, asking the caller's exists function. What rememberDatabase()
 * stores comes back as the remembered place on a later run.
 */
#include "databaselocation.h"
#include "settings/settingtable.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

} // namespace

DatabaseLocation locateDatabase(const DatabasePlaces &places, const std::function<bool(const QString &)> &exists)
{
    DatabaseLocation location;
    if (!places.named.isEmpty()) {
        // Asked for by name: opening it says what is wrong with it, if anything.
        location.path = places.named;
        location.found = true;
        return location;
    }
    // The order of the list is the order of preference.
    QStringList candidates{QDir(places.currentDirectory).filePath(QStringLiteral("Nomirad.mdb"))};
    if (!places.remembered.isEmpty())
        candidates << places.remembered;
    candidates << places.perUser;
    for (const QString &candidate : candidates) {
        // The remembered file is often the per-user one; it is then checked and listed once.
        if (location.lookedAt.contains(candidate))
            continue;
        location.lookedAt << candidate;
        if (exists(candidate)) {
            location.path = candidate;
            location.found = true;
            return location;
        }
    }
    // Nothing exists: found stays false, and the path says where a new file goes.
    location.path = places.perUser;
    return location;
}

QString perUserDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Nomirad/Nomirad.mdb"));
}

DatabasePlaces databasePlaces(const QStringList &arguments)
{
    DatabasePlaces places;
    // Argument 0 is the program. The first one without a leading dash wins.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-'))) {
            places.named = QFileInfo(arguments[i]).absoluteFilePath();
            break;
        }
    places.currentDirectory = QDir::currentPath();
    try {
        if (const QString stored = readTextSetting(Setting::Database); QFileInfo(stored).isFile())
            places.remembered = stored; // anything else reads as none
    } catch (const std::exception &) {
        // an unreadable settings file is told about by the options
    }
    places.perUser = perUserDatabasePath();
    return places;
}

void rememberDatabase(const QString &path)
{
    // Stored as an absolute path, since the next run may start in another directory.
    writeSetting(Setting::Database, QFileInfo(path).absoluteFilePath());
}
