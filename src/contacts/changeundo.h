#pragma once
#include "exchange/contactrecord.h"
#include "exchange/trash.h"
#include "undohistory.h"

#include <QObject>
#include <functional>
#include <vector>

class ContactStore;
struct PostedChange;
class QWidget;

// Every change made in this window is a step of the undo history: a post
// (in the grid or the fields), a delete, an import, a restore from the
// trash, a card saved. Taking one back writes the file in one transaction;
// one that would overwrite what another program or a sync changed since
// asks first.
class ChangeUndo : public QObject {
    Q_OBJECT
public:
    // Once a step is taken back, the window shows it: the contact of
    // `rowId` (0: none) read again, or the whole file when contacts came or
    // went.
    using Shown = std::function<void(qint64 rowId, bool contactsCameOrWent)>;
    ChangeUndo(ContactStore &store, QWidget *window, Shown shown, QObject *parent = nullptr);

    UndoHistory &history() { return m_history; }
    // Ctrl+Z: a change being typed is given up first; else the last step.
    void undo();

    void imported(const std::vector<qint64> &rowIds, const QString &fileName);
    // Taken back, the contact goes back to the trash as the same item.
    void restored(qint64 rowId, qint64 itemId, LeftBecause why, const QString &nickname);
    void cardSaved(qint64 rowId, const ContactRecord &before, const ContactRecord &after);
    // Taken back, the merged contact is `before` again and the others come
    // back from the trash.
    void merged(qint64 rowId, const ContactRecord &before, const ContactRecord &after,
                const std::vector<qint64> &trashItems);

    // Moves the rows to the trash in one transaction, on a thread of its
    // own with progress when there are many; how many went, -1 when the
    // user cancelled and none did.
    int moveToTrash(const std::vector<qint64> &rowIds, LeftBecause why, qint64 asItem = 0);

private:
    void posted(const PostedChange &change);
    void removed(qint64 rowId, qint64 trashId);
    // Whether to write over what changed since («Контакт … изменили …»).
    bool mayOverwrite(const QString &nickname) const;
    void tell(const QString &message) const;
    ContactStore &m_store;
    QWidget *m_window;
    Shown m_shown;
    UndoHistory m_history;
};
