/*
 * Gives tests a private folder and environment, simple contacts, recorded errors, and a second
 * SQLite connection that acts as another program. Sandbox and ErrorRecorder change state of the
 * whole process and restore it when destroyed, so code that depends on them has to run during
 * their lifetime. execOther() and queryOther() share run(), which opens and closes a connection
 * per call, whereas OtherProgramLock keeps its connection open to hold a transaction.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <sqlite3.h>

Sandbox::Sandbox()
    : m_previousDirectory(QDir::currentPath()), m_previousConfigHome(qgetenv("XDG_CONFIG_HOME")),
      m_previousDataHome(qgetenv("XDG_DATA_HOME")), m_previousCacheHome(qgetenv("XDG_CACHE_HOME"))
{
    // A failed check in a constructor or helper records the failure and leaves only that function,
    // not the test.
    QVERIFY2(m_dir.isValid(), "cannot make a temporary folder");
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    // The old values were saved in the initializer list, before these lines overwrite them.
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toUtf8());
    QDir::setCurrent(m_dir.path());
}

Sandbox::~Sandbox()
{
    // Leaves the folder before m_dir, destroyed after this body, removes it.
    QDir::setCurrent(m_previousDirectory);
    // A null array means the variable was unset, an empty one that it was set to nothing; each is
    // restored as it was.
    if (m_previousConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_previousConfigHome);
    if (m_previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    if (m_previousCacheHome.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", m_previousCacheHome);
}

QString Sandbox::path(const QString &name) const
{
    return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
}

void Sandbox::createDatabase(const std::vector<ContactDb::Contact> &contacts) const
{
    ContactDb::create(databasePath(), contacts);
}

void Sandbox::createDatabaseWithSql(const QString &sql) const
{
    ContactDb::createWithSql(databasePath(), sql);
}

QByteArray Sandbox::readFile(const QString &name) const
{
    QFile file(path(name));
    // A missing file reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Sandbox::writeConfig(const QByteArray &ini) const
{
    // QFile does not create parent folders.
    QDir().mkpath(path(QStringLiteral("config/Nomirad")));
    QFile file(configFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
}

ErrorRecorder::ErrorRecorder()
{
    // The reporter holds this object's address until the destructor restores the previous one, so
    // nested recorders must go in reverse order.
    m_previous = ErrorBoundary::setReporter([this](const QString &message) { messages << message; });
}

ErrorRecorder::~ErrorRecorder()
{
    ErrorBoundary::setReporter(m_previous);
}

ContactDb::Contact contact(const QString &nik, const QString &family, const QString &mobile)
{
    ContactDb::Contact c;
    c.nikName = nik;
    c.family = family;
    c.mobile = mobile;
    return c;
}

std::vector<ContactDb::Contact> numberedContacts(int count)
{
    std::vector<ContactDb::Contact> contacts;
    for (int i = 1; i <= count; ++i)
        contacts.push_back(contact(QStringLiteral("Контакт %1").arg(i), QStringLiteral("Фамилия %1").arg(i)));
    return contacts;
}

namespace {

QString run(const QString &dbPath, const QString &sql, QString *value)
{
    sqlite3 *db = nullptr;
    // Without the create flag a missing file is an error rather than a new, empty database.
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    sqlite3_stmt *stmt = nullptr;
    QString error;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // One step completes a statement without rows or fetches a query's first row. Only the
        // first column is read, and a query with no rows leaves the value untouched.
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && value)
            *value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // Comes before closing, since sqlite3_close() refuses while a statement is open; a null
    // statement is accepted.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return error;
}

} // namespace

QString execOther(const QString &dbPath, const QString &sql)
{
    return run(dbPath, sql, nullptr);
}

QString queryOther(const QString &dbPath, const QString &sql)
{
    QString value;
    const QString error = run(dbPath, sql, &value);
    // The prefix makes a failed query visible in the test's comparison.
    return error.isEmpty() ? value : QStringLiteral("error: ") + error;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The character travels as the event's text, so no key code is needed for it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

OtherProgramLock::OtherProgramLock(const QString &dbPath, const char *begin)
{
    // The default BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the
    // first write.
    if (sqlite3_open(dbPath.toUtf8().constData(), &m_db) != SQLITE_OK
        || sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr) != SQLITE_OK)
        qWarning("another program could not take the lock");
}

void OtherProgramLock::release()
{
    // The destructor calls this again after an explicit release.
    if (!m_db)
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}
