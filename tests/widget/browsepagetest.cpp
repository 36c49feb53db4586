#include "mainwindowfixture.h"
#include "desktop/applicationhints.h"
#include "data/dataset.h"
#include "widgets/dbcontrols.h"
#include "widgets/listbox.h"
#include "widgets/pagecontrol.h"
#include "widgets/statusbar.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

void click(ListBox *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->itemRect(row).center());
}

QStringList items(ListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

std::vector<ContactDb::Contact> threeContacts()
{
    return {contact("Саша", "Петров", "111"), contact("Маша", "Смирнова", "222"), contact("Шеф", "Кузнецов", "333")};
}

} // namespace

class BrowsePageTest : public QObject {
    Q_OBJECT
private slots:
    void windowLayout()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Nomirad_"));
        QCOMPARE(w->centralWidget()->size(), QSize(320, 324));
        QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->PageControl1->geometry(), QRect(0, 0, 321, 305));
        QCOMPARE(w->PageControl1->tabText(0), QStringLiteral("Просмотр"));
        QCOMPARE(w->PageControl1->tabText(1), QStringLiteral("Редактор"));
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(w->StatusBar1->geometry(), QRect(0, 307, 320, 17));
        QCOMPARE(w->ListBox1->geometry(), QRect(4, 24, 121, 249));
        QCOMPARE(w->GroupBox1->geometry(), QRect(132, 0, 179, 273));
        QCOMPARE(w->DBEdit4->geometry(), QRect(32, 88, 137, 21));
        QCOMPARE(w->DBMemo1->geometry(), QRect(32, 184, 137, 57));
        QCOMPARE(w->Image7->geometry(), QRect(4, 240, 25, 25));
        QVERIFY(!w->Image1->pixmap().isNull());
        QVERIFY(!w->DBEdit4->isReadOnly());
        for (DbEdit *e : {w->DBEdit1, w->DBEdit2, w->DBEdit3, w->DBEdit5, w->DBEdit6, w->DBEdit7, w->DBEdit8})
            QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
        QVERIFY(!w->DBComboBox1->isEnabled());
        QVERIFY(w->FEditor->isHidden());
        QVERIFY(!w->N9->isEnabled() && !w->N3->isEnabled() && !w->N5->isEnabled());
        QVERIFY(w->DBEdit1->toolTip().isEmpty()); // hints go to the status bar only
    }

    void emptyTableKeepsTheStartTexts()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        auto w = startMainWindow();
        QCOMPARE(w->ListBox1->count(), 0);
        QCOMPARE(w->StatusBar1->panelText(0), QStringLiteral("33/48"));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Веделено: 0"));
        QCOMPARE(w->DBEdit1->text(), QString());
    }

    void fillListsNicknamesAndLeavesTheLastContactShown()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Саша", "Петров"), contact("", "Пустой"), contact("Саша", "Двойник")});
        auto w = startMainWindow();
        QCOMPARE(items(w->ListBox1), (QStringList{"Саша", "", "Саша"}));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Двойник"));
        QCOMPARE(w->ListBox1->selCount(), 0);
        // An empty nickname and a duplicate each stand for their own record.
        click(w->ListBox1, 1);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Пустой"));
        click(w->ListBox1, 0);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Петров"));
        click(w->ListBox1, 2);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Двойник"));
    }

    void clickMakesContactCurrentAndReportsIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(w->ListBox1, 1);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Смирнова"));
        QCOMPARE(w->DBEdit4->text(), QStringLiteral("222"));
        QCOMPARE(w->StatusBar1->panelText(0), QStringLiteral("2/3"));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Выделено 1"));
        click(w->ListBox1, 2, Qt::ControlModifier);
        QCOMPARE(w->StatusBar1->panelText(0), QStringLiteral("3/3"));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Выделено 2"));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Кузнецов"));
    }

    void ctrlClickMovesToCaretNotSelection()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(w->ListBox1, 0);
        click(w->ListBox1, 1, Qt::ControlModifier);
        click(w->ListBox1, 1, Qt::ControlModifier); // clears the second name's selection
        QVERIFY(!w->ListBox1->isSelected(1));
        QCOMPARE(w->StatusBar1->panelText(0), QStringLiteral("2/3"));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Выделено 1"));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Смирнова"));
    }

    void keyboardMovesAreClicksToo()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(w->ListBox1, 0);
        QTest::keyClick(w->ListBox1, Qt::Key_Down);
        QCOMPARE(w->StatusBar1->panelText(0), QStringLiteral("2/3"));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Смирнова"));
    }

    void nicknameIsTheSecondFieldWhateverItsName()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT, Mobile TEXT, HomePhone TEXT,"
            " Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"Group\" TEXT, ID INTEGER);"
            "INSERT INTO Nomirad (NikName, Family) VALUES ('nick', 'Фамилия-1');"));
        ErrorRecorder errors;
        auto w = startMainWindow();
        QCOMPARE(items(w->ListBox1), QStringList{"Фамилия-1"});
        // "group" binds to "Group" ignoring case; no errors at all.
        QCOMPARE(errors.messages, QStringList());
    }

    void missingFieldIsShownAndTheWindowIsCreatedAllTheSame()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (ID INTEGER PRIMARY KEY, NikName TEXT, family TEXT, Name TEXT, Lastname TEXT,"
            " Mobile TEXT, HomePhone TEXT, Mail TEXT, ICQ TEXT, Date TEXT, \"group\" TEXT);"
            "INSERT INTO Nomirad (NikName, family) VALUES ('a', 'lower-case family');"));
        ErrorRecorder errors;
        auto w = startMainWindow();
        QCOMPARE(errors.messages, QStringList{"DBMemo1: Field 'Adress' not found"});
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("lower-case family"));
        QCOMPARE(w->ListBox1->count(), 1);
    }

    void missingTableIsShownAndTheListStaysEmpty()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral("CREATE TABLE Contacts (x TEXT)"));
        ErrorRecorder errors;
        auto w = startMainWindow();
        QCOMPARE(errors.messages.size(), 2); // opening the table, then the list fill
        QVERIFY(errors.messages[0].contains(QStringLiteral("no such table: Nomirad")));
        QVERIFY(errors.messages[1].startsWith(QStringLiteral("ADOTable1: ")));
        QCOMPARE(w->ListBox1->count(), 0);
        QVERIFY(w->isVisible());
    }

    void clickPastTheEndShowsTheErrorAndKeepsThePanels()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(w->ListBox1, 0);
        // Another program deletes a row: the snapshot still lists it...
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM Nomirad WHERE NikName='Шеф'"), QString());
        click(w->ListBox1, 2);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Кузнецов"));
        // ...and a deletion here makes the last name point past the end.
        ErrorRecorder errors;
        ErrorBoundary::run([&] { w->ADOTable1->remove(); }); // the row had gone already
        QCOMPARE(errors.messages.size(), 1);
        w->ADOTable1->setRecNo(1);
        w->ADOTable1->remove();
        QCOMPARE(w->ADOTable1->recordCount(), 2);
        const QString panel0 = w->StatusBar1->panelText(0), panel1 = w->StatusBar1->panelText(1);
        click(w->ListBox1, 2);
        QCOMPARE(errors.messages.size(), 2);
        QVERIFY2(errors.last().startsWith(QStringLiteral("ADOTable1: Record 3 does not exist")), qPrintable(errors.last()));
        QCOMPARE(w->StatusBar1->panelText(0), panel0);
        QCOMPARE(w->StatusBar1->panelText(1), panel1);
    }

    void typedMobileIsPostedWhenAnotherNameIsPicked()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(w->ListBox1, 0);
        w->DBEdit4->setFocus();
        w->DBEdit4->selectAll();
        QTest::keyClicks(w->DBEdit4, "+7 900");
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Edit);
        click(w->ListBox1, 1);
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Browse);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Саша'"), QStringLiteral("+7 900"));
        QCOMPARE(w->DBEdit4->text(), QStringLiteral("222"));
    }

    void failedPostKeepsTheChangeAndTheCurrentContact()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(w->ListBox1, 0);
        w->DBEdit4->selectAll();
        QTest::keyClicks(w->DBEdit4, "typed");
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Mobile='other' WHERE NikName='Саша'"), QString());
        ErrorRecorder errors;
        click(w->ListBox1, 1);
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("changed by another program")));
        QCOMPARE(w->DBEdit4->text(), QStringLiteral("typed"));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("Петров"));
        QCOMPARE(w->ADOTable1->state(), DataSet::State::Edit);
        // Closing cannot lose it either: the close is refused with the error.
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(errors.messages.size(), 2);
    }

    void closingPostsThePendingChange()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        w->DBEdit4->selectAll();
        QTest::keyClicks(w->DBEdit4, "999");
        QSignalSpy closed(w.get(), &TForm1::closed);
        w->N2->trigger(); // "Выход"
        QCOMPARE(closed.size(), 1);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Шеф'"), QStringLiteral("999"));
    }

    void hintsOfControlsAndMenusReachTheStatusBar()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ApplicationHints *hints = w->ApplicationEvents1;
        hints->pointerAt(w->DBEdit1);
        QCOMPARE(w->StatusBar1->panelText(2), QStringLiteral("Фамилия"));
        hints->pointerAt(w->ListBox1->viewport());
        QCOMPARE(w->StatusBar1->panelText(2), QString());
        hints->pointerAt(w->DBEdit4);
        hints->pointerAt(w->Image1);
        QCOMPARE(w->StatusBar1->panelText(2), QString());

        QMenu *file = w->N1->menu();
        file->popup(w->mapToGlobal(QPoint(0, 0)));
        file->setActiveAction(w->N2);
        QCOMPARE(w->StatusBar1->panelText(2), QStringLiteral("Выход из программы"));
        file->setActiveAction(w->N9); // disabled items show their hint too
        QCOMPARE(w->StatusBar1->panelText(2), QStringLiteral("Создать базу данных"));
        file->hide();
        QCOMPARE(w->StatusBar1->panelText(2), QString());
    }

    void hintFollowsThePointer()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        QTest::mouseMove(w->DBEdit5);
        QTRY_COMPARE(w->StatusBar1->panelText(2), QStringLiteral("Почтовый адрес"));
        QTest::mouseMove(w->GroupBox1, QPoint(100, 5));
        QTRY_COMPARE(w->StatusBar1->panelText(2), QString());
    }
};

QTEST_MAIN(BrowsePageTest)
#include "browsepagetest.moc"
