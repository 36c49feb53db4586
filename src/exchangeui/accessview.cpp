#include "accessview.h"
#include "base/systemreason.h"
#include "base/apperror.h"
#include "dialogs/codepagedialog.h"
#include "exchange/jetfile.h"
#include "progressrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

void AccessView::close()
{
    m_copy.clear();
    m_accessPath.clear();
}

namespace {

QString copiesFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("Nomirad"));
}

// A copy's lock says a living run of the program shows it; a lock is
// stale only when the run that took it is gone, however old it is.
std::unique_ptr<QLockFile> lockOf(const QString &copy)
{
    auto lock = std::make_unique<QLockFile>(copy + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

// A copy and what SQLite keeps beside it.
void removeCopy(const QString &copy)
{
    for (const char *end : {"", "-wal", "-shm", "-journal"})
        QFile::remove(copy + QLatin1String(end));
}

} // namespace

AccessView::AccessView()
{
    const QDir folder(copiesFolder());
    for (const QString &name : folder.entryList({QStringLiteral("access-*.sqlite")}, QDir::Files)) {
        const QString copy = folder.filePath(name);
        if (const std::unique_ptr<QLockFile> lock = lockOf(copy))
            removeCopy(copy);
    }
}

AccessView::~AccessView()
{
    for (const QString &copy : std::as_const(m_copies))
        removeCopy(copy);
}

QString AccessView::open(const QString &accessPath, QWidget *parent)
{
    const QString copy =
        QDir(copiesFolder())
            .filePath(QStringLiteral("access-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::Id128)));
    QDir().mkpath(copiesFolder());
    std::unique_ptr<QLockFile> lock = lockOf(copy);
    const QString label =
        QCoreApplication::translate("AccessView", "Чтение файла Access «%1»…").arg(QFileInfo(accessPath).fileName());
    const auto preview = [&](const QByteArray &codePage) {
        JetPreview first;
        runWithProgress(parent, label, [&](WorkControl &control) {
            first = previewJetFile(accessPath, codePage, 10, QStringLiteral("Nomirad"), &control);
        });
        return first;
    };
    // Access 97 text is only as right as the code page it is read with.
    QByteArray codePage;
    if (preview({}).jetVersion == 0) {
        CodePageDialog dialog(
            accessPath,
            [&](const QByteArray &chosen) {
                const JetPreview first = preview(chosen);
                return QList<QStringList>{first.columns} + first.rows;
            },
            parent);
        if (dialog.exec() != QDialog::Accepted)
            throw AppError(QCoreApplication::translate("AccessView", "Открытие файла Access «%1» отменено.")
                               .arg(QDir::toNativeSeparators(accessPath)));
        codePage = dialog.codePage();
    }
    runWithProgress(parent, label, [&](WorkControl &control) { convertJetFile(accessPath, copy, control, codePage); });
    m_copies << copy; // the one shown before stays until the end: it may still be open
    if (lock)
        m_locks.push_back(std::move(lock));
    m_copy = copy;
    m_accessPath = QFileInfo(accessPath).absoluteFilePath();
    return m_copy;
}

QString AccessView::convert()
{
    const QFileInfo access(m_accessPath);
    const QString shown = QDir::toNativeSeparators(m_accessPath);
    const auto fail = [&shown](const QString &why) {
        throw AppError(QCoreApplication::translate("AccessView", "Не удаётся преобразовать файл Access «%1»: %2.")
                           .arg(shown, why));
    };
    // The copy goes beside the Access file first, so that the last step is
    // a rename within one folder.
    const QString beside = access.dir().filePath(access.completeBaseName() + QStringLiteral(".converting.sqlite"));
    QFile::remove(beside);
    QFile copy(m_copy);
    if (!copy.copy(beside))
        fail(systemReasonInWords(copy.errorString()));
    const QString kept = keptAccessFileName(m_accessPath);
    QFile accessFile(m_accessPath);
    if (!accessFile.rename(kept)) {
        QFile::remove(beside);
        fail(systemReasonInWords(accessFile.errorString()));
    }
    QFile converted(beside);
    if (!converted.rename(m_accessPath)) {
        const QString why = systemReasonInWords(converted.errorString());
        QFile::rename(kept, m_accessPath);
        QFile::remove(beside);
        fail(why);
    }
    const QString path = m_accessPath;
    close();
    return path;
}
