#include "dbgrid.h"
#include "dbcontrols.h"
#include "longtextedit.h"
#include "data/dataset.h"
#include "datasetmodel.h"
#include "rowmarkerheader.h"
#include "data/datasource.h"
#include "dbnavigator.h"
#include "desktop/errorboundary.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <limits>

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DbGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        int state = 0;
        if (option.state & QStyle::State_Selected)
            state |= DbGrid::Selected;
        if ((option.state & QStyle::State_HasFocus) && m_grid->hasFocus())
            state |= DbGrid::Focused;
        const QPoint client = m_grid->viewport()->pos() - QPoint(m_grid->frameWidth(), m_grid->frameWidth());
        emit m_grid->drawColumnCell(option.rect.translated(client), index.column(),
                                    m_grid->columnFieldName(index.column()), state);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == m_grid->overlaidColumn())
            return nullptr; // the control over the cell edits it
        QWidget *editor = nullptr;
        if (index.data(Qt::EditRole).toString().size() > BoundControl::LongValue) {
            // A line edit lays out a value of megabytes for seconds at each
            // change; a text box laid out a screen at a time does not.
            auto *box = new LongTextEdit(parent);
            box->setTabChangesFocus(true);
            editor = box;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        // A cell never shortens a value: a line edit would keep 32,767 characters.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setMaxLength(std::numeric_limits<int>::max());
        editor->installEventFilter(m_grid);
        m_grid->editorOpened(editor);
        return editor;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        // A long value's box is several rows high and some columns wide,
        // from its cell, inside the grid.
        if (qobject_cast<LongTextEdit *>(editor)) {
            const QRect view = m_grid->viewport()->rect();
            QRect area(option.rect.topLeft(),
                       QSize(std::max(option.rect.width(), view.width() * 3 / 4), option.rect.height() * 6));
            if (area.right() > view.right())
                area.moveRight(std::max(view.right(), option.rect.right()));
            if (area.bottom() > view.bottom())
                area.moveBottom(std::max(view.bottom(), option.rect.bottom()));
            editor->setGeometry(area);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        ErrorBoundary::run([&] { QStyledItemDelegate::setModelData(editor, model, index); });
    }

private:
    DbGrid *m_grid;
};

DbGrid::DbGrid(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setVerticalHeader(new RowMarkerHeader(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setMinimumWidth(12);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(8);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &DbGrid::cellsMoved);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DbGrid::cellsMoved);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_sharingWidth)
            m_widthsSetByUser = true;
    });
}

void DbGrid::setWideColumns(const QStringList &fieldNames)
{
    m_wideColumns = fieldNames;
    shareWidth();
}

void DbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    shareWidth();
}

void DbGrid::shareWidth()
{
    const int count = columnCount();
    if (!m_model || count == 0 || m_widthsSetByUser)
        return;
    // At its design size every column has its default width; the room of
    // a grown grid goes to the wide columns, up to three times that, and
    // what is left is shared by all.
    const int base = horizontalHeader()->defaultSectionSize();
    int room = viewport()->width() - base * count;
    std::vector<int> widths(std::size_t(count), base);
    if (room > 0) {
        std::vector<int> wide;
        for (int column = 0; column < count; ++column)
            if (m_wideColumns.contains(columnFieldName(column), Qt::CaseInsensitive))
                wide.push_back(column);
        for (int round = 0; round < 2 && room > 0 && !wide.empty(); ++round)
            for (const int column : wide) {
                const int more = std::min(room, base);
                widths[std::size_t(column)] += more;
                room -= more;
            }
        for (int column = 0; column < count && room > 0; ++column) {
            const int more = room / (count - column);
            widths[std::size_t(column)] += more;
            room -= more;
        }
    }
    m_sharingWidth = true;
    for (int column = 0; column < count; ++column)
        if (columnWidth(column) != widths[std::size_t(column)])
            setColumnWidth(column, widths[std::size_t(column)]);
    m_sharingWidth = false;
}

void DbGrid::setDataSource(DataSource *source)
{
    Q_ASSERT(!m_source); // bound once, when its page is made
    m_source = source;
    m_model = new DataSetModel(source, this);
    setModel(m_model);
    m_model->holdReorders(!isVisible());

    DataSet *ds = source->dataSet();
    connect(ds, &DataSet::currentChanged, this, [this] {
        if (isVisible())
            followDataSet();
        else
            m_stale = true;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_selectedColumn = -1; });
    connect(ds, &DataSet::updateRecord, this, &DbGrid::commitOpenEditor);
    // The row indicator changes with the state too; a hidden grid catches up when shown.
    connect(ds, &DataSet::stateChanged, this, [this] {
        if (isVisible())
            m_model->moveIndicator();
        else
            m_stale = true;
    });
    // A cancelled change takes the text of an open cell with it.
    connect(ds, &DataSet::stateChanged, this, [this, ds] {
        if (m_openEditor && !ds->isEditing() && !m_committing)
            closeEditor(m_openEditor, QAbstractItemDelegate::NoHint);
    });
}

void DbGrid::editorOpened(QWidget *editor)
{
    m_openEditor = editor;
    // Typing into a cell puts the record into editing at once, as typing
    // into any bound control does.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        connect(line, &QLineEdit::textEdited, this,
                [this] { ErrorBoundary::run([this] { m_source->startEditing(); }); });
}

void DbGrid::commitOpenEditor()
{
    if (!m_openEditor || m_committing)
        return;
    m_committing = true;
    commitData(m_openEditor);
    m_committing = false;
}

DataSet *DbGrid::dataSet() const
{
    return m_model->dataSet();
}

int DbGrid::columnCount() const
{
    return m_model->columnCount();
}

QString DbGrid::columnFieldName(int column) const
{
    return m_model->fieldName(column);
}

QStringList DbGrid::columnPickList(int column) const
{
    return m_model->pickList(column);
}

void DbGrid::setColumnPickList(int column, const QStringList &items)
{
    m_model->setPickList(column, items);
}

QString DbGrid::selectedField() const
{
    return columnFieldName(m_selectedColumn);
}

QRect DbGrid::cellRect(int row, int column) const
{
    const QPoint client = viewport()->pos() - QPoint(frameWidth(), frameWidth());
    return visualRect(m_model->index(row, column)).translated(client);
}

void DbGrid::followDataSet()
{
    m_stale = false;
    m_model->moveIndicator();
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || ds->currentRow() < 0)
        return;
    const int column = std::max(currentIndex().column(), std::max(m_selectedColumn, 0));
    if (currentIndex().row() == ds->currentRow() && currentIndex().column() == column)
        return;
    m_following = true;
    setCurrentIndex(m_model->index(ds->currentRow(), column));
    m_following = false;
}

void DbGrid::showEvent(QShowEvent *event)
{
    if (m_model)
        m_model->holdReorders(false);
    QTableView::showEvent(event);
    if (m_stale)
        followDataSet();
}

void DbGrid::hideEvent(QHideEvent *event)
{
    QTableView::hideEvent(event);
    if (m_model)
        m_model->holdReorders(true);
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (current.column() != m_selectedColumn) {
        if (m_selectedColumn >= 0)
            emit colExit();
        m_selectedColumn = current.column();
    }
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid())
        return;
    DataSet *ds = dataSet();
    if (ds && ds->isActive() && current.row() != ds->currentRow()) {
        // Moving posts a pending change; if that fails the row stays.
        if (!ErrorBoundary::run([&] { ds->moveToRow(current.row()); }))
            QTimer::singleShot(0, this, &DbGrid::followDataSet);
    }
}

bool DbGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click on the current cell opens its editor at once. Qt waits for a
    // possible double click first, and a key typed meanwhile went to the
    // keyboard search instead of the cell: the first letter was lost.
    if (trigger == SelectedClicked && editTriggers().testFlag(SelectedClicked))
        return QTableView::edit(index, EditKeyPressed, nullptr) || QTableView::edit(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

bool DbGrid::typed(QChar key)
{
    QChar character = key;
    ErrorBoundary::run([&] { emit keyPress(character); });
    return hasFocus() || (focusWidget() && isAncestorOf(QApplication::focusWidget()));
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const QString text = event->text();
    if (tab || (!text.isEmpty() && text.at(0).isPrint())) {
        if (!typed(tab ? QChar(u'\t') : text.at(0))) {
            event->accept(); // the key went elsewhere
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && dataSet() && dataSet()->isEditing() && state() != EditingState) {
        ErrorBoundary::run([this] { dataSet()->cancel(); });
        return;
    }
    if (handleRecordKey(event))
        return;
    QTableView::keyPressEvent(event);
}

bool DbGrid::handleRecordKey(QKeyEvent *event)
{
    // The keys of a data grid: Insert a new record, Ctrl+Delete the current
    // one after asking, Down on the last row a new record after it (which
    // goes again if nobody types into it).
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || state() == EditingState || !ds->canModify())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        ErrorBoundary::run([ds] { ds->insert(); });
        return true;
    }
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier && !ds->isEmpty()) {
        ErrorBoundary::run([this, ds] { removeAfterAsking(ds, window()); });
        return true;
    }
    const bool onLastRow = currentIndex().row() == m_model->rowCount() - 1;
    if (event->key() == Qt::Key_Down && mods == Qt::NoModifier && onLastRow
        && !(ds->state() == DataSet::State::Insert && !ds->isModified())) {
        ErrorBoundary::run([ds] { ds->append(); });
        return true;
    }
    return false;
}

bool DbGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Characters typed into the cell editor are the grid's key presses too.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != this) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab || (!key->text().isEmpty() && key->text().at(0).isPrint())) {
            QChar character = tab ? QChar(u'\t') : key->text().at(0);
            ErrorBoundary::run([&] { emit keyPress(character); });
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DbGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // A new record nobody typed into goes when the grid loses the focus. The
    // check waits for the focus to settle: a control that the focus went to
    // in order to fill in the same record keeps it.
    QTimer::singleShot(0, this, [this] {
        DataSet *ds = dataSet();
        const QWidget *focus = QApplication::focusWidget();
        const bool inGrid = focus && (focus == this || isAncestorOf(focus));
        if (ds && ds->state() == DataSet::State::Insert && !ds->modified() && !inGrid)
            ErrorBoundary::run([ds] { ds->cancel(); });
    });
}
