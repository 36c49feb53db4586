#pragma once
#include <QString>
#include <optional>
#include <vector>

class DataSet;

// What the user typed into the current contact and has not saved, by field
// name, so that it can be put back on the same contact after the table was
// opened again.
struct PendingChange {
    bool isNew = false;
    QString nickname; // of the contact edited, as it was read
    std::vector<std::pair<QString, QString>> fields;
    bool isEmpty() const { return fields.empty(); }
};

// Takes the pending change out of the data set (which is left browsing).
PendingChange takePendingChange(DataSet &contacts);
// Puts it back: an edit on the contact of that nickname, when there is one,
// else a new contact; it stays pending, for the user to save or cancel.
void restorePendingChange(DataSet &contacts, const PendingChange &change);
