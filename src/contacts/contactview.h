#pragma once
#include "options/sortchoice.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class DataSet;
class RowChanges;
class SearchIndex;
class TableScan;

// What the list and the grid show: every contact in the chosen order, or
// while a search is open only the contacts it finds, in that order. Both
// are worked out from the file on a thread of their own; the newest request
// wins, and until its answer comes the rows shown stay as they are. A
// contact edited so that it no longer matches stays shown until the search
// changes.
class ContactView : public QObject {
    Q_OBJECT
public:
    ContactView(DataSet *contacts, Connection *connection, QObject *parent = nullptr);

    // The order from the options; a header's sort gives way to it.
    void setOrder(ContactOrder order);
    // A column header was clicked: by that field, the other way round when
    // it was already sorted by it. For this run only.
    void sortByField(int field);
    // Empty: every contact.
    void search(const QString &text);
    QString searchText() const { return m_text; }
    // The table was read again (contacts were added to the file): the order
    // and the search are worked out anew.
    void reload();
    bool isWorking() const;
    // Searches read the search index, built at the first search.
    bool hasSearchIndex() const { return m_index != nullptr; }
    bool isIndexing() const;

signals:
    // The rows asked for are shown.
    void shown();
    // The file could not be read; the rows shown stay as they were.
    void failed(const QString &message);

private:
    void refresh();
    // Answers the search from the index when it still holds the table.
    bool searchIndexed(int keyField, bool byBirthday, bool descending);
    void buildIndex();
    void dropIndex();
    std::vector<qint64> tableIds() const;
    // The pass reads the file by its path: false (and the user is told)
    // once the path names another file than the one open.
    bool readsTheFileOpen();
    std::optional<std::vector<qint64>> rowsToSearch(const std::optional<quint32> &changeCounter) const;
    DataSet *m_contacts;
    Connection *m_connection;
    TableScan *m_scan;
    ContactOrder m_order = ContactOrder::Position;
    int m_sortField = -1; // a header's sort, when there is one
    bool m_descending = false;
    QString m_text;
    // The last search's matches, as long as the file stays as it was then:
    // typing further looks at those alone.
    struct LastSearch {
        QString text;
        quint32 changeCounter = 0;
        std::vector<qint64> rowIds; // ascending
    };
    std::optional<LastSearch> m_lastSearch;

    TableScan *m_indexScan;
    RowChanges *m_rowChanges; // since the index was read
    std::shared_ptr<SearchIndex> m_index;
    // Every row in the order last sorted, while the table keeps its rows:
    // an indexed search shows what it finds in it.
    struct FullOrder {
        int keyField = -1;
        bool byBirthday = false;
        bool descending = false;
        quint64 tableGeneration = 0;
        std::shared_ptr<const std::vector<int>> rows;
    };
    std::optional<FullOrder> m_fullOrder;
};
