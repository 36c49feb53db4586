#pragma once
#include <QDate>
#include <QObject>
#include <functional>
#include <vector>

class ContactStore;
class ListBox;
class QWidget;

// "Экспорт" and "Импорт…": the contacts selected in the list to a file,
// and the contacts of a vCard or CSV file into the table.
class ContactTransfer : public QObject {
    Q_OBJECT
public:
    // `today` dates the birthdays the duplicate rule compares.
    ContactTransfer(ContactStore &store, ListBox *list, QWidget *window, std::function<QDate()> today = {});

    // The selected contacts (the current one when none is) to a file the
    // user names; the file's type decides the form.
    void exportSelected();
    // A file the user picks, added to the table in one go.
    void importFile();

signals:
    // Contacts were added to the file: what is shown is read again.
    void contactsAdded();
    // An import added these contacts; the user may take it back.
    void imported(const std::vector<qint64> &rowIds, const QString &fileName);
    // «Отменить импорт» in the summary: the import just made is taken back.
    void importUndoWanted();
    // «Найти дубликаты…» in the summary: the import brought likely duplicates.
    void duplicatesWanted();
    // Contacts were written to a file.
    void exported(int count, const QString &path);

private:
    std::vector<qint64> chosenRowIds() const;
    // Asks before a file the dialog did not name is replaced.
    bool mayReplace(const QString &path) const;
    // Groups of likely duplicates that hold a contact of these.
    int duplicatesAmong(const std::vector<qint64> &rowIds);
    ContactStore &m_store;
    std::function<QDate()> m_today;
    ListBox *m_list;
    QWidget *m_window;
};
