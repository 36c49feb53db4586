#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Which contact database the program works on: the file named on the
// command line; else "Nomirad.mdb" in the current directory when there is
// one; else the file opened or created last; else the per-user file.
struct DatabaseLocation {
    QString path;       // the file to open, or where a new one goes when none was found
    bool found = false; // something is there (a damaged file or a folder too: opening says so)
    QStringList lookedAt;
};

struct DatabasePlaces {
    QString named; // on the command line, or empty
    QString currentDirectory;
    QString remembered; // opened or created last, or empty
    QString perUser;    // $XDG_DATA_HOME/Nomirad/Nomirad.mdb
};

DatabaseLocation locateDatabase(const DatabasePlaces &places, const std::function<bool(const QString &)> &exists);

// The places on this machine, for these arguments (the program's own first).
DatabasePlaces databasePlaces(const QStringList &arguments);
// Where a new database goes by default.
QString perUserDatabasePath();
// The file opened or created last, kept per user with the options.
void rememberDatabase(const QString &path);
