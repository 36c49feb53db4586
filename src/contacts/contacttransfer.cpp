/*
 * Moves contacts between the open database and files the user picks. Both directions post the
 * pending edit first, because the work then goes by the database's path and not through the
 * window's table. Export turns the list's selection into row ids, settles a file name and form,
 * and writes under a progress window. Import adds the file's contacts, announces them, counts
 * likely duplicates and passes the user's answer to the summary on as a signal.
 */
#include "contacttransfer.h"
#include "duplicatesearch.h"
#include "exchangeui/progressrun.h"

#include <algorithm>
#include <unordered_set>
#include "contactstore.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "exchange/contactexport.h"
#include "exchangeui/importcommand.h"
#include "exchangeui/progressrun.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

ContactTransfer::ContactTransfer(ContactStore &store, ListBox *list, QWidget *window, std::function<QDate()> today)
    : QObject(window), m_store(store), m_today(std::move(today)), m_list(list), m_window(window)
{
}

// Rows are positions in the view, while ids stay valid for another connection, so the export works
// with ids. A row whose id is 0 is left out, so the result can be shorter than the selection, or
// empty.
std::vector<qint64> ContactTransfer::chosenRowIds() const
{
    DataSet *contacts = m_store.contacts();
    std::vector<int> rows = m_list->selectedRows();
    if (rows.empty() && contacts->currentRow() >= 0)
        rows.push_back(contacts->currentRow());
    std::vector<qint64> ids;
    ids.reserve(rows.size());
    for (int row : rows)
        if (const qint64 id = contacts->rowIdAt(row))
            ids.push_back(id);
    return ids;
}

void ContactTransfer::exportSelected()
{
    DataSet *contacts = m_store.contacts();
    if (!contacts->isActive())
        return;
    m_store.postPending(); // what was typed goes out too
    const std::vector<qint64> ids = chosenRowIds();
    if (ids.empty())
        return;
    const QString text = tr("Текст (*.txt)");
    const QString vCard = tr("vCard (*.vcf)");
    const QString csv = tr("CSV (*.csv)");
    const QString googleCsv = tr("CSV для Google Контактов (*.csv)");
    // Goes in as the type preselected in the dialog and comes back as the one the user chose.
    QString filter = text;
    QString path = QDir(contactFilesFolder()).filePath(tr("Контакты.txt"));
    // Goes round again only when the user refuses to replace a file. For example, "list" under the
    // vCard type becomes "list.vcf"; if that exists and the answer is no, the dialog opens again
    // on "list.vcf", and a name accepted there with its suffix ends the loop.
    for (;;) {
        path =
            QFileDialog::getSaveFileName(m_window, tr("Экспорт контактов"), path,
                                         QStringList{text, vCard, csv, googleCsv}.join(QStringLiteral(";;")), &filter);
        if (path.isEmpty())
            return;
        // The type chosen gives the name its suffix when it has none of its
        // own; the dialog asked about the name without it, so the file with
        // it is asked about here.
        if (!QFileInfo(path).suffix().isEmpty())
            break;
        path += filter == vCard                        ? QStringLiteral(".vcf")
                : filter == csv || filter == googleCsv ? QStringLiteral(".csv")
                                                       : QStringLiteral(".txt");
        if (!QFileInfo::exists(path) || mayReplace(path))
            break;
    }
    // Read before the work starts, so that the work needs nothing from the window's connection.
    const QString databasePath = m_store.connection()->absolutePath();
    // Both CSV types share one suffix, so only the chosen filter tells them apart. The Google form
    // also needs the path itself to count as CSV: a name with another type's suffix keeps the form
    // exportFormatOf gives it.
    const ExportFormat format = filter == googleCsv && exportFormatOf(path) == ExportFormat::Csv
                                    ? ExportFormat::GoogleCsv
                                    : exportFormatOf(path);
    int written = 0;
    runWithProgress(m_window, tr("Экспорт контактов…"), [&](WorkControl &control) {
        // A connection of its own: the window's stays with the window's thread.
        Connection reading(QStringLiteral("export"));
        reading.setFileName(databasePath);
        reading.setReadOnly(true);
        reading.open();
        // Progress is in thousandths: 50 of 200 contacts gives 250. The product is taken in 64
        // bits because an int would overflow past 2,147,483 contacts, and ids is known not to be
        // empty here, so the division is sound.
        written = exportContacts(reading.handle(), ids, format, path, control.cancelled,
                                 [&](int done) { control.permille = int(qint64(done) * 1000 / qint64(ids.size())); });
    });
    emit exported(written, path);
}

bool ContactTransfer::mayReplace(const QString &path) const
{
    // No is the default button, so pressing Enter at once does not overwrite the file.
    return QMessageBox::question(m_window, tr("Экспорт контактов"),
                                 tr("Файл «%1» уже есть.\nЗаменить его?")
                                     .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// Searches the whole file, since a new contact may match an old one, and counts groups, not
// contacts. With 7, 8 and 9 added and the groups {3, 7}, {8, 9} and {1, 2}, the result is 2.
int ContactTransfer::duplicatesAmong(const std::vector<qint64> &rowIds)
{
    const QString path = m_store.connection()->absolutePath();
    // An empty function, the constructor's default, means the system's date.
    const QDate today = m_today ? m_today() : QDate::currentDate();
    std::vector<DuplicateGroup> groups;
    runWithProgress(m_window, tr("Поиск дубликатов…"),
                    [&](WorkControl &control) { groups = findDuplicatesInFile(path, today, &control); });
    const std::unordered_set<qint64> added(rowIds.begin(), rowIds.end());
    return int(std::count_if(groups.cbegin(), groups.cend(), [&added](const DuplicateGroup &group) {
        return std::any_of(group.rowIds.cbegin(), group.rowIds.cend(), [&added](qint64 id) { return added.count(id); });
    }));
}

void ContactTransfer::importFile()
{
    DataSet *contacts = m_store.contacts();
    if (!contacts->isActive())
        return;
    // Checked before the file is asked for, so the user does not pick one in vain.
    if (m_store.connection()->isReadOnly()) {
        QMessageBox::warning(m_window, QStringLiteral("Nomirad"),
                             tr("База контактов открыта только для чтения: импортировать в неё нельзя."));
        return;
    }
    m_store.postPending();
    const QString path = askForContactsFile(m_window);
    if (path.isEmpty())
        return;
    const ImportSummary summary = importIntoDatabase(m_window, m_store.connection()->absolutePath(), path);
    // contactsAdded goes first, so that directly connected listeners have read the table again
    // before imported hands out the new row ids.
    if (summary.added > 0) {
        emit contactsAdded();
        emit imported(summary.addedRowIds, QFileInfo(path).fileName());
    }
    // The duplicate search runs before the summary appears, as its count is part of it, and is
    // skipped when nothing was added. The choices are only signalled; undoing and showing
    // duplicates are left to whoever listens.
    switch (showImportSummary(m_window, summary, true, summary.added > 0 ? duplicatesAmong(summary.addedRowIds) : 0)) {
    case SummaryChoice::TakeBack:
        emit importUndoWanted();
        break;
    case SummaryChoice::FindDuplicates:
        emit duplicatesWanted();
        break;
    case SummaryChoice::Close:
        break;
    }
}
