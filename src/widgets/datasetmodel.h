#pragma once
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

class DataSource;
class DataSet;

// The rows of a data set as a table: one column per field, in the table's
// order, titled with the field's name. The current row carries the row
// indicator: a triangle while browsing, an I-beam while editing, a star
// for a new record.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSource *source, QObject *parent = nullptr);
    DataSet *dataSet() const;
    // Puts the row indicator on the current record, in the same repaint as
    // the rows; the view calls it while it is shown.
    void moveIndicator();
    // While no view shows the rows, another order is told to the views only
    // when one does (or before any other change): laying out a million rows
    // again for a hidden grid would hold up the window.
    void holdReorders(bool hold);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString fieldName(int column) const { return m_fields.value(column); }
    QStringList pickList(int column) const;
    void setPickList(int column, const QStringList &items);

private:
    void reload();
    void reorderAboutToHappen();
    void reordered();
    void tellHeldReorder();
    bool readRowsAround(int row) const;
    QPointer<DataSource> m_source;
    QStringList m_fields;
    std::vector<QStringList> m_pickLists;
    int m_indicatorRow = -1;
    bool m_holdReorders = false;
    std::optional<int> m_rowsTold; // while a reorder is held: the rows the views know of
    mutable bool m_readFailed = false;
};
