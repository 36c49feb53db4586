#include "mainwindowfixture.h"
#include "data/dataset.h"
#include "widgets/dbcontrols.h"
#include "widgets/dbgrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/listbox.h"
#include "widgets/pagecontrol.h"
#include "widgets/statusbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace {

std::vector<ContactDb::Contact> contacts()
{
    auto list = std::vector<ContactDb::Contact>{contact("Саша", "Петров", "111"), contact("Маша", "Смирнова", "222"),
                                                 contact("Шеф", "Кузнецов", "333")};
    list[0].group = QStringLiteral("Друзья");
    list[1].group = QStringLiteral("Семья");
    return list;
}

// The main window on its editor page, with the grid focused.
std::unique_ptr<TForm1> openEditor()
{
    auto w = startMainWindow();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    w->PageControl1->setCurrentIndex(1);
    w->DBGrid1->setFocus();
    return w;
}

int column(DbGrid *grid, const QString &field)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->columnFieldName(c) == field)
            return c;
    return -1;
}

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
    if (!editor || editor == grid)
        qWarning("no cell editor opened");
    return editor;
}

void typeIntoCell(DbGrid *grid, int row, const QString &field, const QString &text)
{
    QWidget *editor = openCell(grid, row, field);
    QVERIFY(editor && editor != grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits on a queued call
}

// Answers the next modal message box with the given button.
void answerNextBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

struct Buttons {
    bool insert, remove, post, cancel;
    bool operator==(const Buttons &o) const
    {
        return insert == o.insert && remove == o.remove && post == o.post && cancel == o.cancel;
    }
};

Buttons buttons(DbNavigator *n)
{
    return {n->insertButton()->isEnabled(), n->deleteButton()->isEnabled(), n->postButton()->isEnabled(),
            n->cancelButton()->isEnabled()};
}

} // namespace

namespace QTest {
template <>
char *toString(const Buttons &b)
{
    return qstrdup(qPrintable(QStringLiteral("insert %1 delete %2 post %3 cancel %4")
                                  .arg(b.insert).arg(b.remove).arg(b.post).arg(b.cancel)));
}
} // namespace QTest

class EditorPageTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsEveryFieldInTheTablesOrder()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QCOMPARE(w->DBGrid1->geometry(), QRect(0, 32, 313, 249));
        QCOMPARE(w->DBNavigator1->geometry(), QRect(4, 4, 120, 25));
        QCOMPARE(w->DBGrid1->columnCount(), 12);
        QCOMPARE(w->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NikName"));
        QCOMPARE(w->DBGrid1->model()->data(w->DBGrid1->model()->index(1, 2)).toString(), QStringLiteral("Смирнова"));
        QCOMPARE(w->DBNavigator1->insertButton()->statusTip(), QStringLiteral("Insert record"));
        QCOMPARE(w->DBNavigator1->deleteButton()->statusTip(), QStringLiteral("Delete record"));
        QCOMPARE(w->DBNavigator1->postButton()->statusTip(), QStringLiteral("Post edit"));
        QCOMPARE(w->DBNavigator1->cancelButton()->statusTip(), QStringLiteral("Cancel edit"));
        // The window keeps its size on either page.
        const QSize size = w->size();
        w->PageControl1->setCurrentIndex(0);
        w->PageControl1->setCurrentIndex(1);
        QCOMPARE(w->size(), size);
    }

    void buttonsAreEnabledExactlyWhenTheirOperationApplies()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        auto w = openEditor();
        DbNavigator *nav = w->DBNavigator1;
        QCOMPARE(buttons(nav), (Buttons{true, false, false, false})); // empty table
        nav->insertButton()->click();
        QCOMPARE(buttons(nav), (Buttons{true, true, true, true}));    // inserting
        typeIntoCell(w->DBGrid1, 0, QStringLiteral("NikName"), QStringLiteral("Новый"));
        nav->postButton()->click();
        QCOMPARE(buttons(nav), (Buttons{true, true, false, false}));  // browsing
        typeIntoCell(w->DBGrid1, 0, QStringLiteral("Family"), QStringLiteral("Иванов"));
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Edit);
        QCOMPARE(buttons(nav), (Buttons{true, true, true, true}));    // editing
    }

    void insertAndPostWritesARowWhereTheGridShowsIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(w->DBGrid1, 1, QStringLiteral("NikName"));
        w->DBNavigator1->insertButton()->click();
        QCOMPARE(w->DBGrid1->currentIndex().row(), 1);
        QCOMPARE(w->DBGrid1->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
        typeIntoCell(w->DBGrid1, 1, QStringLiteral("NikName"), QStringLiteral("Новый"));
        typeIntoCell(w->DBGrid1, 1, QStringLiteral("Family"), QStringLiteral("Новиков"));
        w->DBNavigator1->postButton()->click();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Новый'"),
                 QStringLiteral("Новиков"));
        QCOMPARE(w->DBGrid1->model()->data(w->DBGrid1->model()->index(1, 1)).toString(), QStringLiteral("Новый"));
        QCOMPARE(w->DBGrid1->model()->rowCount(), 4);
    }

    void textStillInAnOpenCellIsPostedNotLost()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QWidget *editor = openCell(w->DBGrid1, 0, QStringLiteral("Family"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, QStringLiteral("Открытая"));
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Edit); // typing put the record into editing
        QVERIFY(w->DBNavigator1->postButton()->isEnabled());
        w->DBNavigator1->postButton()->click(); // the cell editor is still open
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("Открытая"));

        editor = openCell(w->DBGrid1, 1, QStringLiteral("Family"));
        QTest::keyClick(editor, Qt::Key_End);
        typeText(editor, QStringLiteral("-при-закрытии"));
        w->close();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Family FROM Nomirad WHERE NikName='Маша'"),
                 QStringLiteral("Смирнова-при-закрытии"));
    }

    void cancelDropsTheTextOfAnOpenCell()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        typeText(openCell(w->DBGrid1, 0, QStringLiteral("Family")), QStringLiteral("xyz"));
        w->DBNavigator1->cancelButton()->click();
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Browse);
        QCOMPARE(w->DBGrid1->model()->data(w->DBGrid1->model()->index(0, 2)).toString(), QStringLiteral("Петров"));
        QVERIFY(w->DBGrid1->hasFocus()); // the cell editor is gone
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Browse);
    }

    void editAndCancelLeavesTheFileUnchanged()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        const QByteArray before = sandbox.readFile(QStringLiteral("Nomirad.mdb"));
        typeIntoCell(w->DBGrid1, 0, QStringLiteral("Family"), QStringLiteral("Другой"));
        QCOMPARE(w->ADOTable1->fieldText(2), QStringLiteral("Другой"));
        w->DBNavigator1->cancelButton()->click();
        QCOMPARE(w->ADOTable1->fieldText(2), QStringLiteral("Петров"));
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), before);
    }

    void deleteAsksAndDeletesOnlyOnOk()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(w->DBGrid1, 0, QStringLiteral("NikName"));
        QString question;
        answerNextBox(QMessageBox::Cancel, &question);
        w->DBNavigator1->deleteButton()->click();
        QCOMPARE(question, QStringLiteral("Delete record?"));
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("3"));
        answerNextBox(QMessageBox::Ok);
        w->DBNavigator1->deleteButton()->click();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT group_concat(NikName) FROM Nomirad"), QStringLiteral("Маша,Шеф"));
        QCOMPARE(w->DBGrid1->model()->rowCount(), 2);
    }

    void untouchedNewRowIsCancelledWhenTheGridLosesTheFocus()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        w->DBNavigator1->insertButton()->click();
        QCOMPARE(w->DBGrid1->model()->rowCount(), 4);
        w->PageControl1->tabBar()->setFocus();
        QTRY_COMPARE(w->ADOTable1->state(), DataSet::State::Browse);
        QCOMPARE(w->DBGrid1->model()->rowCount(), 3);
    }

    void dropDownLiesOverTheGroupCellAndFollowsTheRow()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QVERIFY(w->FEditor->isHidden());
        const int group = column(w->DBGrid1, QStringLiteral("group"));
        w->DBGrid1->scrollTo(w->DBGrid1->model()->index(0, group));
        for (int row : {0, 2}) {
            goTo(w->DBGrid1, row, QStringLiteral("group"));
            const QRect cell = w->DBGrid1->cellRect(row, group);
            QVERIFY(w->FEditor->isVisible());
            QCOMPARE(w->FEditor->geometry(), QRect(cell.left() + 5, cell.top() + 56, cell.width() + 2, 21));
        }
        QCOMPARE(w->FEditor->currentText(), QString()); // the third contact has no group
        goTo(w->DBGrid1, 2, QStringLiteral("Date"));
        QVERIFY(w->FEditor->isHidden());
        // The drop-down offers the four group names.
        QCOMPARE(w->FEditor->count(), 4);
        QCOMPARE(w->FEditor->itemText(3), QStringLiteral("Друзья"));
    }

    void changingThePageHidesTheDropDown()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(w->DBGrid1, 0, QStringLiteral("group"));
        QVERIFY(w->FEditor->isVisible());
        w->PageControl1->setCurrentIndex(0);
        QVERIFY(w->FEditor->isHidden());
    }

    void keyTypedInTheGroupColumnArrivesInTheDropDown()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(w->DBGrid1, 1, QStringLiteral("group"));
        QTest::keyClick(w->DBGrid1, 'Q'); // replaces "Семья", as typing into a cell does
        QCOMPARE(w->FEditor->currentText(), QStringLiteral("Q"));
        w->DBNavigator1->cancelButton()->click();
        w->DBGrid1->setFocus();
        goTo(w->DBGrid1, 2, QStringLiteral("group"));
        QTest::keyClick(w->DBGrid1, 'X');
        QVERIFY(w->FEditor->hasFocus());
        QCOMPARE(w->FEditor->currentText(), QStringLiteral("X"));
        QTest::keyClicks(QApplication::focusWidget(), "yz");
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Edit);
        w->DBNavigator1->postButton()->click();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT \"group\" FROM Nomirad WHERE NikName='Шеф'"), QStringLiteral("Xyz"));
    }

    void tabInTheGroupColumnMovesOnInTheGrid()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        const int group = column(w->DBGrid1, QStringLiteral("group"));
        goTo(w->DBGrid1, 0, QStringLiteral("Date"));
        QTest::keyClick(w->DBGrid1, Qt::Key_Tab);
        w->DBGrid1->viewport()->repaint();
        QCOMPARE(w->DBGrid1->currentIndex().column(), group);
        QVERIFY(w->FEditor->isVisible());
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, group - 1)); // back, then Tab out of it
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, group));
        QTest::keyClick(w->DBGrid1, Qt::Key_Tab);
        QVERIFY(w->DBGrid1->hasFocus());
        QVERIFY(w->FEditor->isHidden());
        QCOMPARE(w->DBGrid1->currentIndex().row(), 1); // Tab from the last column wraps to the next row
    }

    void groupFieldOfAnotherCaseNeverShowsTheDropDown()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY, NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT,"
            " Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"Group\" TEXT);"
            "INSERT INTO Nomirad (NikName, \"Group\") VALUES ('a', 'Работа');"));
        ErrorRecorder errors;
        auto w = openEditor();
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(w->FEditor->currentText(), QStringLiteral("Работа")); // bound all the same
        goTo(w->DBGrid1, 0, QStringLiteral("Group"));
        QVERIFY(w->FEditor->isHidden());
        QTest::keyClick(w->DBGrid1, 'q');
        QVERIFY(w->FEditor->isHidden());
        QVERIFY(!w->FEditor->hasFocus());
        QCOMPARE(w->FEditor->count(), 4); // no group column: the list keeps its names
    }

    void gridAndBrowsePageShareTheCurrentRecord()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        goTo(w->DBGrid1, 1, QStringLiteral("NikName"));
        w->PageControl1->setCurrentIndex(0);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Смирнова"));
        QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {}, w->ListBox1->itemRect(0).center());
        w->PageControl1->setCurrentIndex(1);
        QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
    }

    void rejectedPostIsShownAndKeepsWhatWasTyped()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        typeIntoCell(w->DBGrid1, 0, QStringLiteral("Family"), QStringLiteral("Мой"));
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Family='Чужой' WHERE NikName='Саша'"), QString());
        ErrorRecorder errors;
        w->DBNavigator1->postButton()->click();
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("changed by another program")));
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Edit);
        QCOMPARE(w->DBGrid1->model()->data(w->DBGrid1->model()->index(0, 2)).toString(), QStringLiteral("Мой"));
        // Moving to another row cannot lose it either.
        goTo(w->DBGrid1, 2, QStringLiteral("Family"));
        QTRY_COMPARE(w->DBGrid1->currentIndex().row(), 0);
        QCOMPARE(errors.messages.size(), 2);
    }

    void navigatorHintsReachTheStatusBar()
    {
        Sandbox sandbox;
        sandbox.createDatabase(contacts());
        auto w = openEditor();
        QTest::mouseMove(w->DBNavigator1->postButton());
        QTRY_COMPARE(w->StatusBar1->panelText(2), QStringLiteral("Post edit"));
    }
};

QTEST_MAIN(EditorPageTest)
#include "editorpagetest.moc"
