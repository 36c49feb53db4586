/*
 * Lets the user settle groups of likely duplicates one at a time, either merging a group into its
 * first contact or recording that its contacts are different people. Row i of the group list
 * stands for m_groups[i], and the preview and both actions find their group by the current row, so
 * list and vector must change together. A settled group is erased from the vector once its
 * transaction is committed, and fillGroups rebuilds the list. showGroup refills m_shown and
 * m_choices for the chosen group, and mergeChosen reads the user's picks from them.
 */
#include "duplicatesdialog.h"
#include "data/notduplicates.h"
#include "data/sqlitetransaction.h"
#include "desktop/errorboundary.h"
#include "exchange/contactmerge.h"
#include "exchange/contacttable.h"
#include "exchange/trash.h"
#include "ui_duplicatesdialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

namespace {

// Joins the trimmed family name and name, family first, and leaves out a blank one, so " Иванов "
// with no name gives "Иванов". The nickname is used when both are blank.
QString shownName(const ContactRecord &c)
{
    QStringList parts;
    for (ContactField field : {ContactField::Family, ContactField::Name})
        if (!c[field].trimmed().isEmpty())
            parts << c[field].trimmed();
    return parts.isEmpty() ? c[ContactField::Nickname] : parts.join(QLatin1Char(' '));
}

} // namespace

QString DuplicatesDialog::reasonsInWords(unsigned reasons)
{
    QStringList words;
    if (reasons & SamePhone)
        words << tr("тот же телефон");
    if (reasons & SameMail)
        words << tr("та же почта");
    if (reasons & SameNameAndBirthday)
        words << tr("то же имя и день рождения");
    return words.join(QStringLiteral(", "));
}

DuplicatesDialog::DuplicatesDialog(sqlite3 *db, std::vector<DuplicateGroup> groups, bool readOnly, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DuplicatesDialog>()), m_db(db), m_groups(std::move(groups)),
      m_readOnly(readOnly)
{
    m_ui->setupUi(this);
    m_ui->mergePreview->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_ui->groupList, &QListWidget::currentRowChanged, this, ErrorBoundary::guarded([this] { showGroup(); }));
    connect(m_ui->mergeButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { mergeChosen(); }));
    connect(m_ui->apartButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { keepApart(); }));
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    fillGroups();
}

// Defaulted here, not in the header, because unique_ptr needs the complete Ui::DuplicatesDialog to
// delete it, and the header only declares that class.
DuplicatesDialog::~DuplicatesDialog() = default;

void DuplicatesDialog::fillGroups()
{
    QListWidget *list = m_ui->groupList;
    // Clearing and refilling the list would move its current row and run showGroup on a half-built
    // list. The blocker lasts to the end of the method, so setCurrentRow(0) is silent too and
    // showGroup is called by hand.
    const QSignalBlocker quiet(list);
    list->clear();
    const ContactTable table(m_db);
    for (const DuplicateGroup &group : m_groups) {
        QStringList names;
        for (const qint64 rowId : group.rowIds) {
            ContactRecord contact;
            if (table.read(rowId, contact))
                names << shownName(contact);
        }
        auto *item = new QListWidgetItem(
            tr("%1 — %2").arg(names.join(QStringLiteral(" · ")), reasonsInWords(group.reasons)), list);
        item->setToolTip(item->text());
    }
    m_ui->hintLabel->setText(m_groups.empty() ? tr("Похожих контактов не найдено.")
                                              : tr("Похожих групп: %1. Выберите группу, проверьте значения и нажмите "
                                                   "«Объединить»; всё, что не выбрано, останется в карточке контакта.")
                                                    .arg(m_groups.size()));
    if (!m_groups.empty())
        list->setCurrentRow(0);
    showGroup();
}

void DuplicatesDialog::showGroup()
{
    QTableWidget *preview = m_ui->mergePreview;
    // Dropping the rows also drops the combo boxes set in them, which the table owns. m_choices
    // holds plain pointers to those boxes, so it must be emptied along with the rows.
    preview->setRowCount(0);
    m_choices.clear();
    m_shown.clear();
    const int index = m_ui->groupList->currentRow();
    const bool chosen = index >= 0 && size_t(index) < m_groups.size();
    m_ui->mergeButton->setEnabled(chosen && !m_readOnly);
    m_ui->apartButton->setEnabled(chosen && !m_readOnly);
    if (!chosen)
        return;
    const ContactTable table(m_db);
    for (const qint64 rowId : m_groups[size_t(index)].rowIds) {
        ContactRecord contact;
        if (table.read(rowId, contact))
            m_shown.push_back(contact);
    }
    preview->setRowCount(ContactFieldCount);
    for (int f = 0; f < ContactFieldCount; ++f) {
        const auto field = ContactField(f);
        auto *label = new QTableWidgetItem(fieldLabel(field));
        label->setFlags(Qt::ItemIsEnabled);
        preview->setItem(f, 0, label);
        auto *choice = new QComboBox(preview);
        choice->setAccessibleName(fieldLabel(field));
        const QStringList values = fieldChoices(m_shown, field);
        // A field that is empty in every contact still gets one blank entry. The box is enabled
        // from two values up, where there is something to choose.
        choice->addItems(values.isEmpty() ? QStringList{QString()} : values);
        choice->setEnabled(values.size() > 1);
        preview->setCellWidget(f, 1, choice);
        m_choices << choice;
    }
    preview->resizeRowsToContents();
}

void DuplicatesDialog::mergeChosen()
{
    const int index = m_ui->groupList->currentRow();
    if (index < 0 || size_t(index) >= m_groups.size() || m_shown.size() < 2)
        return;
    std::array<int, ContactFieldCount> chosen{};
    for (int f = 0; f < ContactFieldCount; ++f)
        chosen[size_t(f)] = m_choices.value(f) ? m_choices[f]->currentIndex() : -1;
    const DuplicateGroup group = m_groups[size_t(index)];
    const qint64 kept = group.rowIds.front();
    ContactRecord before, after;
    std::vector<qint64> trashItems;
    {
        SqliteTransaction write(m_db);
        ContactTable table(m_db);
        // Merged as the file holds them now.
        std::vector<ContactRecord> now;
        std::vector<qint64> ids;
        for (const qint64 rowId : group.rowIds) {
            ContactRecord contact;
            if (table.read(rowId, contact)) {
                now.push_back(contact);
                ids.push_back(rowId);
            }
        }
        // The merge needs two contacts still in the file, and the first of the group must be among
        // them, since its row receives the result and the loop below trashes the rest from index
        // 1. Nothing has been written yet at this point.
        if (now.size() < 2 || ids.front() != kept)
            return;
        before = now.front();
        after = mergedContact(now, chosen);
        table.update(kept, after);
        // Reads the row back, so that the merged signal carries the contact as the file now holds
        // it.
        table.read(kept, after);
        Trash trash(m_db);
        for (size_t i = 1; i < ids.size(); ++i)
            trashItems.push_back(trash.moveOut(table, ids[i], LeftBecause::Merged));
        write.commit();
    }
    m_groups.erase(m_groups.begin() + index);
    emit merged(kept, before, after, trashItems);
    fillGroups();
}

void DuplicatesDialog::keepApart()
{
    const int index = m_ui->groupList->currentRow();
    if (index < 0 || size_t(index) >= m_groups.size())
        return;
    {
        SqliteTransaction write(m_db);
        // The whole group is recorded, under the contact table's name. findDuplicatesInFile reads
        // these pairs back and holds them apart in later searches.
        NotDuplicates(m_db).add(m_groups[size_t(index)].rowIds, ContactTable(m_db).name());
        write.commit();
    }
    m_groups.erase(m_groups.begin() + index);
    fillGroups();
}
