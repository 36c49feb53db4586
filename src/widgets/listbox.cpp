#include "listbox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>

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

void ListBoxModel::append(const QString &text)
{
    m_items.append(text);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &ListBoxModel::flush);
    }
}

void ListBoxModel::flush()
{
    m_flushQueued = false;
    if (m_shown == m_items.size())
        return;
    beginInsertRows(QModelIndex(), m_shown, int(m_items.size()) - 1);
    m_shown = int(m_items.size());
    endInsertRows();
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant ListBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_items[index.row()];
    return QVariant();
}

ListBox::ListBox(QWidget *parent) : QListView(parent), m_model(new ListBoxModel(this))
{
    setModel(m_model);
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
    m_model->flush();
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ListBox::selCount() const
{
    m_model->flush();
    return int(selectionModel()->selectedRows().size());
}

bool ListBox::isSelected(int row) const
{
    m_model->flush();
    return selectionModel()->isRowSelected(row, QModelIndex());
}

QRect ListBox::itemRect(int row)
{
    m_model->flush();
    return visualRect(m_model->index(row));
}

ListBox::Snapshot ListBox::snapshot() const
{
    return {currentIndex().row(), selectionModel()->selection()};
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    m_model->flush();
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
    m_model->flush();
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
    m_model->flush();
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
