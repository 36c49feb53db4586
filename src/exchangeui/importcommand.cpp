/*
 * Takes an import from picking the file to the user's answer to its summary. Questions about the
 * code page are settled before the work starts; reading and writing then happen inside the
 * callback given to runWithProgress, which fills a summary held by the waiting function. The
 * summary box only reports which button was chosen, and acting on it is left to the caller.
 */
#include "importcommand.h"
#include "exchange/contactreader.h"
#include "data/connection.h"
#include "progressrun.h"
#include "dialogs/codepagedialog.h"
#include "exchange/codepage.h"
#include "exchange/contactrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

QString contactFilesFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that does not exist, so it is checked first.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QString askForContactsFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("ImportCommand", "Импорт контактов"), contactFilesFolder(),
        QCoreApplication::translate("ImportCommand",
                                    "Контакты (*.vcf *.vcard *.csv);;vCard (*.vcf *.vcard);;CSV (*.csv);;"
                                    "Все файлы (*)"));
}

namespace {

// The first contacts as the code page dialog shows them.
QList<QStringList> previewRows(const QByteArray &start, const QByteArray &codePage)
{
    using F = ContactField;
    // This one list gives both the headings and the cells, which keeps the columns aligned.
    const F shown[] = {F::Nickname, F::Family, F::Name, F::Mobile, F::Mail, F::Address};
    // Starts with one empty row, which becomes the headings.
    QList<QStringList> rows(1);
    for (F field : shown)
        rows.front() << fieldLabel(field);
    for (const ContactRecord &contact : previewCsv(start, codePage, 10)) {
        QStringList row;
        for (F field : shown)
            row << contact[field];
        rows << row;
    }
    return rows;
}

// The dialog names code pages as libmdb does.
QByteArray dialogName(const QByteArray &codePage)
{
    // "windows-1251" becomes "CP1251"; other names only change case, as "koi8-r" to "KOI8-R".
    return codePage == "windows-1251" ? QByteArray("CP1251") : codePage.toUpper();
}

} // namespace

ImportSummary importIntoDatabase(QWidget *parent, const QString &databasePath, const QString &sourcePath)
{
    ImportSummary summary;
    // A CSV not in UTF-8 is read in the code page the user sees it read
    // right in.
    QByteArray codePage;
    // When no start comes back, the user is not asked and the code page stays empty.
    if (const QByteArray start = nonUtf8CsvStart(sourcePath); !start.isEmpty()) {
        // Each page tried decodes the same bytes again, so they must outlive the dialog.
        CodePageDialog dialog(
            sourcePath, [&start](const QByteArray &chosen) { return previewRows(start, chosen); }, parent,
            CodePageDialog::Source::Csv, dialogName(likelyCyrillicCodePage(start)));
        if (dialog.exec() != QDialog::Accepted) {
            // Leaving here comes before the connection is opened, so the database is untouched.
            summary.cancelled = true;
            return summary;
        }
        codePage = dialog.codePage();
    }
    // The callback uses this function's locals by reference, which relies on the call returning
    // only once the work has ended.
    runWithProgress(
        parent,
        QCoreApplication::translate("ImportCommand", "Импорт контактов из «%1»…").arg(QFileInfo(sourcePath).fileName()),
        [&](WorkControl &control) {
            // A connection of its own: the window's stays with the window's thread.
            Connection writing(QStringLiteral("import"));
            writing.setFileName(databasePath);
            writing.open();
            ContactSource source(sourcePath, codePage);
            // At least 1, so that an empty file does not cause a division by zero below.
            const qint64 size = std::max<qint64>(1, source.size());
            summary = importContacts(writing.handle(), source.reader(), control.cancelled,
                                     [&](qint64 read) { control.permille = int(read * 1000 / size); });
        });
    return summary;
}

SummaryChoice showImportSummary(QWidget *parent, const ImportSummary &summary, bool mayTakeBack, int likelyDuplicates)
{
    QString text = describe(summary);
    if (likelyDuplicates > 0)
        text += QLatin1Char('\n')
                + QCoreApplication::translate("ImportCommand", "Похоже, среди них есть уже записанные контакты: "
                                                               "групп похожих — %1.")
                      .arg(likelyDuplicates);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Nomirad"), text, QMessageBox::Ok, parent);
    // Otherwise Qt guesses the format and could take angle brackets in the text for markup.
    box.setTextFormat(Qt::PlainText);
    // A null pointer here and below means the button was not offered.
    QPushButton *duplicates =
        likelyDuplicates > 0
            ? box.addButton(QCoreApplication::translate("ImportCommand", "Найти дубликаты…"), QMessageBox::ActionRole)
            : nullptr;
    // An import that added nothing has nothing to take back, whatever the caller allows.
    QPushButton *takeBack = mayTakeBack && summary.added > 0
                                ? box.addButton(QCoreApplication::translate("ImportCommand", "Отменить импорт"),
                                                QMessageBox::DestructiveRole)
                                : nullptr;
    // Enter therefore keeps the import even when the button that undoes it is present.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The pointer is tested first because clickedButton can be null too, and two nulls would
    // compare equal. Any answer other than the two extra buttons ends as Close.
    if (takeBack && box.clickedButton() == takeBack)
        return SummaryChoice::TakeBack;
    if (duplicates && box.clickedButton() == duplicates)
        return SummaryChoice::FindDuplicates;
    return SummaryChoice::Close;
}
