/*
 * Carries unsaved typing across a reopening of the table: one function collects the modified
 * fields and cancels the edit, the other replays them by field name into a new edit or insert.
 */
#include "pendingchange.h"
#include "data/dataset.h"

PendingChange takePendingChange(DataSet &contacts)
{
    PendingChange change;
    if (!contacts.isActive() || !contacts.isEditing())
        return change;
    contacts.gatherTyping();
    change.isNew = contacts.state() == DataSet::State::Insert;
    for (int f = 0; f < contacts.fieldCount(); ++f)
        if (contacts.isFieldModified(f))
            change.fields.emplace_back(contacts.fieldName(f), contacts.fieldText(f));
    const int rows = contacts.rowCount();
    // Cancelled before the nickname is read: during an edit listedTextAt gives the typed text,
    // which the reopened table may not hold.
    contacts.cancel();
    // A contact another program deleted leaves with its cancelled change.
    if (!change.isNew && contacts.rowCount() == rows)
        change.nickname = contacts.listedTextAt(contacts.currentRow());
    return change;
}

void restorePendingChange(DataSet &contacts, const PendingChange &change)
{
    if (change.isEmpty() || !contacts.isActive())
        return;
    // The first row with that nickname wins; -1, also kept for a new contact, leads to append.
    int row = -1;
    if (!change.isNew)
        for (int r = 0; r < contacts.rowCount() && row < 0; ++r)
            if (contacts.listedTextAt(r) == change.nickname)
                row = r;
    if (row >= 0) {
        contacts.moveToRow(row);
        contacts.edit();
    } else {
        contacts.append();
    }
    for (const auto &[name, text] : change.fields)
        if (const int field = contacts.findField(name); field >= 0)
            contacts.setFieldText(field, text);
}
