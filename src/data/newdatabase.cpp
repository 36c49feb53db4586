/*
 * Builds a database under a temporary name and gives it the target's name once it is complete. The
 * contact table is one use of the general routine, which takes the filling step as a callback.
 * Failures to create, open or name the file become an AppError with the target's path, while what
 * the callback throws passes through unless it is a SqliteOpenFailure.
 */
#include "newdatabase.h"
#include "base/systemreason.h"
#include "sqlitefile.h"
#include "sqlitestatement.h"
#include "base/apperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char *const Schema = "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY AUTOINCREMENT, NikName TEXT, Family TEXT, "
                           "Name TEXT, Lastname TEXT, Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, "
                           "Adress TEXT, Date TEXT, \"group\" TEXT)";

} // namespace

void createContactDatabase(const QString &path)
{
    createDatabaseFile(path, [](sqlite3 *db) { sqliteExecute(db, Schema); });
}

void createDatabaseFile(const QString &path, const std::function<void(sqlite3 *)> &fill)
{
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    const auto fail = [&shown](const QString &why) {
        throw AppError(
            QCoreApplication::translate("Database", "Не удаётся создать базу контактов «%1»: %2.").arg(shown, why));
    };
    // exists() follows symbolic links and is false for a dangling one, so the link itself is
    // tested too.
    if (target.exists() || target.isSymLink())
        fail(QCoreApplication::translate("Database", "такой файл уже есть, и Nomirad не пишет поверх него"));
    if (!QDir().mkpath(target.absolutePath()))
        fail(QCoreApplication::translate("Database", "не удаётся создать папку «%1»")
                 .arg(QDir::toNativeSeparators(target.absolutePath())));

    // The draft lies in the target's own folder because a hard link cannot cross file systems.
    QTemporaryFile draft(target.absolutePath() + QStringLiteral("/.Nomirad-new-XXXXXX"));
    if (!draft.open())
        fail(systemReasonInWords(draft.errorString()));
    draft.close();
    const QByteArray draftName = QFile::encodeName(draft.fileName());
    try {
        // The connection lives only inside the try block, so the database is closed before the
        // file gets its final name.
        const SqliteFile db(draft.fileName(), {.writable = true});
        fill(db.handle());
    } catch (const SqliteOpenFailure &failure) {
        fail(failure.message());
    }
    QFile::remove(draft.fileName() + QStringLiteral("-journal"));
    // A hard link fails when the name is taken: nothing is written over.
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    if (::link(draftName.constData(), targetName.constData()) != 0) {
        // A file system without links (FAT on a memory stick): a rename,
        // which refuses a name that is taken too.
        if ((errno == EPERM || errno == EOPNOTSUPP) && QFile::rename(draft.fileName(), target.absoluteFilePath())) {
            // The rename took the draft's name away, so nothing is left to remove. After a
            // successful link the draft is still removed on return, and the file lives on under
            // the target's name.
            draft.setAutoRemove(false);
            return;
        }
        if (errno == EEXIST)
            fail(QCoreApplication::translate("Database", "такой файл уже есть, и Nomirad не пишет поверх него"));
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
}
