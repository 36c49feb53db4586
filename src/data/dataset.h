#pragma once
#include "editbuffer.h"
#include "rowstore.h"
#include "textcolumn.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
struct sqlite3_stmt;

// A post as it changed the file: the row, and every field's value before
// and after it (nothing for NULL); a new row has no values before.
struct PostedChange {
    qint64 rowId = 0;
    bool inserted = false;
    QStringList fieldNames;
    std::vector<RowStore::Value> before;
    std::vector<RowStore::Value> after;
};

// A table of the contact database. Opening reads every row's id and one
// listed field, so the record count is exact and a record is reached by its
// number at once; a row's other values are read the first time something
// shows them, and kept. Edits are posted one row at a time, and a post never
// overwrites a row that another program changed or deleted since its values
// were read.
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(const QString &name, QObject *parent = nullptr);
    ~DataSet() override;

    void setConnection(Connection *connection);
    void setTableName(const QString &tableName) { m_tableName = tableName; }
    QString tableName() const { return m_tableName; }
    // The field (by position) read for every row on open, for a list of
    // all records; none when -1.
    void setListField(int field) { m_listField = field; }
    // That field of every row as opened (null when closed, or when the table
    // has no such field). It never changes with the data set's edits.
    std::shared_ptr<const TextColumn> listColumn() const { return m_listColumn; }
    // The listed field of a row as it stands now (what is being typed
    // included), without reading the file: a row not read yet gives what was
    // read on opening. For a list that follows the rows.
    QString listedTextAt(int row) const;
    // The rows shown, a new record not yet posted included.
    int rowCount() const { return m_rows.size(); }

    void open(); // positioned on the first record
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool modified() const { return m_edit.modified(); }
    // Whether the file can be written (it may be read-only to this user, or
    // no longer the file its path names).
    bool canModify() const;
    // The path names another file than the one open (it was deleted or
    // replaced): after the user is told, work goes on with what is open,
    // for reading only.
    void keepWorkingOnReplacedFile();

    // Navigation. Moving first posts a pending change (and drops an
    // untouched new record); if that post fails, the move does not happen.
    int recordCount() const;
    int recNo() const;        // 1-based; 0 when there is no record
    void setRecNo(int recNo); // nothing happens when already there
    void first();
    void last(); // sets eof
    void next(); // on the last record: stays, sets eof
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_rows.size() == 0; }
    bool isModified() const { return m_edit.modified(); } // a field of the pending record was set
    bool isFieldModified(int field) const { return isEditing() && m_edit.isChanged(field); }
    // Controls holding text not yet written to the record write it now.
    void gatherTyping() { emit updateRecord(); }
    int currentRow() const { return m_current; } // 0-based; -1 when empty
    void moveToRow(int row);

    // Fields, in the table's order.
    int fieldCount() const { return int(m_fieldNames.size()); }
    QString fieldName(int field) const { return m_fieldNames.value(field); }
    QStringList fieldNames() const { return m_fieldNames; }
    int findField(const QString &name) const;   // ignores case; -1 when missing
    int fieldByName(const QString &name) const; // throws "Field '%s' not found"
    void checkField(int field) const;
    // The field that is the row id itself (the file gives it), or -1.
    int rowIdField() const { return m_rowIdColumn; }
    // How statements name the row id (a name no column hides).
    QString rowIdName() const { return m_rowIdName; }

    // The current record, with what is being typed.
    QString fieldText(int field);
    bool fieldIsNull(int field);
    void setFieldText(int field, const QString &text); // edit or insert mode only
    // Any row as it is shown (the current one with its pending change). A
    // row's values are read on first need; a failed read throws.
    QString textAt(int row, int field);
    // Reads the values of the rows from first to last not read yet, in as
    // few statements as it takes; for a view about to show them.
    void readRows(int first, int last) { readRows(first, last, WhenGone::Report); }
    // The row was written apart from the data set (its whole card saved):
    // read again and shown; a row being edited is left to its edit.
    void readAgain(int row);
    // The same ahead of need, while the program waits for the user: it never
    // waits for another program's lock, and what it cannot read (a row gone
    // included) is left to the read that shows it, which reports it.
    void readAhead(int first, int last) noexcept;
    bool isRead(int row) const { return m_rows.isRead(row); }
    qint64 rowIdAt(int row) const { return m_rows.row(row).rowId; } // 0 for a new row
    // A row another program deleted before its values were read here: it
    // shows its listed field only, and can be removed but not edited.
    bool isGoneBeforeRead(int row) const;

    // What is shown: some or all of the table's rows (by their place in the
    // table) in a chosen order, or every row in the table's order. A pending
    // change is posted first; the current record stays where it was when it
    // is shown, else the first shown is current.
    void showRows(std::vector<int> tableRows);
    void showAllRows();
    bool isOrdered() const { return m_rows.isOrdered(); }
    // The table's rows beneath, whatever is shown.
    int tableRowCount() const { return m_rows.tableSize(); }
    qint64 tableRowId(int tableIndex) const { return m_rows.tableRow(tableIndex).rowId; }
    int tableIndexOf(int row) const { return m_rows.tableIndexOf(row); }
    // Moves on whenever a row comes into the table or leaves it.
    quint64 tableGeneration() const { return m_rows.generation(); }

    // Record operations.
    void edit();
    void insert(); // a new record at the current row
    void append(); // a new record after the last
    void post();
    void cancel();
    void remove(); // the current record
    void checkBrowseMode();
    // Called in the delete's own transaction, before the row goes, with its
    // id: what it returns (where the row was kept) goes with removed(). A
    // keeper that throws stops the delete.
    void setRemovalKeeper(std::function<qint64(qint64 rowId)> keeper) { m_removalKeeper = std::move(keeper); }

    // Raises an error of this data set, prefixed with its name.
    [[noreturn]] void fail(const QString &message) const;

signals:
    // Before a post (and before a move posts): controls holding text not yet
    // written to the record write it now.
    void updateRecord();
    void activeChanged();
    void stateChanged();
    void currentChanged(int row);
    void rowChanged(int row);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // Other rows are shown, or the same in another order.
    void rowsAboutToBeReordered();
    void rowsReordered();
    // A record was written to the file (a post, a delete).
    void written();
    void posted(const PostedChange &change);
    // The row left the file; `keptAs` is what the removal keeper returned.
    void rowRemovedFromFile(qint64 rowId, qint64 keptAs);
    // Reading a row found that another program had deleted it; `contact`
    // is its listed field as opened.
    void foundDeletedElsewhere(const QString &contact);
    // Reading a row found another contact under its id (ids are reused):
    // it is shown as the file holds it now.
    void foundChangedElsewhere(const QString &listedAs, const QString &nowNamed);
    // Another program took fields out of the table: they read as empty and
    // cannot be written.
    void fieldsLost(const QStringList &fields);
    // The file's path no longer names the file open (deleted or replaced):
    // nothing more is read or written until the user decides.
    void fileReplaced();

private:
    class Statement;
    class Transaction;
    class StaleColumns;
    class RowReader;
    class RowWriter;
    // Runs a statement's work; when it failed because another program
    // changed the table's columns, binds the fields to them by name again
    // and runs it once more.
    template <typename Work>
    auto withColumnsAsTheyStand(Work work) -> decltype(work());
    bool rebindColumns(); // false when the columns are as bound
    int schemaVersion() const;
    QString columnList() const; // every field by name; NULL for one gone
    bool isPresent(int field) const { return m_present[size_t(field)]; }
    void checkStillTheFile(); // throws once the path names another file
    bool namesAnother(int row, const char *block) const;
    void takeRead(int row, const char *block);
    void checkActive() const;
    void load();
    void reserveRows(TextColumn &column);
    void insertAt(int row);
    QString findRowIdName();
    void readRow(int row);
    enum class WhenGone { Report, LeaveUnread };
    void readRows(int first, int last, WhenGone whenGone);
    void markGone(int row);
    const char *readBack(qint64 rowId); // the row just written
    void dropStatements();
    std::optional<RowStore::Row> postEdit(); // the row as written, none when nothing changed
    RowStore::Row postInsert();
    void refuseTypingInLostFields() const;
    [[noreturn]] void refuseForAnotherProgram(const RowStore::Row &row);
    [[noreturn]] void failSql() const;
    QString nameOf(int row); // how messages name a contact
    void discardPending();
    void dropRow(int row); // leaves the data set on the row that takes its place
    void reorder(const std::function<void()> &change);

    Connection *m_connection = nullptr;
    QString m_tableName;
    QString m_rowIdName = QStringLiteral("rowid"); // the row id, by a name no column hides
    int m_rowIdColumn = -1;                        // the column that is the row id, if one is
    QSet<qint64> m_deletedElsewhere;               // rows another program deleted under an edit
    QStringList m_fieldNames;
    std::vector<bool> m_present; // the fields the file's table still has
    int m_schemaVersion = 0;     // of the columns as bound
    bool m_keepReplacedFile = false;
    bool m_toldReplaced = false;
    int m_listField = -1;
    std::shared_ptr<const TextColumn> m_listColumn;
    RowStore m_rows;
    std::unique_ptr<RowReader> m_reader; // the rows' values, read by id
    std::unique_ptr<RowWriter> m_writer; // writes checked against the row as read
    int m_current = -1;
    // The table row that was current when a reorder left nothing to show
    // (a search that found nobody): the next reorder that shows it again
    // goes back to it.
    int m_currentBeforeEmpty = -1;
    bool m_eof = false;
    State m_state = State::Inactive;
    // While a write runs, what its failure says first ("Контакт «…» не сохранён.").
    mutable QString m_failingWrite;
    EditBuffer m_edit; // the record being edited
    std::function<qint64(qint64)> m_removalKeeper;
};
