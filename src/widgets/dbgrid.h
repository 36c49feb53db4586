#pragma once
#include <QPointer>
#include <QTableView>

class DataSource;
class DataSet;
class DataSetModel;

// A data grid: every row of a data set with one column per field. The
// grid's current row is the data set's current record both ways; cells are
// edited in place with automatic edit; Tab moves between cells; a new,
// untouched record is cancelled when the grid loses the focus.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    // The draw state of a painted cell.
    enum DrawState { Selected = 1, Focused = 2, Fixed = 4 };

    explicit DbGrid(QWidget *parent = nullptr);
    void setDataSource(DataSource *source);
    DataSet *dataSet() const;

    int columnCount() const;
    QString columnFieldName(int column) const;
    QStringList columnPickList(int column) const;
    void setColumnPickList(int column, const QStringList &items);
    // A column whose cells a control laid over them edits: it opens no cell
    // editor of its own (-1: none).
    void setOverlaidColumn(int column) { m_overlaidColumn = column; }
    int overlaidColumn() const { return m_overlaidColumn; }
    // The field of the current column; empty when there is none.
    QString selectedField() const;
    // A cell's rectangle in the grid's client coordinates (inside the frame).
    QRect cellRect(int row, int column) const;
    // The fields whose columns take the room of a grown grid first; the
    // others share what is left. Columns keep their width once the user
    // has set one.
    void setWideColumns(const QStringList &fieldNames);

signals:
    // After a data cell has been painted.
    void drawColumnCell(const QRect &rect, int dataColumn, const QString &fieldName, int state);
    // The current column is about to change; selectedField() is still the old one.
    void colExit();
    // A character typed into the grid or its cell editor; Tab is '\t'.
    void keyPress(QChar &key);
    // The cells moved on the screen (a scroll, a column resized): whatever
    // lies over a cell must be placed again at the next paint.
    void cellsMoved();

public:
    using QTableView::edit;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class GridDelegate;
    void followDataSet();
    bool typed(QChar key); // false when the handler took the focus away
    bool handleRecordKey(QKeyEvent *event);
    void commitOpenEditor();
    void editorOpened(QWidget *editor);
    DataSetModel *m_model = nullptr;
    DataSource *m_source = nullptr;
    QPointer<QWidget> m_openEditor;
    bool m_committing = false;
    int m_selectedColumn = -1;
    int m_overlaidColumn = -1;
    void shareWidth();
    QStringList m_wideColumns;
    bool m_sharingWidth = false;
    bool m_widthsSetByUser = false;
    bool m_following = false;
    bool m_stale = false;
};
