#pragma once
#include <QObject>
#include <QStringList>

class Connection;
class DataSet;
class DataSource;
class UnopenedTable;

// The contacts: the connection to the contact database ("Nomirad.mdb" in
// the current directory unless told another),
// the table "Nomirad" on it, and the data source the pages' controls are
// bound through. Two further tables are configured and never opened; they
// raise the data layer's errors.
class ContactStore : public QObject {
    Q_OBJECT
public:
    explicit ContactStore(QObject *parent = nullptr);
    ~ContactStore() override;

    // Connects and opens the table. A connection error (a damaged file
    // included) ends start-up and propagates; another error of the table is
    // shown, and the store stays closed.
    void open();
    // The file open() opens.
    void setDatabasePath(const QString &path);
    QString databasePath() const;
    // Works on another file from now on. Throws AppError when it cannot be
    // opened, and the file that was open stays open.
    void switchTo(const QString &path);

    Connection *connection() const { return m_connection; }
    DataSet *contacts() const { return m_contacts; }
    DataSource *source() const { return m_source; }
    UnopenedTable *addTable() const { return m_addTable; }

    // Posts what is pending in the current record; throws when that fails.
    void postPending();
    // Opens the file on the path again (it was replaced under the program).
    // Throws when it cannot be opened, and the table is left as it was.
    void reopen();

private:
    // Contacts in the trash longer than it keeps them go for good.
    void purgeOldTrash();
    void reportDeletedElsewhere();
    void tellOnceShown(const QString &message);
    Connection *m_connection;
    DataSet *m_contacts;
    DataSource *m_source;
    UnopenedTable *m_addTable;
    QStringList m_deletedElsewhere; // found while a view was being drawn; told once it is
};
