#include "importcommand.h"
#include "exchange/contactreader.h"
#include "data/connection.h"
#include "progressrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

QString contactFilesFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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

ImportSummary importIntoDatabase(QWidget *parent, const QString &databasePath, const QString &sourcePath)
{
    ImportSummary summary;
    runWithProgress(
        parent,
        QCoreApplication::translate("ImportCommand", "Импорт контактов из «%1»…").arg(QFileInfo(sourcePath).fileName()),
        [&](WorkControl &control) {
            // A connection of its own: the window's stays with the window's thread.
            Connection writing(QStringLiteral("import"));
            writing.setFileName(databasePath);
            writing.open();
            ContactSource source(sourcePath);
            const qint64 size = std::max<qint64>(1, source.size());
            summary = importContacts(writing.handle(), source.reader(), control.cancelled,
                                     [&](qint64 read) { control.permille = int(read * 1000 / size); });
        });
    return summary;
}

void showImportSummary(QWidget *parent, const ImportSummary &summary)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Nomirad"), describe(summary), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
