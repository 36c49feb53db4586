#pragma once
#include <QAbstractListModel>
#include <QAbstractItemView>
#include <QPointer>
#include <QStringList>
#include <vector>

class DataSet;

// The rows of a list box: the listed field of every row of a data set, read
// from it as painted, never copied, so a list of a million names is one
// reset of the view. It follows the data set: a row inserted, removed or
// changed there is inserted, removed or changed here, so item i is always
// row i.
class ListBoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setItems(DataSet *rows);
    int count() const;
    QString text(int row) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void reordered(); // the data set shows other rows, or in another order

private:
    QPointer<DataSet> m_rows;
};

// A multiple-selection list box (Shift and Ctrl extend the selection) whose
// click event comes after each mouse or keyboard action that picks an item,
// when the caret and the selection are already final. Every row has the
// same height, so a row's place is worked out from its number: a million
// names shown anew cost no more than twenty (a list view that lays its rows
// out keeps a place for each).
class ListBox : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }

    void setItems(DataSet *rows) { m_model->setItems(rows); }
    int count() const { return m_model->count(); }
    QString itemText(int row) const { return m_model->text(row); }
    int itemIndex() const; // the caret: the item with the focus rectangle
    // Puts the caret on a row, selected alone, as the program's own move
    // (no click event).
    void setCaret(int row);
    // Puts the caret on a row, selected alone, as a click on it does (for
    // assistive technology, which picks without a pointer).
    void pickRow(int row);
    int selCount() const;
    // The selected rows, in the list's order.
    std::vector<int> selectedRows() const;
    bool isSelected(int row) const;
    QRect itemRect(int row); // in viewport coordinates
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

signals:
    void picked(); // the list's click event
    // Other items are shown, or in another order; nothing is selected.
    void itemsReordered();
    // The pointer has rested over the list (viewport coordinates); the
    // receiver shows a tooltip or none.
    void hintRequested(QPoint position);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int first, int last) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    struct Snapshot {
        int caret;
        QItemSelection selection;
        bool operator==(const Snapshot &o) const { return caret == o.caret && selection == o.selection; }
    };
    Snapshot snapshot() const;
    int topRow() const; // the first row shown, whole
    int wholeRowsShown() const;
    int rowAt(int y) const; // viewport coordinates; may lie outside the rows
    ListBoxModel *m_model;
    int m_rowHeight = 13;
    QPersistentModelIndex m_hover;
};
