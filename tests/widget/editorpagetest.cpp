/*
 * Drives the main window's editor page through Qt Test: grid, navigator buttons, group drop-down
 * and cell editors, with the results read from the widgets, the data set and the database file. A
 * test typically fills a Sandbox database, opens the window on page 1, sends keys or clicks
 * through the helpers in the anonymous namespace, and then queries the file by its path. The
 * helpers build on one another: typeIntoCell uses openCell, which uses goTo, which finds its
 * column by field name. Order matters in two places: a message box must have its answer scheduled
 * before the action that opens it, and typed text reaches the file only once the record is posted.
 */
#include "data/connection.h"
#include "mainwindowfixture.h"
#include "data/dataset.h"
#include "widgets/dbcontrols.h"
#include "widgets/dbgrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/listbox.h"
#include "widgets/longtextedit.h"
#include "widgets/pagecontrol.h"
#include "widgets/statusbar.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Three contacts that land in rows 0 to 2 with IDs 1 to 3. Tests rely on the nicknames being
// distinct, since they select rows by NikName, and on the third contact having no group.
std::vector<ContactDb::Contact> contacts()
{
    auto list = std::vector<ContactDb::Contact>{contact("Саша", "Петров", "111"), contact("Маша", "Смирнова", "222"),
                                                contact("Шеф", "Кузнецов", "333")};
    list[0].group = QStringLiteral("Друзья");
    list[1].group = QStringLiteral("Семья");
    return list;
}

// The main window on its editor page, with the grid focused.
std::unique_ptr<MainWindow> openEditor()
{
    auto w = startMainWindow();
    w->activateWindow();
    // An inactive window gives a warning, not a failure. Tests that depend on focus may then fail
    // later, and the warning in the log tells why.
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    w->form().pageControl->setCurrentIndex(1);
    editorForm(*w).grid->setFocus();
    return w;
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    // Counting starts at construction, so create the counter once earlier paints are over. The
    // filter is removed when the counter is destroyed.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the widget, which therefore paints as usual while it is
        // being counted.
        return false;
    }
    int paints = 0;
};

// Finds a column by its field name, so tests need not know positions. The comparison is
// case-sensitive: "group" does not find a column named "Group". Without a match the result is -1.
int column(DbGrid *grid, const QString &field)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->columnFieldName(c) == field)
            return c;
    return -1;
}

// Moves the current cell and paints at once, without waiting for the event loop. Tests check the
// drop-down's visibility and geometry straight after this call, so the repaint must stay. Moving
// to another row also posts a record that is being edited.
void goTo(DbGrid *grid, int row, const QString &field)
{
    grid->setCurrentIndex(grid->model()->index(row, column(grid, field)));
    grid->viewport()->repaint(); // paints the current cell now
}

// Opens a cell's editor with F2; returns the editor, which has the focus.
QWidget *openCell(DbGrid *grid, int row, const QString &field)
{
    goTo(grid, row, field);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    // Only warns, so the result may be null or the grid itself. A caller that needs a real editor
    // has to check for both.
    if (!editor || editor == grid)
        qWarning("no cell editor opened");
    return editor;
}

// Replaces a cell's whole text and closes its editor with Enter. The value is then in the record
// but not yet in the file: the data set stays in Edit or Insert until something posts it.
void typeIntoCell(DbGrid *grid, int row, const QString &field, const QString &text)
{
    QWidget *editor = openCell(grid, row, field);
    // QVERIFY returns from this helper alone. The failure is recorded, but the calling test
    // carries on with its next line.
    QVERIFY(editor && editor != grid);
    // Selects the old text so that the typed text replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits on a queued call
}

// Answers the next modal message box with the given button.
void answerNextBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // Call this before the action that opens the box. The box holds up the caller in its own event
    // loop, and the zero timer fires inside that loop, when the box is the active modal widget.
    // The pointer is captured by value, so the string behind it must still exist when the timer
    // fires.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box open the timer does nothing, and the caller's string keeps its old
        // value.
        if (!box)
            return;
        if (text)
            *text = box->text();
        // The box must contain the requested button, because the result of the lookup is used
        // directly.
        box->button(button)->click();
    });
}

// The enabled states of the four navigator buttons as one value, so that a single QCOMPARE checks
// them together and a failure shows all four.
struct Buttons {
    bool insert, remove, post, cancel;
    bool operator==(const Buttons &o) const
    {
        return insert == o.insert && remove == o.remove && post == o.post && cancel == o.cancel;
    }
};

// The order must match the fields of Buttons, since the braces fill them by position and four
// bools would be swapped without a compiler error.
Buttons buttons(DbNavigator *n)
{
    return {n->insertButton()->isEnabled(), n->deleteButton()->isEnabled(), n->postButton()->isEnabled(),
            n->cancelButton()->isEnabled()};
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a Buttons value on failure; an empty table, for instance, reads "insert 1
// delete 0 post 0 cancel 0". The specialization has to come before the first comparison that uses
// it. QCOMPARE frees the text with delete[], hence the copy made by qstrdup.
template <>
char *toString(const Buttons &b)
{
    return qstrdup(qPrintable(
        QStringLiteral("insert %1 delete %2 post %3 cancel %4").arg(b.insert).arg(b.remove).arg(b.post).arg(b.cancel)));
}
} // namespace QTest

// Each private slot is run as a test of its own, apart from those ending in _data, which supply
// the rows for the slot of the same name. The tests share no members; every one builds its own
// Sandbox and window, so they can run alone or in any order.
class EditorPageTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsEveryFieldInTheTablesOrder()
    {
        // The sandbox is declared before the window here and in the other tests, so the window is
        // destroyed first and the database outlives its user.
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QCOMPARE(editorForm(*w).grid->geometry(), QRect(0, 32, 313, 249));
        QCOMPARE(editorForm(*w).navigator->geometry(), QRect(4, 4, 120, 25));
        QCOMPARE(editorForm(*w).grid->columnCount(), 12);
        QCOMPARE(editorForm(*w).grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NikName"));
        // Row 1, column 2 is the second contact's Family, as column 0 holds ID and column 1
        // NikName. Other tests use the fixed numbers 1 and 2 for these two fields.
        QCOMPARE(editorForm(*w).grid->model()->data(editorForm(*w).grid->model()->index(1, 2)).toString(),
                 QStringLiteral("Смирнова"));
        QCOMPARE(editorForm(*w).navigator->insertButton()->statusTip(), QStringLiteral("Вставить запись"));
        QCOMPARE(editorForm(*w).navigator->deleteButton()->statusTip(), QStringLiteral("Удалить запись"));
        QCOMPARE(editorForm(*w).navigator->postButton()->statusTip(), QStringLiteral("Сохранить изменения"));
        QCOMPARE(editorForm(*w).navigator->cancelButton()->statusTip(), QStringLiteral("Отменить изменения"));
        // The window keeps its size on either page.
        const QSize size = w->size();
        // Turns to the other page and back, so a size change on either turn that is not undone
        // would show.
        w->form().pageControl->setCurrentIndex(0);
        w->form().pageControl->setCurrentIndex(1);
        QCOMPARE(w->size(), size);
    }

    // At the design size the columns have their width; a grown window's
    // room goes to them, the nickname, name and phone columns first, and
    // no room is left empty at the right.
    void aGrownWindowsGridColumnsShareItsWidth()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        QCOMPARE(grid->columnWidth(column(grid, QStringLiteral("NikName"))), 64);
        w->resize(w->width() + 900, w->height() + 100);
        // The resize may reach the grid only after some events, so this waits until the viewport
        // is wider than twelve columns of 64 pixels, 768 in all. Before that there is no spare
        // room to share out.
        QTRY_VERIFY(grid->viewport()->width() > 12 * 64);
        int total = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            total += grid->columnWidth(c);
        // Equality is exact: pixels left over when the spare width does not divide evenly must go
        // to some column too.
        QCOMPARE(total, grid->viewport()->width());
        // ICQ stands for the columns that are not favoured; each of the five listed must end up
        // strictly wider than it.
        for (const char *wide : {"NikName", "Family", "Name", "Mobile", "HomePhone"})
            QVERIFY2(grid->columnWidth(column(grid, QLatin1String(wide)))
                         > grid->columnWidth(column(grid, QStringLiteral("ICQ"))),
                     wide);
        // A maximum of 0 means there is nothing to scroll to, so the columns fit the viewport.
        QVERIFY(grid->horizontalScrollBar()->maximum() == 0);
    }

    // Walks one record through the states empty, Insert, Browse and Edit, and compares all four
    // buttons in each. Insert and delete stay enabled while a record is being inserted or edited.
    void buttonsAreEnabledExactlyWhenTheirOperationApplies()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        auto w = openEditor();
        DbNavigator *nav = editorForm(*w).navigator;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(buttons(nav), (Buttons{true, false, false, false})); // empty table
        nav->insertButton()->click();
        QCOMPARE(buttons(nav), (Buttons{true, true, true, true})); // inserting
        typeIntoCell(editorForm(*w).grid, 0, QStringLiteral("NikName"), QStringLiteral("Новый"));
        nav->postButton()->click();
        QCOMPARE(buttons(nav), (Buttons{true, true, false, false})); // browsing
        // Changing a cell of a posted record is enough to start editing; no button is pressed for
        // it.
        typeIntoCell(editorForm(*w).grid, 0, QStringLiteral("Family"), QStringLiteral("Иванов"));
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        QCOMPARE(buttons(nav), (Buttons{true, true, true, true})); // editing
    }

    void insertAndPostWritesARowWhereTheGridShowsIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        // Every step here keeps Qt's contract for models (rows announced
        // before they come and go, indexes valid, flags of the root sane).
        QAbstractItemModelTester modelContract(editorForm(*w).grid->model(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        goTo(editorForm(*w).grid, 1, QStringLiteral("NikName"));
        editorForm(*w).navigator->insertButton()->click();
        // The new row takes the place of the current one, and the contact that was in row 1 moves
        // down.
        QCOMPARE(editorForm(*w).grid->currentIndex().row(), 1);
        // The vertical header marks a row being inserted with an asterisk.
        QCOMPARE(editorForm(*w).grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
        typeIntoCell(editorForm(*w).grid, 1, QStringLiteral("NikName"), QStringLiteral("Новый"));
        typeIntoCell(editorForm(*w).grid, 1, QStringLiteral("Family"), QStringLiteral("Новиков"));
        editorForm(*w).navigator->postButton()->click();
        // The file is queried by its path, not through the grid, so this proves that the post
        // reached the database.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Новый'"),
                 QStringLiteral("Новиков"));
        // After the post the row is still at index 1, where it was inserted, although its contact
        // is the newest.
        QCOMPARE(editorForm(*w).grid->model()->data(editorForm(*w).grid->model()->index(1, 1)).toString(),
                 QStringLiteral("Новый"));
        // The three contacts from the start plus the posted one. Below, the cancelled insert
        // leaves 4, and the confirmed delete brings the count to 3.
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), 4);
        // A new row dropped untouched, and a row deleted.
        editorForm(*w).navigator->insertButton()->click();
        editorForm(*w).navigator->cancelButton()->click();
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), 4);
        answerNextBox(QMessageBox::Ok);
        editorForm(*w).navigator->deleteButton()->click();
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), 3);
    }

    // Covers the two ways out that could lose text from an editor that was never closed with
    // Enter: the post button and closing the window.
    void textStillInAnOpenCellIsPostedNotLost()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QWidget *editor = openCell(editorForm(*w).grid, 0, QStringLiteral("Family"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, QStringLiteral("Открытая"));
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit); // typing put the record into editing
        QVERIFY(editorForm(*w).navigator->postButton()->isEnabled());
        editorForm(*w).navigator->postButton()->click(); // the cell editor is still open
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("Открытая"));

        editor = openCell(editorForm(*w).grid, 1, QStringLiteral("Family"));
        // End moves the cursor behind the existing text, so what is typed is appended: "Смирнова"
        // becomes "Смирнова-при-закрытии".
        QTest::keyClick(editor, Qt::Key_End);
        typeText(editor, QStringLiteral("-при-закрытии"));
        // No post button here: closing the window has to fetch the text from the open editor and
        // write the record.
        w->close();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Маша'"),
                 QStringLiteral("Смирнова-при-закрытии"));
    }

    void cancelDropsTheTextOfAnOpenCell()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        typeText(openCell(editorForm(*w).grid, 0, QStringLiteral("Family")), QStringLiteral("xyz"));
        editorForm(*w).navigator->cancelButton()->click();
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        // Row 0, column 2 is the Family of the first contact, back at its stored value.
        QCOMPARE(editorForm(*w).grid->model()->data(editorForm(*w).grid->model()->index(0, 2)).toString(),
                 QStringLiteral("Петров"));
        QVERIFY(editorForm(*w).grid->hasFocus()); // the cell editor is gone
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
    }

    void editAndCancelLeavesTheFileUnchanged()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        // Taken after the window has opened, so that only the edit and its cancelling lie between
        // the two readings of the file.
        const QByteArray before = sandbox.readFile(QStringLiteral("Nomirad.mdb"));
        typeIntoCell(editorForm(*w).grid, 0, QStringLiteral("Family"), QStringLiteral("Другой"));
        // The typed value is already in the record, which makes the byte comparison below
        // meaningful: there was a change that could have been written.
        QCOMPARE(w->store().contacts()->fieldText(2), QStringLiteral("Другой"));
        editorForm(*w).navigator->cancelButton()->click();
        QCOMPARE(w->store().contacts()->fieldText(2), QStringLiteral("Петров"));
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), before);
    }

    void deleteAsksAndDeletesOnlyOnOk()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(editorForm(*w).grid, 0, QStringLiteral("NikName"));
        QString question;
        // The click below does not return until the box is closed, so the question is filled in by
        // the time it is compared.
        answerNextBox(QMessageBox::Cancel, &question);
        editorForm(*w).navigator->deleteButton()->click();
        QCOMPARE(question, QStringLiteral("Удалить запись?"));
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("3"));
        answerNextBox(QMessageBox::Ok);
        editorForm(*w).navigator->deleteButton()->click();
        // The nicknames are listed, not just counted, to prove that the current row was the one
        // deleted.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(NikName) FROM Nomirad"),
                 QStringLiteral("Маша,Шеф"));
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), 2);
    }

    void untouchedNewRowIsCancelledWhenTheGridLosesTheFocus()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        editorForm(*w).navigator->insertButton()->click();
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), 4);
        // The tab bar takes the focus without turning the page, so losing the focus is the sole
        // reason for the row to go.
        w->form().pageControl->tabBar()->setFocus();
        // The cancelling may happen in a later event, so the state is polled. The row count is
        // read only after that.
        QTRY_COMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), 3);
    }

    void dropDownLiesOverTheGroupCellAndFollowsTheRow()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QVERIFY(w->form().groupDropDown->isHidden());
        const int group = column(editorForm(*w).grid, QStringLiteral("group"));
        // Brings the last column into view first, so that the cell rectangles are those of a
        // visible cell.
        editorForm(*w).grid->scrollTo(editorForm(*w).grid->model()->index(0, group));
        // Two rows that are not neighbours show that the drop-down moves with the current row
        // instead of keeping its first place.
        for (int row : {0, 2}) {
            goTo(editorForm(*w).grid, row, QStringLiteral("group"));
            const QRect cell = editorForm(*w).grid->cellRect(row, group);
            QVERIFY(w->form().groupDropDown->isVisible());
            // The cell rectangle is in the grid's coordinates and the drop-down's is not, hence
            // the offsets. A cell at left 100, top 40 and 64 wide expects the drop-down at 105,
            // 96, with width 66 and height 21.
            QCOMPARE(w->form().groupDropDown->geometry(),
                     QRect(cell.left() + 5, cell.top() + 56, cell.width() + 2, 21));
        }
        QCOMPARE(w->form().groupDropDown->currentText(), QString()); // the third contact has no group
        goTo(editorForm(*w).grid, 2, QStringLiteral("Date"));
        QVERIFY(w->form().groupDropDown->isHidden());
        // The drop-down offers the four group names.
        QCOMPARE(w->form().groupDropDown->count(), 4);
        QCOMPARE(w->form().groupDropDown->itemText(3), QStringLiteral("Друзья"));
    }

    // The group cell is still current when the page turns, so the hiding has to come from the page
    // change and not from leaving the column.
    void changingThePageHidesTheDropDown()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(editorForm(*w).grid, 0, QStringLiteral("group"));
        QVERIFY(w->form().groupDropDown->isVisible());
        w->form().pageControl->setCurrentIndex(0);
        QVERIFY(w->form().groupDropDown->isHidden());
    }

    void keyTypedInTheGroupColumnArrivesInTheDropDown()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(editorForm(*w).grid, 1, QStringLiteral("group"));
        QTest::keyClick(editorForm(*w).grid, 'Q'); // replaces "Семья", as typing into a cell does
        QCOMPARE(w->form().groupDropDown->currentText(), QStringLiteral("Q"));
        // Drops the "Q". Without this, moving to row 2 would post it as the second contact's
        // group.
        editorForm(*w).navigator->cancelButton()->click();
        // The typed key gave the focus to the drop-down, so the grid needs it back before the next
        // key.
        editorForm(*w).grid->setFocus();
        goTo(editorForm(*w).grid, 2, QStringLiteral("group"));
        QTest::keyClick(editorForm(*w).grid, 'X');
        QVERIFY(w->form().groupDropDown->hasFocus());
        QCOMPARE(w->form().groupDropDown->currentText(), QStringLiteral("X"));
        // The first key went to the grid and these go to whatever has the focus now. The stored
        // "Xyz" proves that the first letter was neither lost, doubled nor overwritten by the next
        // one.
        QTest::keyClicks(QApplication::focusWidget(), "yz");
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        editorForm(*w).navigator->postButton()->click();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT \"group\" FROM Nomirad WHERE NikName='Шеф'"),
                 QStringLiteral("Xyz"));
    }

    void tabInTheGroupColumnMovesOnInTheGrid()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        const int group = column(editorForm(*w).grid, QStringLiteral("group"));
        // Date is the column just before group, so one Tab leads into the group cell.
        goTo(editorForm(*w).grid, 0, QStringLiteral("Date"));
        QTest::keyClick(editorForm(*w).grid, Qt::Key_Tab);
        editorForm(*w).grid->viewport()->repaint();
        QCOMPARE(editorForm(*w).grid->currentIndex().column(), group);
        QVERIFY(w->form().groupDropDown->isVisible());
        // Leaves the group cell and enters it again, so the second Tab starts from a cell that was
        // reached without the keyboard.
        editorForm(*w).grid->setCurrentIndex(
            editorForm(*w).grid->model()->index(0, group - 1)); // back, then Tab out of it
        editorForm(*w).grid->setCurrentIndex(editorForm(*w).grid->model()->index(0, group));
        QTest::keyClick(editorForm(*w).grid, Qt::Key_Tab);
        QVERIFY(editorForm(*w).grid->hasFocus());
        QVERIFY(w->form().groupDropDown->isHidden());
        QCOMPARE(editorForm(*w).grid->currentIndex().row(), 1); // Tab from the last column wraps to the next row
    }

    // A new row's group cell, reached by Tab from a cell being edited, is
    // the drop-down's, and a key typed there arrives in it once.
    void tabbingIntoANewRowsGroupCellGivesTheDropDown()
    {
        // The Date editor is still open when Tab is pressed, so its value must be committed and
        // the drop-down shown in the same move, all while the row is unsaved.
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        editorForm(*w).navigator->insertButton()->click();
        const int row = grid->currentIndex().row();
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Insert);
        QWidget *cell = openCell(grid, row, QStringLiteral("Date"));
        typeText(cell, QStringLiteral("1.1.2000"));
        QTest::keyClick(cell, Qt::Key_Tab);
        // Lets the queued commit of the Date editor run before the grid is painted and checked.
        QCoreApplication::processEvents();
        grid->viewport()->repaint();
        QCOMPARE(grid->currentIndex().column(), column(grid, QStringLiteral("group")));
        QVERIFY(w->form().groupDropDown->isVisible());
        // Sent to whichever widget has the focus after the Tab. Wherever the key starts, the
        // drop-down must have the focus afterwards.
        typeText(QApplication::focusWidget(), QStringLiteral("Р"));
        QVERIFY(w->form().groupDropDown->hasFocus());
        const QString shown = w->form().groupDropDown->currentText();
        // The drop-down may complete the letter to the matching group name, so both texts are
        // accepted. A letter that arrived twice, "РР", fails.
        QVERIFY2(shown == QStringLiteral("Р") || shown == QStringLiteral("Работа"), qPrintable(shown));
        // Moving between cells of the new row must not post it.
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Insert);
        editorForm(*w).navigator->postButton()->click();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("4"));
        // The highest ID is the row just posted. A null joined with || would make the whole result
        // null, so ifnull turns it into "-" and a failure shows which of the two values is absent.
        QCOMPARE(queryOther(
                     sandbox.databasePath(),
                     "SELECT ifnull(\"group\", '-') || '|' || ifnull(Date, '-') FROM Nomirad ORDER BY ID DESC LIMIT 1"),
                 shown + QStringLiteral("|1.1.2000"));
    }

    void theRowIdIsShownButTakesNoTyping()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        const QModelIndex id = grid->model()->index(0, column(grid, QStringLiteral("ID")));
        QCOMPARE(id.data().toString(), QStringLiteral("1"));
        // The model itself denies editing; NikName in the same row is checked next to show that
        // the denial concerns the ID column and not the row.
        QVERIFY(!(id.flags() & Qt::ItemIsEditable));
        QVERIFY(grid->model()->index(0, column(grid, QStringLiteral("NikName"))).flags() & Qt::ItemIsEditable);
        goTo(grid, 0, QStringLiteral("ID"));
        ErrorRecorder errors;
        QTest::keyClicks(grid, "abc");
        QTest::keyClick(grid, Qt::Key_F2);
        // An opened cell editor would have taken the focus, so the grid still having it means that
        // neither the letters nor F2 opened one.
        QVERIFY(grid->hasFocus());
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        QCOMPARE(errors.messages, QStringList());
    }

    void cancelWithANewRowsCellOpenDropsTheRowAtOnce()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        goTo(grid, 1, QStringLiteral("NikName"));
        editorForm(*w).navigator->insertButton()->click();
        typeText(openCell(grid, 1, QStringLiteral("NikName")), QStringLiteral("Новый"));
        ErrorRecorder errors;
        editorForm(*w).navigator->cancelButton()->click();
        // Gives a commit still queued by the closed editor the chance to arrive after its row is
        // gone. It must cause neither an error nor a new edit.
        QCoreApplication::processEvents();
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        QCOMPARE(grid->model()->rowCount(), 3);
        // The browse page's list shows the same contacts, so the dropped row must be missing there
        // as well.
        QCOMPARE(browseForm(*w).nicknameList->count(), 3);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("3"));
    }

    // However the grid is scrolled, the drop-down lies over the group cell
    // or is hidden.
    void theDropDownNeverLiesOverAnotherCell()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(60));
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        const int group = column(grid, QStringLiteral("group"));
        goTo(grid, 3, QStringLiteral("group"));
        QVERIFY(w->form().groupDropDown->isVisible());
        // Passes if the drop-down is hidden or lies exactly over row 3 of the group column. The
        // cell rectangle is read anew at each step because scrolling and resizing move it. On
        // failure the step's text tells which move went wrong.
        const auto check = [&](const char *step) {
            grid->viewport()->repaint();
            QCoreApplication::processEvents();
            if (w->form().groupDropDown->isHidden())
                return;
            const QRect cell = grid->cellRect(3, group);
            QVERIFY2(w->form().groupDropDown->geometry()
                         == QRect(cell.left() + 5, cell.top() + 56, cell.width() + 2, 21),
                     step);
        };
        // Group is the last column, so scrolling to the left edge moves its cell away from where
        // the drop-down was placed.
        grid->horizontalScrollBar()->setValue(0);
        check("scrolled to the left");
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        check("scrolled back");
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        check("scrolled down");
        // Widening the column before group pushes the group cell to the right with no scrolling by
        // the test, so the drop-down has to follow header changes as well.
        grid->horizontalHeader()->resizeSection(group - 1, 100);
        check("a column widened");
    }

    void controlTabTurnsThePagesFromAnywhere_data()
    {
        // The values are stored as int, so the key and modifier enums are cast here and turned
        // back before the key is sent. The type streamed must match the column's type.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1;
        // Qt delivers Shift+Tab as Key_Backtab, not as Key_Tab with Shift, so the test sends that
        // key.
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << -1;
    }

    // From the grid, a cell being edited, the list and a field, as in
    // every tabbed window.
    void controlTabTurnsThePagesFromAnywhere()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QTabWidget *pages = w->form().pageControl;
        DbGrid *grid = editorForm(*w).grid;
        // Sends the key to the given widget, then lets queued work finish before the page index is
        // read.
        const auto press = [&](QWidget *focus) {
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCoreApplication::processEvents();
        };
        goTo(grid, 1, QStringLiteral("Family"));
        press(grid);
        // Turning wraps around: forward from page 1 leads to 0, and back from page 0 leads to 1.
        // The same sequence 1, 0, 1, 0, 1 is therefore expected for every key.
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(grid->currentIndex().row(), 1); // the cell stayed where it was
        browseForm(*w).nicknameList->setFocus();
        press(browseForm(*w).nicknameList);
        QCOMPARE(pages->currentIndex(), 1);
        QWidget *cell = openCell(grid, 1, QStringLiteral("Family"));
        // The cell editor is open here, and it must not keep the key for itself.
        press(cell);
        QCOMPARE(pages->currentIndex(), 0);
        browseForm(*w).mobileEdit->setFocus();
        press(browseForm(*w).mobileEdit);
        QCOMPARE(pages->currentIndex(), 1);
    }

    void groupFieldOfAnotherCaseNeverShowsTheDropDown()
    {
        Sandbox sandbox;
        // The table is built by hand because its last column has to be named "Group" with a
        // capital, unlike the "group" of the other tests.
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT,"
            " Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"Group\" TEXT);"
            "INSERT INTO Nomirad (NikName, \"Group\") VALUES ('a', 'Работа');"));
        // Created before the window, so that messages raised while it opens are recorded too.
        ErrorRecorder errors;
        auto w = openEditor();
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(w->form().groupDropDown->currentText(), QStringLiteral("Работа")); // bound all the same
        goTo(editorForm(*w).grid, 0, QStringLiteral("Group"));
        QVERIFY(w->form().groupDropDown->isHidden());
        // In the other tests a letter typed in the group column moves to the drop-down. Here it
        // must not show the drop-down or give it the focus.
        QTest::keyClick(editorForm(*w).grid, 'q');
        QVERIFY(w->form().groupDropDown->isHidden());
        QVERIFY(!w->form().groupDropDown->hasFocus());
        QCOMPARE(w->form().groupDropDown->count(), 4); // no group column: the list keeps its names
    }

    void gridAndBrowsePageShareTheCurrentRecord()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(editorForm(*w).grid, 1, QStringLiteral("NikName"));
        w->form().pageControl->setCurrentIndex(0);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Смирнова"));
        // Clicks the first entry of the list, a different record from the one chosen in the grid,
        // so the check below shows that the grid follows the browse page as well.
        QTest::mouseClick(browseForm(*w).nicknameList->viewport(), Qt::LeftButton, {},
                          browseForm(*w).nicknameList->itemRect(0).center());
        w->form().pageControl->setCurrentIndex(1);
        QCOMPARE(editorForm(*w).grid->currentIndex().row(), 0);
    }

    void rejectedPostIsShownAndKeepsWhatWasTyped()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        typeIntoCell(editorForm(*w).grid, 0, QStringLiteral("Family"), QStringLiteral("Мой"));
        // Changes the same record by path while the window still holds an unsaved edit, which sets
        // up the conflict. execOther returns an empty string when the statement succeeds.
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Family='Чужой' WHERE NikName='Саша'"),
                 QString());
        ErrorRecorder errors;
        editorForm(*w).navigator->postButton()->click();
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("изменила другая программа")));
        // The refused post leaves the record in Edit with the typed text, so nothing has to be
        // typed again.
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        QCOMPARE(editorForm(*w).grid->model()->data(editorForm(*w).grid->model()->index(0, 2)).toString(),
                 QStringLiteral("Мой"));
        // Told so, the user moves on: the second post writes over the other change.
        goTo(editorForm(*w).grid, 2, QStringLiteral("Family"));
        // Moving to another row posted the record again; the count still being 1 means that this
        // time no error was shown.
        QCOMPARE(errors.messages.size(), 1);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("Мой"));
    }

    void navigatorHintsReachTheStatusBar()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QTest::mouseMove(editorForm(*w).navigator->postButton());
        // The hint arrives through events that follow the mouse move, so the panel text is polled.
        QTRY_COMPARE(w->statusPanels()->panelText(2), QStringLiteral("Сохранить изменения"));
    }

    // Takes a value of 40000 characters through the places that could shorten it: the grid's
    // display text, a cell editor left unchanged, and a field of the browse page.
    void longValuesAreNeverCut()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        const QString longText(40000, QLatin1Char('A'));
        // Both %1 markers are filled from the one argument, so Adress and Mobile get the same
        // text.
        QCOMPARE(
            execOther(sandbox.databasePath(),
                      QStringLiteral("UPDATE Nomirad SET Adress='%1', Mobile='%1' WHERE NikName='Маша'").arg(longText)),
            QString());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        // The cell shows the value's start; its editor gets it whole.
        const QModelIndex cell = grid->model()->index(1, column(grid, QStringLiteral("Adress")));
        // The display text is limited to 1000 characters while the edit role returns the value
        // whole. An editor filled from the display text would save a cut value.
        QCOMPARE(grid->model()->data(cell, Qt::DisplayRole).toString().size(), 1000);
        QCOMPARE(grid->model()->data(cell, Qt::EditRole).toString().size(), 40000);
        // The address cell opened and left with Enter, then another row.
        openCell(grid, 1, QStringLiteral("Adress"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        goTo(grid, 0, QStringLiteral("Adress"));
        // The row has been left, so any edit would have been posted by now. The full length shows
        // that opening the cell and pressing Enter did not write the shortened text back.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT length(Adress) FROM Nomirad WHERE NikName='Маша'"),
                 QStringLiteral("40000"));
        // The mobile field shows it whole, and typing one more keeps the rest.
        goTo(grid, 1, QStringLiteral("Mobile"));
        w->form().pageControl->setCurrentIndex(0);
        QCOMPARE(browseForm(*w).mobileEdit->text().size(), 40000);
        // Moves the cursor to the end without selecting, so the digit is added and replaces
        // nothing.
        browseForm(*w).mobileEdit->end(false);
        QTest::keyClicks(browseForm(*w).mobileEdit, "9");
        // Posts the record without the navigator; the length grows from 40000 to 40001.
        w->store().postPending();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT length(Mobile) FROM Nomirad WHERE NikName='Маша'"),
                 QStringLiteral("40001"));
    }

    // A value too long for a line edit to lay out opens in a text box of
    // pieces, at once, and what is typed there is saved with the rest whole.
    void aValueOfMegabytesIsEditedInTheGrid()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        // The alphabet repeats every 26 letters (index 0 gives a, 25 gives z, 26 gives a again),
        // so a lost or misplaced piece would show in the comparison, which it would not in a run
        // of one letter.
        QString longText;
        for (int i = 0; i < 200000; ++i)
            longText += QChar(char16_t(u'a' + i % 26));
        QCOMPARE(execOther(sandbox.databasePath(),
                           QStringLiteral("UPDATE Nomirad SET Mail='%1' WHERE NikName='Маша'").arg(longText)),
                 QString());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        openCell(grid, 1, QStringLiteral("Mail"));
        // The cast gives null if the cell opened with another kind of editor, and the test stops
        // there.
        auto *box = qobject_cast<LongTextEdit *>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->value(), longText);
        // The cursor starts at the beginning with nothing selected, so the X goes in front of the
        // text. The query joins the length and the first three characters: 200001 and Xab.
        QTest::keyClicks(box, "X");
        goTo(grid, 0, QStringLiteral("Mail"));
        QCOMPARE(queryOther(sandbox.databasePath(),
                            "SELECT length(Mail) || substr(Mail, 1, 3) FROM Nomirad WHERE NikName='Маша'"),
                 QStringLiteral("200001Xab"));
    }

    void groupDropDownOpensOnTheContactsGroupAndChangesNothingUnchosen()
    {
        Sandbox sandbox;
        auto list = contacts();
        // A group that is not among the drop-down's items, and long enough for the position of its
        // text to matter.
        list[2].group = QStringLiteral("Основная группа друзей и знакомых");
        sandbox.createDatabase(list);
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        DbComboBox *dropDown = w->form().groupDropDown;
        goTo(grid, 0, QStringLiteral("group"));
        QCOMPARE(dropDown->currentIndex(), dropDown->findText(QStringLiteral("Друзья")));
        // Setting the index from code does not emit activated, which a choice by the user does.
        // The test therefore emits it itself to stand for that choice.
        dropDown->setCurrentIndex(dropDown->findText(QStringLiteral("Работа"))); // chosen last time
        emit dropDown->activated(dropDown->currentIndex());
        // Writes the chosen group and ends the editing, so the Browse check further down concerns
        // the second contact alone.
        w->store().postPending();
        goTo(grid, 1, QStringLiteral("group"));
        QCOMPARE(dropDown->currentIndex(), dropDown->findText(QStringLiteral("Семья")));
        // Opened and closed without a choice: nothing changes, no editing.
        emit dropDown->activated(dropDown->currentIndex());
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        QVERIFY(!editorForm(*w).navigator->postButton()->isEnabled());
        // A long group shows its beginning; a group not in the list, no item.
        goTo(grid, 2, QStringLiteral("group"));
        QCOMPARE(dropDown->currentIndex(), -1);
        // The cursor at position 0 keeps the start of the long text in view instead of its end.
        QCOMPARE(dropDown->lineEdit()->cursorPosition(), 0);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT \"group\" FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("Работа"));
    }

    // After «+» or Insert, whatever column was current and wherever the
    // focus was, what is typed next is the new contact's nickname.
    void typingAfterANewRowGoesIntoItsNickname_data()
    {
        // One flag selects how the row is inserted: false clicks the navigator's button, true
        // presses Insert in the grid.
        QTest::addColumn<bool>("byKey");
        QTest::newRow("the navigator's +") << false;
        QTest::newRow("Insert") << true;
    }

    void typingAfterANewRowGoesIntoItsNickname()
    {
        QFETCH(bool, byKey);
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        goTo(grid, 1, QStringLiteral("Family"));
        if (byKey) {
            QTest::keyClick(grid, Qt::Key_Insert);
        } else {
            // Takes the focus off the grid first, so the button has to bring it back for the
            // typing to arrive in the cell.
            w->form().pageControl->tabBar()->setFocus();
            editorForm(*w).navigator->insertButton()->click();
        }
        QCOMPARE(QApplication::focusWidget(), grid);
        // Row 1, column 1 is the new row's NikName. The current column was Family, column 2, so
        // the insert itself has to change it.
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
        typeText(grid, QStringLiteral("Z")); // opens the cell
        QVERIFY(QApplication::focusWidget() != grid);
        // The first letter went to the grid and opened the editor, so the rest goes to the widget
        // that has the focus now. Together they must give "Zed".
        typeText(QApplication::focusWidget(), QStringLiteral("ed"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor commits on a queued call
        editorForm(*w).navigator->postButton()->click();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad WHERE NikName='Zed'"),
                 QStringLiteral("1"));
    }

    void gridKeysInsertDeleteAndAppend()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        DataSet *ds = w->store().contacts();
        // Insert: a new record at the current row.
        goTo(grid, 1, QStringLiteral("NikName"));
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(ds->state(), DataSet::State::Insert);
        QCOMPARE(grid->currentIndex().row(), 1);
        // Escape drops the untouched new row, which takes the count back to 3.
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(ds->recordCount(), 3);
        // Down on the last row appends; left untouched it goes again.
        goTo(grid, 2, QStringLiteral("NikName"));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(ds->state(), DataSet::State::Insert);
        QCOMPARE(grid->currentIndex().row(), 3);
        // The new row is untouched, so a second Down must not append another below it: 4 rows, not
        // 5.
        QTest::keyClick(grid, Qt::Key_Down); // no second one
        QCOMPARE(grid->model()->rowCount(), 4);
        // Leaving the untouched row upwards cancels it, and the data set and the model must agree
        // on 3 rows again.
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(grid->model()->rowCount(), 3);
        // Ctrl+Delete asks first; Cancel keeps the row, OK deletes it.
        goTo(grid, 0, QStringLiteral("NikName"));
        // Cancel comes first and must keep the row, then OK deletes it: 3 rows, still 3, then 2.
        // If Cancel deleted too, the count below would be 1.
        for (auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
            // Scheduled before the key is sent, because the key press does not return while the
            // box is open.
            QTimer::singleShot(0, [answer] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    QCOMPARE(box->text(), QStringLiteral("Удалить запись?"));
                    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("ОК"));
                    QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
                    box->button(answer)->click();
                }
            });
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        }
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("2"));
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("0"));
    }

    void pageDownPaintsTheGridAndItsRowMarkerOnce()
    {
        Sandbox sandbox;
        // Enough rows that one Page Down has to scroll the view.
        sandbox.createDatabase(numberedContacts(300));
        auto w = openEditor();
        DbGrid *grid = editorForm(*w).grid;
        goTo(grid, 0, QStringLiteral("NikName"));
        QTest::qWait(50); // every paint of the switch is over
        // The row marker lives in the vertical header, whose viewport is a widget of its own, so
        // its paints are counted separately.
        PaintCounter rows(grid->viewport()), marker(grid->verticalHeader()->viewport());
        QTest::keyClick(grid, Qt::Key_PageDown);
        // Waits past the first paint, so that a second one scheduled later would be counted as
        // well.
        QTest::qWait(50);
        const int current = w->store().contacts()->currentRow();
        QVERIFY(current > 10);
        // The marker must have moved to the new current row by the time the paints are counted.
        QCOMPARE(grid->model()->headerData(current, Qt::Vertical).toString(), QStringLiteral("▶"));
        QCOMPARE(rows.paints, 1);
        QCOMPARE(marker.paints, 1);
    }

    void rowsALockKeptFromTheGridShowOnceTheLockIsGone()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(300));
        auto w = startMainWindow();
        // A short timeout makes a read blocked by the lock give up after 50 ms, so the paint below
        // is not held up for long.
        w->store().connection()->setBusyTimeoutMs(50);
        ErrorRecorder errors;
        w->form().pageControl->setCurrentIndex(1);
        DbGrid *grid = editorForm(*w).grid;
        const QAbstractItemModel *model = grid->model();
        const int family = column(grid, QStringLiteral("Family"));
        {
            // The lock lasts until the end of this block, where the object is destroyed; the
            // checks inside it need the lock held.
            OtherProgramLock other(sandbox.databasePath(), "BEGIN EXCLUSIVE");
            // Jumps far from the first rows, to contacts whose fields have not been read yet, so
            // the paint has to go to the locked file.
            grid->scrollTo(model->index(200, 0), QAbstractItemView::PositionAtTop);
            grid->viewport()->repaint();
            // The message may come after the paint, so its count is polled.
            QTRY_COMPARE(errors.messages.size(), 1);
            QVERIFY2(errors.last().contains(QStringLiteral("занята другой программой")), qPrintable(errors.last()));
            QCOMPARE(model->index(200, family).data().toString(), QString());
            // IDs start at 1, so row 200 holds ID 201. It is shown although the other fields could
            // not be read.
            QCOMPARE(model->index(200, 0).data().toString(), QStringLiteral("201")); // the id is known
        }
        // The lock gone, the next paint shows the rows; nothing more is told.
        grid->scrollTo(model->index(190, 0), QAbstractItemView::PositionAtTop);
        grid->viewport()->repaint();
        QCOMPARE(model->index(200, family).data().toString(), QStringLiteral("Фамилия 201"));
        // Leaves time for a late second message before the count is checked again.
        QTest::qWait(20);
        QCOMPARE(errors.messages.size(), 1);
    }

    void aContactDeletedElsewhereBeforeItWasShownIsToldOnceAfterThePaint()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(100));
        auto w = startMainWindow();
        QTest::qWait(50); // what the window shows, or is about to, has been read meanwhile
        // IDs 80 and 81 are rows 79 and 80. They are deleted by path, so the window still lists
        // them.
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM Nomirad WHERE ID IN (80, 81)"), QString());
        ErrorRecorder errors;
        w->form().pageControl->setCurrentIndex(1);
        DbGrid *grid = editorForm(*w).grid;
        grid->scrollTo(grid->model()->index(79, 0), QAbstractItemView::PositionAtTop);
        grid->viewport()->repaint();
        QCOMPARE(errors.messages.size(), 0); // never from inside a paint
        QTRY_COMPARE(errors.messages.size(), 1);
        // Both missing contacts are named in the one message instead of getting a message each.
        QVERIFY2(errors.last().contains(QStringLiteral("«Контакт 80», «Контакт 81»")), qPrintable(errors.last()));
        // Their rows show the nickname alone; the contacts still there show all.
        const QAbstractItemModel *model = grid->model();
        QCOMPARE(model->index(79, column(grid, QStringLiteral("NikName"))).data().toString(),
                 QStringLiteral("Контакт 80"));
        QCOMPARE(model->index(79, column(grid, QStringLiteral("Family"))).data().toString(), QString());
        // Row 81 is ID 82, the first contact after the gap; its Family shows that the rows have
        // not shifted and that the missing ones do not spoil their neighbours.
        QCOMPARE(model->index(81, column(grid, QStringLiteral("Family"))).data().toString(),
                 QStringLiteral("Фамилия 82"));
        // Painting the same rows again must not repeat the message.
        grid->viewport()->repaint();
        QTest::qWait(20);
        QCOMPARE(errors.messages.size(), 1);
    }
};

// Supplies main with the application object that widgets need and runs the slots above. The moc
// include follows because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(EditorPageTest)
#include "editorpagetest.moc"
