/*
 * Shows the rows of a data set in a list of equally high rows and reports what the user picks.
 * ListBoxModel turns the data set's signals into model resets, insertions and removals, and
 * fetches a text when it is asked for. ListBox converts between rows and pixels by arithmetic on
 * topRow and m_rowHeight, so hit testing, painting and scrolling need no stored layout. The input
 * handlers compare snapshots of caret and selection from before and after the base class has
 * acted, and emit picked when they differ.
 */
#include "listbox.h"

#include <algorithm>
#include "data/dataset.h"
#include "listboxaccessible.h"

#include <QAccessible>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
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

// Swaps the data set inside a model reset, so views drop indexes that belong to the old rows. The
// old set is disconnected first, or its later changes would still drive this model. Null leaves an
// empty list.
void ListBoxModel::setItems(DataSet *rows)
{
    beginResetModel();
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    endResetModel();
    if (!rows)
        return;
    // Qt wants beginInsertRows before the rows change and endInsertRows after, hence the pairs of
    // signals here and for removal. Each announcement must be followed by its partner, or the
    // model stays in the middle of a change.
    connect(rows, &DataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(rows, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(rows, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(rows, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(rows, &DataSet::rowChanged, this, [this](int row) {
        // A row outside the list, such as -1, is passed over, because index would return an
        // invalid index for it.
        if (row >= 0 && row < count())
            emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    });
    // A reset loses the caret and the selection. The reordered signal is sent after it has ended,
    // when a receiver can read the rows in their new order.
    connect(rows, &DataSet::rowsAboutToBeReordered, this, [this] { beginResetModel(); });
    connect(rows, &DataSet::rowsReordered, this, [this] {
        endResetModel();
        emit reordered();
    });
    // Any change of the active state detaches the set, so setItems has to be called again after it
    // is reopened.
    connect(rows, &DataSet::activeChanged, this, [this] { setItems(nullptr); });
}

int ListBoxModel::count() const
{
    // A closed data set counts as empty, which also keeps text from reading rows of it.
    return m_rows && m_rows->isActive() ? m_rows->rowCount() : 0;
}

QString ListBoxModel::text(int row) const
{
    return row >= 0 && row < count() ? m_rows->listedTextAt(row) : QString();
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children: only the invalid root index has any rows.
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
    // A name of 5000 characters is handed out as its first 1000; text still returns it whole.
    return name.size() > Shown ? name.left(Shown) : name;
}

ListBox::ListBox(QWidget *parent) : QAbstractItemView(parent), m_model(new ListBoxModel(this))
{
    // The static initializer runs once per process, so the factory is installed with the first
    // list and not again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(listBoxAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setModel(m_model);
    connect(m_model, &ListBoxModel::reordered, this, &ListBox::itemsReordered);
    setItemDelegate(new FixedRowDelegate(this));
    // Scrolled a row at a time; the bar's value is the first row shown.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Without this attribute the viewport gets no hover events, and viewportEvent could not track
    // the row under the mouse.
    viewport()->setAttribute(Qt::WA_Hover);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

// The height decides how many rows fit, so the scroll range is worked out anew: a viewport 200
// pixels high holds 10 rows of 20 but 8 of 25.
void ListBox::setRowHeight(int height)
{
    m_rowHeight = height;
    updateGeometries();
    viewport()->update();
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
    // Ranges need not come in row order: 7-8 followed by 2-3 yields 7, 8, 2, 3 and is sorted to 2,
    // 3, 7, 8. Sorting also puts duplicates side by side, which unique needs to remove them.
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
    // Without a current item the row is -1, so gaining or losing the caret counts as a difference
    // too.
    return {currentIndex().row(), selectionModel()->selection()};
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    const Snapshot before = snapshot();
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    QAbstractItemView::mousePressEvent(event);
    // A press on the row that is already selected changes nothing but still counts as a pick; a
    // press on empty space counts only if it altered the caret or the selection.
    if (onItem || !(snapshot() == before))
        emit picked();
}

void ListBox::mouseMoveEvent(QMouseEvent *event)
{
    const Snapshot before = snapshot();
    QAbstractItemView::mouseMoveEvent(event);
    if (!(snapshot() == before))
        emit picked();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const Snapshot before = snapshot();
    QAbstractItemView::keyPressEvent(event);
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
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        const QModelIndex hover = event->type() == QEvent::HoverLeave
                                      ? QModelIndex()
                                      : indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        // Repaints the row left and the row entered. For an invalid index visualRect is empty, so
        // coming from or going to empty space repaints just one row.
        if (hover != m_hover) {
            viewport()->update(visualRect(m_hover));
            viewport()->update(visualRect(hover));
            m_hover = hover;
        }
        break;
    }
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

// Makes the row current and the only one selected. It does not emit picked, so code can place the
// caret without this counting as a choice; pickRow adds that signal.
void ListBox::setCaret(int row)
{
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void ListBox::pickRow(int row)
{
    if (row < 0 || row >= count())
        return;
    // As with the keyboard, picking the row that is already the sole selection and the caret
    // scrolls to it but emits nothing.
    const Snapshot before = snapshot();
    setCaret(row);
    scrollTo(m_model->index(row));
    if (!(snapshot() == before))
        emit picked();
}

void ListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // The item with the caret is the one a screen reader speaks.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
}

void ListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    // Row by row while that says something; a change of many rows at once
    // (Ctrl+A over a million) is one notice.
    constexpr int Itemized = 64;
    int rows = 0;
    for (const QItemSelection *change : {&selected, &deselected})
        for (const QItemSelectionRange &range : *change)
            rows += range.height();
    // Both directions count together: moving from one row to another makes 2 and is announced row
    // by row, while 40 rows deselected and 40 selected make 80 and give a single notice.
    if (rows > Itemized) {
        QAccessibleEvent within(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&within);
        return;
    }
    const auto announce = [this](const QItemSelection &change, QAccessible::Event type) {
        for (const QItemSelectionRange &range : change)
            for (int row = range.top(); row <= range.bottom(); ++row) {
                QAccessibleEvent event(this, type);
                event.setChild(row);
                QAccessible::updateAccessibility(&event);
            }
    };
    announce(deselected, QAccessible::SelectionRemove);
    announce(selected, QAccessible::SelectionAdd);
}

int ListBox::topRow() const
{
    return verticalScrollBar()->value();
}

int ListBox::wholeRowsShown() const
{
    // Partly visible rows do not count: 105 pixels at a height of 20 make 5. The result is at
    // least 1 even in a viewport lower than one row, and the inner max keeps a height of 0 from
    // dividing by zero.
    return std::max(1, viewport()->height() / std::max(1, m_rowHeight));
}

// With topRow 10 and a height of 20, y = 45 gives row 12 and y = -1 gives row 9, where plain
// division would give 10. The result can lie before the first or after the last row, so callers
// clamp or check it.
int ListBox::rowAt(int y) const
{
    const int h = std::max(1, m_rowHeight);
    // Rounded down for points above the viewport too.
    return topRow() + (y >= 0 ? y / h : -((-y + h - 1) / h));
}

int ListBox::verticalOffset() const
{
    return topRow() * m_rowHeight;
}

// In viewport coordinates and not clipped: with topRow 5 and a height of 20, row 3 starts at y =
// -40.
QRect ListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != m_model)
        return QRect();
    return QRect(0, (index.row() - topRow()) * m_rowHeight, viewport()->width(), m_rowHeight);
}

QModelIndex ListBox::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    if (point.x() < 0 || point.x() >= viewport()->width() || row < 0 || row >= m_model->count())
        return QModelIndex();
    return m_model->index(row);
}

void ListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int shown = wholeRowsShown();
    int top = topRow();
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    // Scrolls as little as possible. With 5 rows shown from row 10, row 12 moves nothing, row 7
    // becomes the top, and row 15 gives a top of 11, which puts it last.
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    }
    // The bar limits the value to its range, so a negative top or one too near the end needs no
    // check above.
    verticalScrollBar()->setValue(top);
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = m_model->count();
    if (count == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    // Without a caret, whichever key is pressed leads to the first row.
    if (!current.isValid())
        return m_model->index(0);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        // One row less than a page, so a row of the old page stays in sight: 10 shown rows move by
        // 9. The lower limit of 1 keeps the key working when only one row fits.
        row -= std::max(1, wholeRowsShown() - 1);
        break;
    case MovePageDown:
        row += std::max(1, wholeRowsShown() - 1);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Page Down at row 95 of 100 with 10 shown asks for 104 and ends at 99. Left and Right keep
    // the row.
    return m_model->index(std::clamp(row, 0, count - 1));
}

// Selects every row the rectangle touches vertically; its horizontal extent plays no part, as rows
// span the whole width.
void ListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const int count = m_model->count();
    const QRect r = rect.normalized();
    const int first = std::max(0, rowAt(r.top()));
    const int last = std::min(count - 1, rowAt(r.bottom()));
    if (count == 0 || first > last) {
        // The command is still carried out with nothing to select, so one that includes Clear
        // drops the old selection when the rectangle misses all rows.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(QItemSelection(m_model->index(first), m_model->index(last)), command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection &selection) const
{
    // Only what the viewport shows: a selection of a million rows is one range.
    QRegion region;
    const QRect shown = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.model() != m_model)
            continue;
        // One rectangle covers the whole range by its first and last row, and is then cut to the
        // viewport.
        const QRect rows(0, (range.top() - topRow()) * m_rowHeight, shown.width(),
                         (range.bottom() - range.top() + 1) * m_rowHeight);
        region += rows.intersected(shown);
    }
    return region;
}

void ListBox::initViewItemOption(QStyleOptionViewItem *option) const
{
    QAbstractItemView::initViewItemOption(option);
    // As a list draws its rows.
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option->decorationSize = QSize(icon, icon);
    option->decorationPosition = QStyleOptionViewItem::Left;
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const QRect dirty = event->rect();
    // Only rows touching the dirty rectangle are drawn, so the cost of a repaint does not grow
    // with the length of the list.
    const int first = std::max(0, rowAt(dirty.top()));
    const int last = std::min(m_model->count() - 1, rowAt(dirty.bottom()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row);
        option.rect = visualRect(index);
        // One option object serves all rows, so the state starts afresh for each; otherwise the
        // selected and focus flags of one row would carry over to the next.
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled)
            option.palette.setCurrentColorGroup(QPalette::Normal);
        if (focus && current == index)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void ListBox::updateGeometries()
{
    const int shown = wholeRowsShown();
    // The largest value is the top row that leaves the last row at the bottom: 100 rows with 10
    // shown give 90. When all rows fit, the range is empty and nothing scrolls.
    verticalScrollBar()->setRange(0, std::max(0, m_model->count() - shown));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

// A change of 3 on the bar with rows 20 high is passed on as 60 pixels.
void ListBox::scrollContentsBy(int dx, int dy)
{
    // The bar counts rows; the viewport moves by pixels.
    QAbstractItemView::scrollContentsBy(dx, dy * m_rowHeight);
}

void ListBox::rowsInserted(const QModelIndex &parent, int first, int last)
{
    // The new row count changes the scroll range, which the layout renews through
    // updateGeometries. Being delayed, it runs once for a burst of insertions.
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsInserted(parent, first, last);
}

void ListBox::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    // The rows are still in the model at this moment, so the scroll range is left to the delayed
    // layout and not computed here.
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsAboutToBeRemoved(parent, first, last);
}
