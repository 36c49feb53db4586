#pragma once
#include "contactdb.h"
#include "desktop/errorboundary.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary working folder that is the current directory while the test
// runs, with its own settings and data folders (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME). Nothing of the
// user's own is touched.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    QString path(const QString &name = QString()) const;
    QString databasePath() const { return path(QStringLiteral("Nomirad.mdb")); }
    void createDatabase(const std::vector<ContactDb::Contact> &contacts) const;
    void createDatabaseWithSql(const QString &sql) const;
    QByteArray readFile(const QString &name) const;
    // The program's settings file in the sandbox's settings folder.
    QString configFile() const { return path(QStringLiteral("config/Nomirad/Nomirad.conf")); }
    void writeConfig(const QByteArray &ini) const;

private:
    QTemporaryDir m_dir;
    QString m_previousDirectory;
    QByteArray m_previousConfigHome;
    QByteArray m_previousDataHome;
    QByteArray m_previousCacheHome;
};

// Collects what the error boundary would show, instead of a modal box.
class ErrorRecorder {
public:
    ErrorRecorder();
    ~ErrorRecorder();
    QStringList messages;
    QString last() const { return messages.value(messages.size() - 1); }

private:
    ErrorBoundary::Reporter m_previous;
};

// Short contacts for fixtures: nickname, family name, mobile.
ContactDb::Contact contact(const QString &nik, const QString &family = QString(), const QString &mobile = QString());
// Contacts "Контакт 1" … "Контакт n", family names "Фамилия 1" … "Фамилия n":
// enough that some are far from what the window shows.
std::vector<ContactDb::Contact> numberedContacts(int count);

// Runs one SQL statement on the database file through a second connection,
// as another program would. Returns the error text, empty on success.
QString execOther(const QString &dbPath, const QString &sql);
// Reads one value from the database file through a second connection.
QString queryOther(const QString &dbPath, const QString &sql);

// Another program holding the database's write lock until release().
class OtherProgramLock {
public:
    OtherProgramLock(const QString &dbPath, const char *begin = "BEGIN IMMEDIATE");
    ~OtherProgramLock() { release(); }
    void release();

private:
    struct sqlite3 *m_db = nullptr;
};

class QWidget;
// Types text into a widget key by key, any script (QTest's own typing
// knows only ASCII).
void typeText(QWidget *widget, const QString &text);
