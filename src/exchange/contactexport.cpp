#include "contactexport.h"
#include "base/systemreason.h"
#include "base/apperror.h"
#include "contacttable.h"
#include "data/sqlitetransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>

ExportFormat exportFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return ExportFormat::VCard;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    return ExportFormat::Text;
}

namespace {

// The whole export, written beside the file, copied into the file itself;
// the copy is removed once it is in. Should the copy fail half-way, the
// message names where the whole export still is.
void copyInPlace(const QString &copy, const QString &path, const QString &shown)
{
    QFile from(copy);
    QFile into(path);
    QString why;
    if (!from.open(QIODevice::ReadOnly))
        why = systemReasonInWords(from.errorString());
    else if (!into.open(QIODevice::WriteOnly | QIODevice::Truncate))
        why = systemReasonInWords(into.errorString());
    else
        for (;;) {
            const QByteArray chunk = from.read(1 << 20);
            if (chunk.isEmpty() && from.error() == QFileDevice::NoError)
                break;
            if (chunk.isEmpty() || into.write(chunk) != chunk.size()) {
                why = writeFailureInWords(into.errorString(), QFileInfo(path).absolutePath());
                break;
            }
        }
    if (why.isEmpty() && (!into.flush() || ::fsync(into.handle()) != 0))
        why = writeFailureInWords(into.errorString(), QFileInfo(path).absolutePath());
    if (why.isEmpty()) {
        QFile::remove(copy);
        return;
    }
    if (!into.isOpen()) { // the file is as it was
        QFile::remove(copy);
        throw AppError(
            QCoreApplication::translate("ContactExport", "Не удаётся записать файл «%1»: %2.").arg(shown, why));
    }
    throw AppError(QCoreApplication::translate("ContactExport",
                                               "Не удаётся записать файл «%1»: %2. Выгрузка целиком сохранена в «%3».")
                       .arg(shown, why, QDir::toNativeSeparators(copy)));
}

} // namespace

int exportContacts(sqlite3 *db, const std::vector<qint64> &rowIds, ExportFormat format, const QString &path,
                   const std::atomic_bool &cancelled, const std::function<void(int)> &progress)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto fail = [&shown](const QString &why) {
        throw AppError(
            QCoreApplication::translate("ContactExport", "Не удаётся записать файл «%1»: %2.").arg(shown, why));
    };
    // Only a regular file is written over: a pipe or a device would be
    // replaced by a regular file. One with other hard links is written in
    // place, once a whole copy is written beside it, so the links stay.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        fail(existing.isDir() ? QCoreApplication::translate("ContactExport", "это папка")
                              : QCoreApplication::translate("ContactExport", "это не обычный файл"));
    struct stat status {};
    const bool linked =
        existing.exists() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_nlink > 1;
    QString written = path;
    if (linked) {
        QTemporaryFile beside(existing.absolutePath() + QStringLiteral("/.") + existing.fileName()
                              + QStringLiteral(".XXXXXX"));
        beside.setAutoRemove(false);
        if (!beside.open())
            fail(writeFailureInWords(beside.errorString(), existing.absolutePath()));
        written = beside.fileName();
    }
    const auto dropCopy = [&] {
        if (linked)
            QFile::remove(written);
    };
    QSaveFile file(written);
    if (!file.open(QIODevice::WriteOnly)) {
        dropCopy();
        fail(systemReasonInWords(file.errorString()));
    }
    // One read transaction: one snapshot of the file, and one lock taken
    // rather than one a contact.
    const SqliteReadSnapshot snapshot(db);
    const ContactTable table(db);
    const std::unique_ptr<ContactWriter> writer = makeContactWriter(format, &file);
    ContactRecord contact;
    int count = 0;
    for (std::size_t i = 0; i < rowIds.size(); ++i) {
        if (cancelled) {
            file.cancelWriting();
            dropCopy();
            return 0;
        }
        if (!table.read(rowIds[i], contact))
            continue;
        writer->write(contact);
        ++count;
        if (progress && i % 1024 == 0)
            progress(int(i));
    }
    writer->flush();
    // The file keeps the last bytes in its buffer; a failed write of those
    // shows only here, and commit() would put the short file in place.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = writeFailureInWords(file.errorString(), QFileInfo(path).absolutePath());
        file.cancelWriting();
        dropCopy();
        fail(why);
    }
    if (!file.commit()) {
        dropCopy();
        fail(writeFailureInWords(file.errorString(), QFileInfo(path).absolutePath()));
    }
    if (linked)
        copyInPlace(written, path, shown);
    return count;
}
