#include "editorpage.h"
#include "exchange/contactrecord.h"
#include <QImage>
#include "desktop/errorboundary.h"
#include "widgets/roomtogrow.h"
#include "data/dataset.h"
#include "ui_editorpage.h"
#include "widgets/dbcontrols.h"
#include "widgets/fieldlink.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>

namespace {

const QStringList GroupNames = {QStringLiteral("Основная"), QStringLiteral("Работа"), QStringLiteral("Семья"),
                                QStringLiteral("Друзья")};

} // namespace

EditorPage::EditorPage(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::EditorPage>())
{
    m_ui->setupUi(this);
}

EditorPage::~EditorPage() = default;

void EditorPage::attach(DataSource *source, DbComboBox *groupDropDown)
{
    m_groupDropDown = groupDropDown;
    m_groupDropDown->link()->setDataSource(source);
    m_ui->navigator->setDataSource(source);
    m_ui->grid->setDataSource(source);

    DbGrid *grid = m_ui->grid;
    // A grown window widens the columns a person reads first.
    using F = ContactField;
    grid->setWideColumns({columnName(F::Nickname), columnName(F::Family), columnName(F::Name), columnName(F::Mobile),
                          columnName(F::HomePhone)});
    // A new contact, from the navigator's «+» or the Insert key, takes what
    // is typed next in its nickname cell: the grid has the focus there.
    // The insert's last notice is its state's, when the grid shows the row.
    connect(source->dataSet(), &DataSet::rowInserted, this, [this] { m_newRowShown = true; });
    connect(source->dataSet(), &DataSet::stateChanged, this, [this] {
        if (std::exchange(m_newRowShown, false))
            ErrorBoundary::run([this] { startTypingNewContact(); });
    });
    connect(grid, &DbGrid::drawColumnCell, this, [this](const QRect &rect, int, const QString &field, int state) {
        ErrorBoundary::run([&] { placeGroupDropDown(rect, field, state); });
    });
    connect(grid, &DbGrid::colExit, this, ErrorBoundary::guarded([this] { leaveColumn(); }));
    connect(grid, &DbGrid::keyPress, this, [this](QChar &key) { handKeyToGroupDropDown(key); });
    // A drop-down left where its cell was would edit the group of what now
    // lies under it: it goes, and the next paint of the cell places it.
    connect(grid, &DbGrid::cellsMoved, this, [this] {
        if (m_groupDropDown->isVisible() && !m_groupDropDown->view()->isVisible())
            m_groupDropDown->hide();
    });
}

void EditorPage::prepareFirstShowing()
{
    if (isVisible())
        return;
    // In the window's own pixel format, so the glyphs are cached as the
    // screen will want them.
    QImage scratch(size(), QImage::Format_RGB32);
    render(&scratch);
}

void EditorPage::giveGroupColumnItsPickList()
{
    // The group column's cells are the drop-down's to edit: a cell editor
    // of their own would take the keys meant for it.
    DbGrid *grid = m_ui->grid;
    for (int column = 0; column < grid->columnCount(); ++column)
        if (grid->columnFieldName(column) == m_groupDropDown->link()->fieldName()) {
            grid->setColumnPickList(column, GroupNames);
            grid->setOverlaidColumn(column);
        }
}

void EditorPage::bindGroupDropDown()
{
    ErrorBoundary::run([this] { m_groupDropDown->link()->bind(); });
}

void EditorPage::copyGroupPickList()
{
    DbGrid *grid = m_ui->grid;
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (grid->columnFieldName(column) == m_groupDropDown->link()->fieldName()) {
            m_groupDropDown->clear();
            m_groupDropDown->addItems(grid->columnPickList(column));
            m_groupDropDown->link()->refresh();
            return;
        }
    }
}

void EditorPage::hideGroupDropDown()
{
    m_groupDropDown->hide();
}

void EditorPage::placeGroupDropDown(const QRect &cell, const QString &fieldName, int state)
{
    // The drop-down covers the focused cell of the group column (compared
    // exactly, case included). It lives in the window's client area, so
    // the cell is moved by the grid's place on the page and the page's in
    // the client, as the window laid it out.
    if (!(state & DbGrid::Focused))
        return;
    if (fieldName != m_groupDropDown->link()->fieldName())
        return;
    DbGrid *grid = m_ui->grid;
    const int left = cell.left() + grid->x() + 5;
    const int top = cell.top() + grid->y() + m_groupDropDown->height() + 3;
    const int width = cell.width() + 2;
    m_groupDropDown->setGeometry(left, top, width, m_groupDropDown->height());
    m_groupDropDown->show();
    m_groupDropDown->raise();
}

void EditorPage::leaveColumn()
{
    if (m_ui->grid->selectedField() == m_groupDropDown->link()->fieldName())
        m_groupDropDown->hide();
}

void EditorPage::handKeyToGroupDropDown(QChar &key)
{
    // A character typed in the group column goes to the drop-down instead.
    if (key == QChar(u'\t'))
        return;
    if (m_ui->grid->selectedField() != m_groupDropDown->link()->fieldName() || !m_groupDropDown->isEnabled())
        return;
    m_groupDropDown->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QApplication::sendEvent(m_groupDropDown, &typed);
}

void EditorPage::lockGrid()
{
    if (!m_unlockedTriggers)
        m_unlockedTriggers = m_ui->grid->editTriggers();
    m_ui->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_groupDropDown->setEnabled(false);
}

void EditorPage::unlockGrid()
{
    if (!m_unlockedTriggers)
        return;
    m_ui->grid->setEditTriggers(*std::exchange(m_unlockedTriggers, std::nullopt));
    m_groupDropDown->setEnabled(true);
}

void EditorPage::shareRoom(RoomToGrow &room)
{
    room.share(m_ui->grid, {0, 0, 1, 1});
}

void EditorPage::startTypingNewContact()
{
    DbGrid *grid = m_ui->grid;
    DataSet *contacts = grid->dataSet();
    if (!isVisible() || !contacts || contacts->state() != DataSet::State::Insert || contacts->isModified())
        return;
    constexpr int NicknameColumn = 1; // the table's second field
    if (grid->columnCount() <= NicknameColumn)
        return;
    grid->setCurrentIndex(grid->model()->index(contacts->currentRow(), NicknameColumn));
    grid->setFocus(Qt::OtherFocusReason);
}
