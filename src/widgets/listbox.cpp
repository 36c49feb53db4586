#include "listbox.h"

#include <algorithm>
#include "data/dataset.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Every row has the list's fixed row height.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(ListBox *list) : QStyledItemDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list->rowHeight());
    }

private:
    ListBox *m_list;
};

} // namespace

void ListBoxModel::setItems(DataSet *rows)
{
    beginResetModel();
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    endResetModel();
    if (!rows)
        return;
    connect(rows, &DataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(rows, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(rows, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(rows, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(rows, &DataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < count())
            emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    });
    connect(rows, &DataSet::rowsAboutToBeReordered, this, [this] { beginResetModel(); });
    connect(rows, &DataSet::rowsReordered, this, [this] {
        endResetModel();
        emit reordered();
    });
    connect(rows, &DataSet::activeChanged, this, [this] { setItems(nullptr); });
}

int ListBoxModel::count() const
{
    return m_rows && m_rows->isActive() ? m_rows->rowCount() : 0;
}

QString ListBoxModel::text(int row) const
{
    return row >= 0 && row < count() ? m_rows->listedTextAt(row) : QString();
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ListBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // A row shows no more than fits many times over: laying out a name of
    // megabytes at every paint would stall the list.
    constexpr qsizetype Shown = 1000;
    const QString name = text(index.row());
    return name.size() > Shown ? name.left(Shown) : name;
}

ListBox::ListBox(QWidget *parent) : QListView(parent), m_model(new ListBoxModel(this))
{
    setModel(m_model);
    connect(m_model, &ListBoxModel::reordered, this, &ListBox::itemsReordered);
    setItemDelegate(new FixedRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void ListBox::setRowHeight(int height)
{
    m_rowHeight = height;
    doItemsLayout();
}

int ListBox::itemIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ListBox::selCount() const
{
    // By ranges: all of a million names selected is one range, not a
    // million indexes.
    int count = 0;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        count += range.height();
    return count;
}

std::vector<int> ListBox::selectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool ListBox::isSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

QRect ListBox::itemRect(int row)
{
    return visualRect(m_model->index(row));
}

ListBox::Snapshot ListBox::snapshot() const
{
    return {currentIndex().row(), selectionModel()->selection()};
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    const Snapshot before = snapshot();
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    QListView::mousePressEvent(event);
    if (onItem || !(snapshot() == before))
        emit picked();
}

void ListBox::mouseMoveEvent(QMouseEvent *event)
{
    const Snapshot before = snapshot();
    QListView::mouseMoveEvent(event);
    if (!(snapshot() == before))
        emit picked();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const Snapshot before = snapshot();
    QListView::keyPressEvent(event);
    if (!(snapshot() == before))
        emit picked();
}

bool ListBox::viewportEvent(QEvent *event)
{
    // Tooltips are the receiver's, never the model's.
    if (event->type() == QEvent::ToolTip) {
        emit hintRequested(static_cast<QHelpEvent *>(event)->pos());
        return true;
    }
    return QListView::viewportEvent(event);
}

void ListBox::setCaret(int row)
{
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
