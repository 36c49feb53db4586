#include "contactexport.h"
#include "base/systemreason.h"
#include "base/apperror.h"
#include "contacttable.h"
#include "data/sqlitetransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

ExportFormat exportFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return ExportFormat::VCard;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    return ExportFormat::Text;
}

int exportContacts(sqlite3 *db, const std::vector<qint64> &rowIds, ExportFormat format, const QString &path,
                   const std::atomic_bool &cancelled, const std::function<void(int)> &progress)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto fail = [&shown](const QString &why) {
        throw AppError(
            QCoreApplication::translate("ContactExport", "Не удаётся записать файл «%1»: %2.").arg(shown, why));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(systemReasonInWords(file.errorString()));
    // One read transaction: one snapshot of the file, and one lock taken
    // rather than one a contact.
    const SqliteReadSnapshot snapshot(db);
    const ContactTable table(db);
    const std::unique_ptr<ContactWriter> writer = makeContactWriter(format, &file);
    ContactRecord contact;
    int written = 0;
    for (std::size_t i = 0; i < rowIds.size(); ++i) {
        if (cancelled) {
            file.cancelWriting();
            return 0;
        }
        if (!table.read(rowIds[i], contact))
            continue;
        writer->write(contact);
        ++written;
        if (progress && i % 1024 == 0)
            progress(int(i));
    }
    writer->flush();
    // The file keeps the last bytes in its buffer; a failed write of those
    // shows only here, and commit() would put the short file in place.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = writeFailureInWords(file.errorString(), QFileInfo(path).absolutePath());
        file.cancelWriting();
        fail(why);
    }
    if (!file.commit())
        fail(writeFailureInWords(file.errorString(), QFileInfo(path).absolutePath()));
    return written;
}
