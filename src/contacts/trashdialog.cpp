/*
 * Lists the contacts in the trash and lets the user put the selected ones back or erase them for
 * good. fill() rebuilds the list from the database and keeps the trash id in every row; chosen()
 * turns the selection back into those ids for restoreChosen() and discardChosen(). Both of these
 * work in one transaction and then call fill() again, so the list shows what the database now
 * holds.
 */
#include "trashdialog.h"
#include "data/sqlitetransaction.h"
#include "desktop/errorboundary.h"
#include "exchange/contacttable.h"
#include "ui_trashdialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
constexpr int IdRole = Qt::UserRole;
constexpr int WhyRole = Qt::UserRole + 1;
} // namespace

TrashDialog::TrashDialog(sqlite3 *db, const QString &tableName, bool readOnly, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TrashDialog>()), m_db(db), m_tableName(tableName), m_readOnly(readOnly)
{
    m_ui->setupUi(this);
    connect(m_ui->restoreButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { restoreChosen(); }));
    connect(m_ui->discardButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { discardChosen(); }));
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->itemList, &QTreeWidget::itemSelectionChanged, this, [this] { followChoice(); });
    fill();
}

TrashDialog::~TrashDialog() = default;

int TrashDialog::itemCount() const
{
    return m_ui->itemList->topLevelItemCount();
}

void TrashDialog::fill()
{
    QTreeWidget *list = m_ui->itemList;
    list->clear();
    for (const TrashItem &item : Trash(m_db).items()) {
        const ContactRecord &c = item.contact;
        QStringList name;
        // Blank parts are left out so that no double spaces appear: Family "Smith ", an empty Name
        // and Lastname "Lee" give "Smith Lee".
        for (ContactField field : {ContactField::Family, ContactField::Name, ContactField::Lastname})
            if (!c[field].trimmed().isEmpty())
                name << c[field].trimmed();
        auto *row = new QTreeWidgetItem(list, {c[ContactField::Nickname], name.join(QLatin1Char(' ')),
                                               QLocale().toString(item.leftAt.toLocalTime(), QLocale::ShortFormat),
                                               leftBecauseInWords(item.why)});
        row->setData(0, IdRole, item.id);
        row->setData(0, WhyRole, int(item.why));
    }
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    m_ui->hintLabel->setText(list->topLevelItemCount() == 0
                                 ? tr("Корзина пуста.")
                                 : tr("Удалённые контакты хранятся здесь %1 дней.").arg(Trash::KeepDays));
    // Called directly because a list that stays empty changes no selection and sends no signal,
    // and the buttons would keep the state they had.
    followChoice();
}

QList<qint64> TrashDialog::chosen() const
{
    QList<qint64> ids;
    for (const QTreeWidgetItem *item : m_ui->itemList->selectedItems())
        ids << item->data(0, IdRole).toLongLong();
    return ids;
}

void TrashDialog::followChoice()
{
    const bool any = !m_ui->itemList->selectedItems().isEmpty();
    // Read-only mode is kept here, through the disabled buttons; restoreChosen() and
    // discardChosen() don't test the flag themselves.
    m_ui->restoreButton->setEnabled(any && !m_readOnly);
    m_ui->discardButton->setEnabled(any && !m_readOnly);
}

void TrashDialog::restoreChosen()
{
    struct Back {
        qint64 rowId;
        qint64 itemId;
        LeftBecause why;
        QString nickname;
    };
    // Filled inside the transaction and reported after it: a throw before commit() or from it
    // skips the signals, so no listener hears of a contact whose return wasn't committed.
    QList<Back> back;
    {
        SqliteTransaction write(m_db);
        ContactTable table(m_db, m_tableName);
        Trash trash(m_db);
        // An id for which the trash finds no item is skipped. The item is read before restore()
        // because the signal needs its reason and nickname.
        for (const qint64 id : chosen())
            if (const std::optional<TrashItem> item = trash.item(id))
                back << Back{trash.restore(table, id), id, item->why, item->contact[ContactField::Nickname]};
        write.commit();
    }
    for (const Back &contact : std::as_const(back))
        emit restored(contact.rowId, contact.itemId, contact.why, contact.nickname);
    fill();
}

void TrashDialog::discardChosen()
{
    const QList<qint64> ids = chosen();
    if (ids.isEmpty())
        return;
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Nomirad"),
                    ids.size() == 1 ? tr("Удалить контакт навсегда? Вернуть его будет нельзя.")
                                    : tr("Удалить навсегда контакты (%1)? Вернуть их будет нельзя.").arg(ids.size()),
                    QMessageBox::NoButton, this);
    QPushButton *discard = ask.addButton(tr("Удалить навсегда"), QMessageBox::DestructiveRole);
    ask.addButton(tr("Отмена"), QMessageBox::RejectRole);
    ask.exec();
    // Escape counts as the button with the reject role, so leaving the question that way erases
    // nothing.
    if (ask.clickedButton() != discard)
        return;
    {
        SqliteTransaction write(m_db);
        Trash trash(m_db);
        for (const qint64 id : ids)
            trash.discard(id);
        write.commit();
    }
    fill();
}
