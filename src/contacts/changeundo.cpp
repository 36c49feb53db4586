/*
 * Turns each change to the contacts into an undo step: a title and a closure pushed to m_history.
 * Posts and deletes arrive as signals of the contacts DataSet, the other kinds through direct
 * calls. A closure runs much later, so it holds copies of the values and asks the store for the
 * connection only then. It checks what the file holds now, asks before overwriting later edits,
 * commits, and only then calls m_shown. It returns false when the user declined or cancelled, and
 * true when the step is done or can no longer be done.
 */
#include "changeundo.h"
#include "contactstore.h"
#include "data/columnsrestore.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/sqlitefile.h"
#include "data/sqlitetransaction.h"
#include "exchange/contacttable.h"
#include "exchangeui/progressrun.h"

#include <QMessageBox>
#include <sqlite3.h>

// The store is kept by reference and must outlive this object, since each step reaches the file
// through it. Both connections have `this` as context, so Qt drops them when it is destroyed.
ChangeUndo::ChangeUndo(ContactStore &store, QWidget *window, Shown shown, QObject *parent)
    : QObject(parent), m_store(store), m_window(window), m_shown(std::move(shown))
{
    connect(store.contacts(), &DataSet::posted, this, [this](const PostedChange &change) { posted(change); });
    connect(store.contacts(), &DataSet::rowRemovedFromFile, this,
            [this](qint64 rowId, qint64 trashId) { removed(rowId, trashId); });
}

void ChangeUndo::undo()
{
    DataSet *contacts = m_store.contacts();
    // What is being typed is not in the history yet, so giving it up uses no step; the next call
    // reaches the history.
    if (contacts->isActive() && contacts->isEditing()) {
        contacts->cancel();
        return;
    }
    m_history.undo();
}

bool ChangeUndo::mayOverwrite(const QString &nickname) const
{
    return QMessageBox::question(m_window, QStringLiteral("Nomirad"),
                                 tr("Контакт «%1» изменили после этого в другом месте (синхронизация или другая "
                                    "программа). Всё равно вернуть то, что было?")
                                     .arg(nickname))
           == QMessageBox::Yes;
}

void ChangeUndo::tell(const QString &message) const
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Nomirad"), message, QMessageBox::Ok, m_window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// An insert is undone by moving the row to the trash, an edit by writing the old values back.
// `change` is only a reference, so the closures copy what they need from it.
void ChangeUndo::posted(const PostedChange &change)
{
    DataSet *contacts = m_store.contacts();
    const QString table = contacts->tableName();
    const QString rowIdName = contacts->rowIdName();
    const int nicknameField = 1;
    // A null value or a short row gives an empty nickname; the step is recorded all the same.
    const QString nickname = change.after.size() > size_t(nicknameField) && change.after[nicknameField]
                                 ? QString::fromUtf8(*change.after[nicknameField])
                                 : QString();
    if (change.inserted) {
        const qint64 rowId = change.rowId;
        const QStringList names = change.fieldNames;
        const std::vector<RowStore::Value> after = change.after;
        m_history.push(tr("добавление «%1»").arg(nickname), [=, this] {
            sqlite3 *db = m_store.connection()->handle();
            if (!rowStillHolds(db, table, rowIdName, rowId, names, after) && !mayOverwrite(nickname))
                return false;
            {
                // The block ends the transaction before m_shown has the window read the file
                // again.
                SqliteTransaction write(db);
                ContactTable contactTable(db, table);
                Trash(db).moveOut(contactTable, rowId, LeftBecause::Deleted);
                write.commit();
            }
            m_shown(0, true);
            return true;
        });
        return;
    }
    // Only the fields the post changed go back.
    QStringList names;
    std::vector<RowStore::Value> before, after;
    // Walks the positions both rows have. With before {"Ann", "111"} and after {"Ann", "222"} only
    // the second field is kept, so the undo does not touch the nickname, even if a sync has
    // changed it since.
    for (size_t field = 0; field < change.after.size() && field < change.before.size(); ++field)
        if (change.before[field] != change.after[field]) {
            names << change.fieldNames.value(int(field));
            before.push_back(change.before[field]);
            after.push_back(change.after[field]);
        }
    if (names.isEmpty())
        return;
    const qint64 rowId = change.rowId;
    m_history.push(tr("изменение «%1»").arg(nickname), [=, this] {
        sqlite3 *db = m_store.connection()->handle();
        SqliteTransaction write(db);
        // When the first try fails, two cases are told apart. With empty lists rowStillHolds()
        // only asks whether the row exists: a missing row is reported and the step counts as done.
        // Otherwise the user decides, and the second call passes true to write over the newer
        // values.
        if (!restoreColumns(db, table, rowIdName, rowId, names, after, before, false)) {
            if (!rowStillHolds(db, table, rowIdName, rowId, {}, {})) {
                tell(tr("Контакта «%1» в файле уже нет: изменение вернуть нельзя.").arg(nickname));
                return true;
            }
            if (!mayOverwrite(nickname))
                return false;
            restoreColumns(db, table, rowIdName, rowId, names, after, before, true);
        }
        write.commit();
        m_shown(rowId, false);
        return true;
    });
}

void ChangeUndo::removed(qint64 rowId, qint64 trashId)
{
    Q_UNUSED(rowId);
    // Without a trash item there is nothing to bring back, so no step is recorded.
    if (!trashId)
        return;
    sqlite3 *db = m_store.connection()->handle();
    // The nickname is read now because the item may be deleted for good before the undo, and the
    // message then still needs the name.
    const std::optional<TrashItem> item = Trash(db).item(trashId);
    const QString nickname = item ? item->contact[ContactField::Nickname] : QString();
    m_history.push(tr("удаление «%1»").arg(nickname), [=, this] {
        sqlite3 *db = m_store.connection()->handle();
        qint64 back = 0;
        {
            SqliteTransaction write(db);
            ContactTable table(db, m_store.contacts()->tableName());
            // The row to show is the one restore() returns, not the deleted row's id; 0 means the
            // item is gone.
            back = Trash(db).restore(table, trashId);
            if (!back) {
                tell(tr("Контакта «%1» уже нет в корзине: его удалили навсегда.").arg(nickname));
                return true;
            }
            write.commit();
        }
        m_shown(back, true);
        return true;
    });
}

void ChangeUndo::imported(const std::vector<qint64> &rowIds, const QString &fileName)
{
    if (rowIds.empty())
        return;
    m_history.push(tr("импорт из «%1»").arg(fileName), [=, this] {
        if (moveToTrash(rowIds, LeftBecause::ImportUndone) < 0)
            return false; // cancelled: nothing went, and it can be tried again
        m_shown(0, true);
        return true;
    });
}

void ChangeUndo::restored(qint64 rowId, qint64 itemId, LeftBecause why, const QString &nickname)
{
    m_history.push(tr("восстановление «%1»").arg(nickname), [=, this] {
        // A single row never takes the progress branch, so there is no cancelled result to check
        // here.
        moveToTrash({rowId}, why, itemId);
        m_shown(0, true);
        return true;
    });
}

void ChangeUndo::cardSaved(qint64 rowId, const ContactRecord &before, const ContactRecord &after)
{
    const QString nickname = after[ContactField::Nickname];
    m_history.push(tr("изменение «%1»").arg(nickname), [=, this] {
        sqlite3 *db = m_store.connection()->handle();
        SqliteTransaction write(db);
        ContactTable table(db, m_store.contacts()->tableName());
        ContactRecord now;
        if (!table.read(rowId, now)) {
            tell(tr("Контакта «%1» в файле уже нет: изменение вернуть нельзя.").arg(nickname));
            return true;
        }
        // Whole records are compared, so a later change to any field of the record brings up the
        // question.
        if (now != after && !mayOverwrite(nickname))
            return false;
        table.update(rowId, before);
        write.commit();
        m_shown(rowId, false);
        return true;
    });
}

void ChangeUndo::merged(qint64 rowId, const ContactRecord &before, const ContactRecord &after,
                        const std::vector<qint64> &trashItems)
{
    const QString nickname = after[ContactField::Nickname];
    m_history.push(tr("объединение «%1»").arg(nickname), [=, this] {
        sqlite3 *db = m_store.connection()->handle();
        SqliteTransaction write(db);
        ContactTable table(db, m_store.contacts()->tableName());
        ContactRecord now;
        const bool there = table.read(rowId, now);
        // If the merged contact is gone there is nothing to overwrite and no question; the others
        // still come back from the trash.
        if (there && now != after && !mayOverwrite(nickname))
            return false;
        if (there)
            table.update(rowId, before);
        Trash trash(db);
        // The same transaction covers the update above, so the merge is taken back whole or not at
        // all.
        for (const qint64 item : trashItems)
            trash.restore(table, item);
        write.commit();
        m_shown(rowId, true);
        return true;
    });
}

int ChangeUndo::moveToTrash(const std::vector<qint64> &rowIds, LeftBecause why, qint64 asItem)
{
    int moved = 0;
    bool cancelled = false;
    const QString path = m_store.connection()->absolutePath();
    const QString tableName = m_store.contacts()->tableName();
    // Serves both branches below: with a null control it cannot be cancelled and reports no
    // progress.
    const auto work = [&](WorkControl *control) {
        // A connection of its own: the window's stays with the window's thread.
        SqliteFile file(path, {true, 10000});
        sqlite3 *db = file.handle();
        SqliteTransaction write(db);
        ContactTable table(db, tableName);
        Trash trash(db);
        for (size_t i = 0; i < rowIds.size(); ++i) {
            if (control) {
                if (control->cancelled) {
                    cancelled = true;
                    return; // nothing goes: the transaction is rolled back
                }
                // For 250 rows, row 50 gives 200 and the last one, 249, gives 996. An empty list
                // never gets here, so the division has no zero divisor.
                control->permille = int(i * 1000 / rowIds.size());
            }
            // One trash item can stand for one contact only, so `asItem` is passed on for a single
            // row and 0 for several.
            moved += trash.moveOut(table, rowIds[i], why, rowIds.size() == 1 ? asItem : 0) != 0;
        }
        write.commit();
    };
    if (rowIds.size() < 200) {
        work(nullptr);
        return moved;
    }
    runWithProgress(m_window, tr("Контакты переносятся в корзину…"), [&](WorkControl &control) { work(&control); });
    // After a cancel `moved` may be above zero although those rows were rolled back, hence -1
    // instead of the count.
    return cancelled ? -1 : moved;
}
