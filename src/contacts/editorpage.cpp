// The editor page: the contact table in a grid with a navigator, and the
// group drop-down laid over the grid's group column.
#include "mainwindow.h"
#include "data/dataset.h"
#include "widgets/dbcontrols.h"
#include "widgets/dbgrid.h"
#include "widgets/dbnavigator.h"
#include "desktop/errorboundary.h"
#include "widgets/fieldlink.h"
#include "widgets/pagecontrol.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

const QStringList GroupNames = {QStringLiteral("Основная"), QStringLiteral("Работа"), QStringLiteral("Семья"),
                                QStringLiteral("Друзья")};

} // namespace

void TForm1::buildEditorPage()
{
    DBNavigator1 = new DbNavigator(QStringLiteral("DBNavigator1"), DataSource1, TabSheet2);
    DBNavigator1->setGeometry(4, 4, 120, 25);
    DBGrid1 = new DbGrid(QStringLiteral("DBGrid1"), DataSource1, TabSheet2);
    DBGrid1->setGeometry(0, 32, 313, 249);
    QWidget::setTabOrder(DBGrid1, DBNavigator1);

    connect(DBGrid1, &DbGrid::drawColumnCell, this,
            [this](const QRect &rect, int column, const QString &field, int state) {
                ErrorBoundary::run([&] { DBGrid1DrawColumnCell(rect, column, field, state); });
            });
    connect(DBGrid1, &DbGrid::colExit, this, ErrorBoundary::guarded([this] { DBGrid1ColExit(); }));
    connect(DBGrid1, &DbGrid::keyPress, this, [this](QChar &key) { DBGrid1KeyPress(key); });
    connect(PageControl1, &QTabWidget::currentChanged, this, ErrorBoundary::guarded([this] { PageControl1Change(); }));
}

void TForm1::giveGroupColumnItsPickList()
{
    // The group column offers the four group names in its own pick list.
    for (int column = 0; column < DBGrid1->columnCount(); ++column)
        if (DBGrid1->columnFieldName(column) == FEditor->link()->fieldName())
            DBGrid1->setColumnPickList(column, GroupNames);
}

void TForm1::copyGroupPickList()
{
    // The last creation step: the drop-down takes the group column's list.
    for (int column = 0; column < DBGrid1->columnCount(); ++column) {
        if (DBGrid1->columnFieldName(column) == FEditor->link()->fieldName()) {
            FEditor->clear();
            FEditor->addItems(DBGrid1->columnPickList(column));
            FEditor->link()->refresh();
            return;
        }
    }
}

void TForm1::DBGrid1DrawColumnCell(const QRect &rect, int, const QString &fieldName, int state)
{
    if (!(state & DbGrid::Focused))
        return;
    if (fieldName != FEditor->link()->fieldName())
        return;
    const int left = rect.left() + DBGrid1->x() + 5;
    const int top = rect.top() + DBGrid1->y() + FEditor->height() + 3;
    const int width = rect.width() + 2;
    FEditor->setGeometry(left, top, width, FEditor->height());
    FEditor->show();
    FEditor->raise();
}

void TForm1::DBGrid1ColExit()
{
    if (DBGrid1->selectedField() == FEditor->link()->fieldName())
        FEditor->hide();
}

void TForm1::DBGrid1KeyPress(QChar &key)
{
    if (key == QChar(u'\t'))
        return;
    if (DBGrid1->selectedField() != FEditor->link()->fieldName())
        return;
    FEditor->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QApplication::sendEvent(FEditor, &typed);
}

void TForm1::PageControl1Change()
{
    // Both pages keep the window's one height; the drop-down belongs to the
    // editor page's grid, so it goes when the page changes.
    FEditor->hide();
}
