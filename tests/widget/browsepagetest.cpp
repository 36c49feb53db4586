/*
 * Drives the main window through its browse page: the nickname list, the contact's fields, the
 * status panels and the hints. A test fills a sandbox database, starts the window on it, acts by
 * mouse, keys or the data set, and reads the result from the widgets. The list, the fields and the
 * panels follow one current record of the shared data set, so most checks compare them with each
 * other. What reached the file is read back with queryOther, and execOther plays another program
 * changing it. The sandbox is declared before the window, so the window is destroyed first.
 */
#include "mainwindowfixture.h"
#include "dialoganswers.h"
#include "desktop/applicationhints.h"
#include "desktop/hintmanager.h"
#include "widgets/menustyle.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "widgets/dbcontrols.h"
#include "widgets/dbnavigator.h"
#include "widgets/listbox.h"
#include "widgets/pagecontrol.h"
#include "widgets/statusbar.h"

#include <QScrollBar>
#include <QAccessible>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QDialog>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextCursor>
#include <QGuiApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <unistd.h>
#include <QFile>
#include <QToolButton>
#include <QBuffer>
#include <QImage>

namespace {

// The point comes from the row's rectangle in the viewport, so the row has to be in view. Tests
// that click far down the list scroll there first.
void click(ListBox *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->itemRect(row).center());
}

// Reads the texts by row number, so rows scrolled out of view are included.
QStringList items(ListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Clicks the button of that text in the next message box shown, noting its text.
std::vector<ContactDb::Contact> threeContacts()
{
    // The order matters: the window opens on the last contact, so a test that types without
    // clicking first edits Шеф, whose mobile is 333.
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
        // Later tests rely on this minimum: a resize to 100 by 100 ends at the design size.
        QCOMPARE(w->minimumSize(), w->size()); // the design size is the least
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(w->form().pageControl->geometry(), QRect(0, 0, 321, 305));
        QCOMPARE(w->form().pageControl->tabText(0), QStringLiteral("Просмотр"));
        QCOMPARE(w->form().pageControl->tabText(1), QStringLiteral("Редактор"));
        QCOMPARE(w->form().pageControl->currentIndex(), 0);
        // The panels start at 307 and are 17 high, which ends exactly at the central widget's 324.
        QCOMPARE(w->statusPanels()->geometry(), QRect(0, 307, 320, 17));
        QCOMPARE(browseForm(*w).nicknameList->geometry(), QRect(4, 24, 121, 249));
        QCOMPARE(browseForm(*w).contactBox->geometry(), QRect(132, 0, 179, 273));
        QCOMPARE(browseForm(*w).mobileEdit->geometry(), QRect(32, 88, 137, 21));
        QCOMPARE(browseForm(*w).addressMemo->geometry(), QRect(32, 184, 137, 57));
        QCOMPARE(browseForm(*w).birthdayPicture->geometry(), QRect(4, 240, 25, 25));
        QVERIFY(!browseForm(*w).personPicture->pixmap().isNull());
        // each picture beside the fields is named for a screen reader by what it stands for
        QStringList pictureNames;
        // Only labels with a non-empty "picture" property count; the other labels in the box are
        // passed over.
        for (QLabel *picture : browseForm(*w).contactBox->findChildren<QLabel *>())
            if (!picture->property("picture").toString().isEmpty())
                pictureNames << QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name);
        // findChildren follows the object tree, not the names, so both sides are put in sorted
        // order; "ICQ" comes first because Latin letters sort before Cyrillic.
        pictureNames.sort();
        QCOMPARE(pictureNames,
                 QStringList({QStringLiteral("ICQ"), QStringLiteral("Адрес"), QStringLiteral("День рождения"),
                              QStringLiteral("Домашний телефон"), QStringLiteral("Мобильный"), QStringLiteral("Почта"),
                              QStringLiteral("Фамилия и имя")}));
        // Of the single-line fields here, the mobile number is the one that can be edited on this
        // page; the loop below holds the others to read-only.
        QVERIFY(!browseForm(*w).mobileEdit->isReadOnly());
        for (DbEdit *e : {browseForm(*w).familyEdit, browseForm(*w).nameEdit, browseForm(*w).patronymicEdit,
                          browseForm(*w).mailEdit, browseForm(*w).icqEdit, browseForm(*w).birthdayEdit,
                          browseForm(*w).homePhoneEdit})
            QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
        QVERIFY(!browseForm(*w).groupFilter->isEnabled());
        QVERIFY(w->form().groupDropDown->isHidden());
        for (QAction *action : {w->form().createDatabaseAction, w->form().openDatabaseAction, w->form().exportAction,
                                w->form().importAction})
            QVERIFY(action->isEnabled());
        QVERIFY(browseForm(*w).familyEdit->toolTip().isEmpty()); // hints go to the status bar only
    }

    // Grown, the list and the fields share the width and take the height,
    // the grid takes both; the design size is the least.
    void theWindowGrowsAndTheListFieldsAndGridTakeTheRoom()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        const Ui::BrowsePage &f = browseForm(*w);
        const QRect gridAtDesign = editorForm(*w).grid->geometry();
        w->resize(900, 650);
        // The menu bar takes part of the window's height, so the growth is measured on the central
        // widget and not taken from the 900 by 650 asked for.
        const QSize extra = w->centralWidget()->size() - QSize(320, 324);
        // Without real growth the formulas below would hold for the unchanged design layout too
        // and prove nothing.
        QVERIFY(extra.width() > 500 && extra.height() > 300);
        // The list takes half of the added width, rounded down. With 580 added pixels it grows
        // from 121 to 411, and its height takes the whole of the added height.
        QCOMPARE(f.nicknameList->geometry(), QRect(4, 24, 121 + extra.width() / 2, 249 + extra.height()));
        // QRect::right() is the last pixel inside, hence the 1 taken off: 132 + 179 - 1 = 310 at
        // the design size.
        QCOMPARE(f.contactBox->geometry().right(), 132 + 179 - 1 + extra.width());
        QCOMPARE(f.contactBox->height(), 273 + extra.height());
        QCOMPARE(f.mobileEdit->geometry(), QRect(32, 88, 137 + extra.width() / 2, 21));
        // The birthday field lies low in the box, so it moves down by as much as the address memo
        // grows.
        QCOMPARE(f.birthdayEdit->y(), 244 + extra.height());
        QCOMPARE(f.addressMemo->height(), 57 + extra.height());
        // adjusted() moves only the right and bottom edges here: the grid grows from a fixed top
        // left corner.
        QCOMPARE(editorForm(*w).grid->geometry(), gridAtDesign.adjusted(0, 0, extra.width(), extra.height()));
        QCOMPARE(w->statusPanels()->geometry(), QRect(0, 307 + extra.height(), 320 + extra.width(), 17));
        QCOMPARE(w->form().pageControl->size(), QSize(321, 305) + extra);
        // Back to the least: the design layout again.
        w->resize(100, 100);
        QCOMPARE(w->centralWidget()->size(), QSize(320, 324));
        QCOMPARE(f.nicknameList->geometry(), QRect(4, 24, 121, 249));
        QCOMPARE(editorForm(*w).grid->geometry(), gridAtDesign);
        // The search line still adds its own height and moves nothing else.
        w->resize(600, 500);
        // Taken at a size other than the design one, so the search line is checked against a
        // stretched layout.
        const QRect list = f.nicknameList->geometry();
        const int height = w->height();
        QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(w->height(), height + 22);
        QCOMPARE(f.nicknameList->geometry(), list);
        // Escape goes to whichever widget has the focus after the shortcut, so the search line
        // must have taken it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w->height(), height);
        QCOMPARE(f.nicknameList->geometry(), list);
    }

    // Grown, the current contact's photo shows beside its names, named for
    // a screen reader; a contact without one, or the design size, shows
    // the names at their full width.
    void aGrownWindowShowsThePhotoBesideTheNames()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        // Taller than wide, like a portrait; the label scales it to its own height.
        QImage image(40, 60, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        execOther(sandbox.databasePath(), QStringLiteral("CREATE TABLE NomiradKept(ID INTEGER PRIMARY KEY, card BLOB "
                                                         "NOT NULL)"));
        // The card is text with CR LF after each line, and the picture is inline base64 in its
        // PHOTO line. It is stored under ID 2, the second contact, which setRecNo(2) below makes
        // current.
        const QString failed = execOther(sandbox.databasePath(),
                                         QStringLiteral("INSERT INTO NomiradKept VALUES(2, 'ORG:Вектор' || char(13,10) "
                                                        "|| 'PHOTO;ENCODING=b;TYPE=PNG:%1' || char(13,10))")
                                             .arg(QString::fromLatin1(png.toBase64())));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        auto w = startMainWindow();
        const Ui::BrowsePage &f = browseForm(*w);
        const int designWidth = f.familyEdit->width();
        DataSet *contacts = w->store().contacts();
        // Record numbers start at 1, while the list's rows start at 0.
        contacts->setRecNo(2);
        QVERIFY(!f.photoPicture->isVisible()); // no room at the design size
        w->resize(900, 650);
        // The first showing may need the event loop, so this waits. Coming back to the contact
        // further down is checked without waiting: the photo must then be there at once.
        QTRY_VERIFY(f.photoPicture->isVisible());
        QCOMPARE(f.photoPicture->accessibleName(), QStringLiteral("Фото контакта"));
        QVERIFY(!f.photoPicture->pixmap().isNull());
        QCOMPARE(f.photoPicture->pixmap().height(), f.photoPicture->height());
        QVERIFY(f.photoPicture->geometry().left() > f.familyEdit->geometry().right());
        QVERIFY(f.familyEdit->width() >= designWidth);
        QCOMPARE(f.nameEdit->width(), f.familyEdit->width());
        // The names give up the photo's width and a gap of 4 pixels; the fields below them keep
        // the full width.
        QCOMPARE(f.mobileEdit->width(), f.familyEdit->width() + f.photoPicture->width() + 4);
        contacts->setRecNo(1); // no photo: the names take the width again
        QVERIFY(!f.photoPicture->isVisible());
        QCOMPARE(f.familyEdit->width(), f.mobileEdit->width());
        contacts->setRecNo(2);
        QVERIFY(f.photoPicture->isVisible());
        w->resize(100, 100);
        QVERIFY(!f.photoPicture->isVisible());
        QCOMPARE(f.familyEdit->width(), designWidth);
    }

    // A file that had no contacts when it was opened lists each one typed
    // into it, and the panels count them.
    void contactsTypedIntoAnEmptyFileAreListed()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        auto w = startMainWindow();
        DataSet *contacts = w->store().contacts();
        // The contacts are typed while the editor page is in front, so the browse list has to keep
        // up while it is hidden.
        w->form().pageControl->setCurrentIndex(1);
        for (const char *name : {"Первый", "Второй", "Третий"}) {
            contacts->insert();
            // Field 1 is the nickname, since fields count from 0 and the ID comes first.
            contacts->setFieldText(1, QString::fromUtf8(name));
            contacts->post();
        }
        w->form().pageControl->setCurrentIndex(0);
        QCOMPARE(items(browseForm(*w).nicknameList).size(), 3);
        QVERIFY(items(browseForm(*w).nicknameList).contains(QStringLiteral("Первый")));
        // Only the total after the slash is compared. Each insert goes above the current row, so
        // the position depends on the order of typing, which is not the point here.
        QCOMPARE(w->statusPanels()->panelText(0).section(QLatin1Char('/'), 1), QStringLiteral("3"));
        // The caret must stand on the record that is current in the data set, not merely on some
        // row.
        QCOMPARE(browseForm(*w).nicknameList->itemText(browseForm(*w).nicknameList->itemIndex()),
                 contacts->fieldText(1));
    }

    void emptyTableCountsNobody()
    {
        Sandbox sandbox;
        sandbox.createDatabase({});
        auto w = startMainWindow();
        QCOMPARE(browseForm(*w).nicknameList->count(), 0);
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("0/0"));
        // With nothing selected the text has a colon, "Выделено: 0"; with a selection it has none,
        // "Выделено 1".
        QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("Выделено: 0"));
        QCOMPARE(browseForm(*w).familyEdit->text(), QString());
    }

    void fillListsNicknamesAndLeavesTheLastContactShown()
    {
        Sandbox sandbox;
        // Two contacts share a nickname and one has none, so a list that looked contacts up by
        // name would show the wrong family somewhere below.
        sandbox.createDatabase({contact("Саша", "Петров"), contact("", "Пустой"), contact("Саша", "Двойник")});
        auto w = startMainWindow();
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Саша", "", "Саша"}));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Двойник"));
        // Showing the last contact does not select it: the caret and the selection are separate
        // things in this list.
        QCOMPARE(browseForm(*w).nicknameList->selCount(), 0);
        // The panels count from the start: the last contact of three.
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("3/3"));
        QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("Выделено: 0"));
        // An empty nickname and a duplicate each stand for their own record.
        click(browseForm(*w).nicknameList, 1);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Пустой"));
        click(browseForm(*w).nicknameList, 0);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Петров"));
        click(browseForm(*w).nicknameList, 2);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Двойник"));
    }

    void clickMakesContactCurrentAndReportsIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 1);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Смирнова"));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("222"));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("2/3"));
        QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("Выделено 1"));
        // Ctrl adds the third row to the selection and moves the caret there too, so the position
        // follows the caret while the count covers both rows.
        click(browseForm(*w).nicknameList, 2, Qt::ControlModifier);
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("3/3"));
        QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("Выделено 2"));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Кузнецов"));
    }

    // The position panel is as wide as the layout has it, and wider when
    // its text needs it: never cut.
    void thePositionPanelWidensToItsText()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(1200));
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        StatusBar *status = w->statusPanels();
        // Row 1000 is far below the first screen, and a click needs it in view. It is record 1001,
        // which gives the widest text this test needs.
        list->scrollTo(list->model()->index(1000, 0));
        click(list, 1000);
        QCOMPARE(status->panelText(0), QStringLiteral("1001/1200"));
        const int textWidth = status->fontMetrics().horizontalAdvance(status->panelText(0));
        // The 10 pixels are the least room left around the text.
        QVERIFY2(status->panelRect(0).width() >= textWidth + 10,
                 qPrintable(QString::number(status->panelRect(0).width())));
        // Widening the first panel pushes the second along without a gap or an overlap, and the
        // last one still ends at the status bar's edge.
        QCOMPARE(status->panelRect(1).left(), status->panelRect(0).right() + 1);
        QCOMPARE(status->panelRect(2).right(), status->width() - 1);
        status->setPanelText(0, QStringLiteral("1/3"));
        // A short text brings back the layout's width, so the widening does not stick.
        QCOMPARE(status->panelRect(0).width(), 45);
    }

    void ctrlClickMovesToCaretNotSelection()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 0);
        click(browseForm(*w).nicknameList, 1, Qt::ControlModifier);
        click(browseForm(*w).nicknameList, 1, Qt::ControlModifier); // clears the second name's selection
        // The caret sits on a row that is not selected. The position and the fields follow the
        // caret, while the count still speaks of the first row.
        QVERIFY(!browseForm(*w).nicknameList->isSelected(1));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("2/3"));
        QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("Выделено 1"));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Смирнова"));
    }

    void keyboardMovesAreClicksToo()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 0);
        // No mouse is involved: moving the caret by key must change the current record just as a
        // click does.
        QTest::keyClick(browseForm(*w).nicknameList, Qt::Key_Down);
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("2/3"));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Смирнова"));
    }

    // Among more names than the list shows: where each key takes the caret,
    // that the caret's row is in view and whole, and what Shift selects.
    void theListsKeysScrollAndSelectAmongManyNames_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        // Packs a key and its modifier into one int, so that a row of the table can hold plain and
        // shifted keys in one list. The test takes them apart again with KeyboardModifierMask.
        const auto shift = [](Qt::Key key) { return int(key) | int(Qt::ShiftModifier); };
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 99 << 1;
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 1;
        // A page is 18 rows: from row 0 it leads to 18, and in the next row of the table from 99
        // back to 81.
        QTest::newRow("PageDown") << QList<int>{Qt::Key_PageDown} << 18 << 1;
        QTest::newRow("End, PageUp") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 81 << 1;
        QTest::newRow("Up at the top") << QList<int>{Qt::Key_Up} << 0 << 1;
        // The selection runs from the clicked row 0 to row 99, both included, which makes 100.
        QTest::newRow("Shift+End") << QList<int>{shift(Qt::Key_End)} << 99 << 100;
        // PageDown without Shift moves the selection's start to row 18; two shifted steps then
        // reach row 20, so rows 18, 19 and 20 are selected.
        QTest::newRow("PageDown, Shift+Down twice")
            << QList<int>{Qt::Key_PageDown, shift(Qt::Key_Down), shift(Qt::Key_Down)} << 20 << 3;
    }

    void theListsKeysScrollAndSelectAmongManyNames()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, caret);
        QFETCH(int, selected);
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(100));
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        // Fixes the starting point. The expected carets and counts in the table hold only from row
        // 0 with that row selected.
        click(list, 0);
        for (int key : keys)
            QTest::keyClick(list, Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        QCOMPARE(list->itemIndex(), caret);
        QCOMPARE(list->selCount(), selected);
        // The panel counts from 1: caret 18 reads "19/100".
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("%1/100").arg(caret + 1));
        const QRect row = list->itemRect(caret);
        // contains() is true only when the whole row is inside, so a row cut at the viewport's
        // edge fails.
        QVERIFY2(list->viewport()->rect().contains(row),
                 qPrintable(QStringLiteral("%1 %2").arg(row.top()).arg(row.bottom())));
        QCOMPARE(row.height(), list->rowHeight());
        // itemRect and indexAt must be each other's inverse, or a click would land on another row
        // than the one drawn there.
        QCOMPARE(list->indexAt(row.center()).row(), caret);
        // Rows follow each other by the row height, the first shown at the top.
        QCOMPARE(list->itemRect(caret + 1 < 100 ? caret + 1 : caret).top() - row.top(),
                 caret + 1 < 100 ? list->rowHeight() : 0);
        // The scroll bar counts rows, not pixels: its value is the number of the first row shown.
        QCOMPARE(list->indexAt(QPoint(1, 1)).row(), list->verticalScrollBar()->value());
    }

    void nicknameIsTheSecondFieldWhateverItsName()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral(
            "CREATE TABLE Nomirad (NikName TEXT, Family TEXT, Name TEXT, Lastname TEXT, Mobile TEXT, HomePhone TEXT,"
            " Mail TEXT, ICQ TEXT, Adress TEXT, Date TEXT, \"Group\" TEXT, ID INTEGER);"
            "INSERT INTO Nomirad (NikName, Family) VALUES ('nick', 'Фамилия-1');"));
        // In place before the window starts, because binding the fields to the columns happens
        // while the window is being created.
        ErrorRecorder errors;
        auto w = startMainWindow();
        // ID stands last in this table, so the second field is Family. The list shows that value,
        // and 'nick' from the NikName column does not appear.
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"Фамилия-1"});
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
        // Only the control whose column is missing complains, with its own name in front. The
        // others are bound, the family field even to a column spelled in lower case.
        QCOMPARE(errors.messages, QStringList{"DBMemo1: Field 'Adress' not found"});
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("lower-case family"));
        QCOMPARE(browseForm(*w).nicknameList->count(), 1);
    }

    void missingTableIsShownAndTheListStaysEmpty()
    {
        Sandbox sandbox;
        sandbox.createDatabaseWithSql(QStringLiteral("CREATE TABLE Contacts (x TEXT)"));
        ErrorRecorder errors;
        auto w = startMainWindow();
        // A missing table does not stop the start: each of the two steps fails and reports on its
        // own, and the window still appears.
        QCOMPARE(errors.messages.size(), 2); // opening the table, then the list fill
        QVERIFY(errors.messages[0].contains(QStringLiteral("no such table: Nomirad")));
        QVERIFY(errors.messages[1].startsWith(QStringLiteral("ADOTable1: ")));
        QCOMPARE(browseForm(*w).nicknameList->count(), 0);
        QVERIFY(w->isVisible());
    }

    void aContactDeletedHereLeavesTheListAndThePanelsCountWhatIsLeft()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        click(list, 0);
        // Another program deletes a row: the snapshot still lists it...
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM Nomirad WHERE NikName='Шеф'"), QString());
        click(list, 2);
        // The values come from what the window had already read, so a row deleted in the file
        // still shows in full.
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Кузнецов"));
        ErrorRecorder errors;
        // Called from the test and not from an event handler, so it runs inside
        // ErrorBoundary::run, which turns the failure into a message for the recorder.
        ErrorBoundary::run([&] { w->store().contacts()->remove(); }); // the row had gone already
        QCOMPARE(errors.messages.size(), 1);
        // A delete that failed takes nothing out of the list, although the row is gone from the
        // file.
        QCOMPARE(items(list), (QStringList{"Саша", "Маша", "Шеф"}));
        // ...and a contact deleted here leaves the list at once.
        w->store().contacts()->setRecNo(1);
        // After the first record goes, the next one takes its place as number 1, hence "1/2"
        // below.
        w->store().contacts()->remove();
        QCOMPARE(items(list), (QStringList{"Маша", "Шеф"}));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("1/2"));
        click(list, 1);
        // Still the one message from the failed delete: picking the contact that is gone from the
        // file adds none, as its values are already held.
        QCOMPARE(errors.messages.size(), 1);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Кузнецов"));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("2/2"));
    }

    // Each name stands for its own contact after inserts, deletes and
    // renames made in the grid.
    void theListFollowsTheTable()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        DataSet *contacts = w->store().contacts();
        // Watches the list's model through the changes below and fails the test if its row signals
        // and its contents disagree. It must exist before the first change.
        QAbstractItemModelTester modelContract(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        click(list, 1);
        w->form().pageControl->setCurrentIndex(1);
        // Маша is current, so the empty row appears at her place, row 1, and pushes her to row 2.
        contacts->insert(); // above the current row, as the navigator does
        QCOMPARE(items(list), (QStringList{"Саша", "", "Маша", "Шеф"}));
        contacts->setFieldText(1, QStringLiteral("Мама"));
        QCOMPARE(list->itemText(1), QStringLiteral("Мама")); // as it is typed
        contacts->setFieldText(2, QStringLiteral("Иванова"));
        contacts->post();
        w->form().pageControl->setCurrentIndex(0);
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("2/4"));
        const QStringList families = {"Петров", "Иванова", "Смирнова", "Кузнецов"};
        // The rows are visited out of order, so that each click has to move the current record, in
        // both directions and by more than one row.
        for (int row : {3, 0, 2, 1}) {
            click(list, row);
            QCOMPARE(browseForm(*w).familyEdit->text(), families[row]);
            QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("%1/4").arg(row + 1));
        }
        // A rename in the grid shows at once.
        w->form().pageControl->setCurrentIndex(1);
        // Record 4 is Шеф since the insert; he was the third before it.
        contacts->setRecNo(4);
        contacts->edit();
        contacts->setFieldText(1, QStringLiteral("Шеф Иван"));
        contacts->post();
        // Саша goes, and Мама, next after him, becomes record 1 and the current one.
        contacts->setRecNo(1);
        contacts->remove();
        w->form().pageControl->setCurrentIndex(0);
        QCOMPARE(items(list), (QStringList{"Мама", "Маша", "Шеф Иван"}));
        // The list's caret is on the contact the fields show.
        QCOMPARE(list->itemIndex(), 0);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Иванова"));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("1/3"));
        click(list, 2);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Кузнецов"));
    }

    void aNameClickedPastANewUntouchedRowShowsItsOwnContact()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        click(list, 0);
        w->store().contacts()->insert();
        // The new row stands above Саша, the current contact, so the three names are one row lower
        // until it goes.
        QCOMPARE(list->count(), 4);
        click(list, 2); // Маша, below the new row, which goes
        QCOMPARE(items(list), (QStringList{"Саша", "Маша", "Шеф"}));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Смирнова"));
        // Маша was clicked at row 2, but the untouched row above her is dropped as the record
        // changes, which makes her row 1. The caret has to follow the contact and not the row
        // number.
        QCOMPARE(list->itemIndex(), 1);
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("2/3"));
    }

    void typedMobileIsPostedWhenAnotherNameIsPicked()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 0);
        browseForm(*w).mobileEdit->setFocus();
        // With the old number selected, the typed text replaces it instead of being added to it.
        browseForm(*w).mobileEdit->selectAll();
        QTest::keyClicks(browseForm(*w).mobileEdit, "+7 900");
        // Typing alone starts the edit; nothing is written until another record is picked.
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        click(browseForm(*w).nicknameList, 1);
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("+7 900"));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("222"));
    }

    void failedPostKeepsTheChangeAndTheCurrentContact()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 0);
        browseForm(*w).mobileEdit->selectAll();
        QTest::keyClicks(browseForm(*w).mobileEdit, "typed");
        // Changes the same row after the edit has begun, so the post finds other values in the
        // file than the ones it started from.
        QCOMPARE(execOther(sandbox.databasePath(), "UPDATE Nomirad SET Mobile='other' WHERE NikName='Саша'"),
                 QString());
        ErrorRecorder errors;
        // What the list shows while the refusal is on the screen.
        int listedWhileShown = -1;
        // setReporter returns the reporter in force before, here the recorder's, which is put back
        // below. This lambda refers to local variables and must not stay installed longer than
        // they exist.
        const auto record = ErrorBoundary::setReporter([&](const QString &message) {
            listedWhileShown = browseForm(*w).nicknameList->itemIndex();
            errors.messages << message;
        });
        click(browseForm(*w).nicknameList, 1);
        ErrorBoundary::setReporter(record);
        // The caret is already back on Саша when the message appears, though the click was on
        // Маша.
        QCOMPARE(listedWhileShown, 0);
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("изменила другая программа")));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("typed"));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Петров"));
        // The refused post leaves the edit open, so the typed number can still be saved or given
        // up.
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        // The list stays on the contact the fields show, so what is typed
        // next goes where the user sees it going.
        QCOMPARE(browseForm(*w).nicknameList->itemIndex(), 0);
        QVERIFY(browseForm(*w).nicknameList->isSelected(0) && !browseForm(*w).nicknameList->isSelected(1));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("1/3"));
        // Told so, the user closes: the second post writes over the other change.
        QSignalSpy closed(w.get(), &MainWindow::closed);
        w->close();
        QCOMPARE(closed.size(), 1);
        // Closing adds no message: the conflict has been told once, and this time the post goes
        // through.
        QCOMPARE(errors.messages.size(), 1);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Саша'"),
                 QStringLiteral("typed"));
    }

    void aContactDeletedElsewhereBeforeItWasShownIsToldWhenPicked()
    {
        Sandbox sandbox;
        sandbox.createDatabase(numberedContacts(100));
        auto w = startMainWindow();
        QTest::qWait(50); // what the window shows has been read meanwhile
        // The 80th: far from the names shown at the start.
        QCOMPARE(execOther(sandbox.databasePath(), "DELETE FROM Nomirad WHERE NikName='Контакт 80'"), QString());
        ListBox *list = browseForm(*w).nicknameList;
        // Rows count from 0 and the names from 1, so "Контакт 80" is row 79.
        list->scrollTo(list->model()->index(79, 0));
        ErrorRecorder errors;
        int listedWhileShown = -1;
        // A marker that differs from the empty text expected below: an empty family must mean that
        // the field was cleared, not that nobody was told.
        QString familyWhileShown = QStringLiteral("<not told>");
        const auto record = ErrorBoundary::setReporter([&](const QString &message) {
            listedWhileShown = list->itemIndex();
            familyWhileShown = browseForm(*w).familyEdit->text();
            errors.messages << message;
        });
        click(list, 79);
        // The message may come only from the event loop, after the click has returned, so this
        // waits for it.
        QTRY_COMPARE(errors.messages.size(), 1);
        ErrorBoundary::setReporter(record);
        QVERIFY2(errors.last().contains(QStringLiteral("«Контакт 80»")), qPrintable(errors.last()));
        QCOMPARE(listedWhileShown, 79);
        QCOMPARE(familyWhileShown, QString()); // not "Фамилия 80": nothing of it is left
        // Typing into it is refused, and nothing changes in the file.
        QTest::keyClicks(browseForm(*w).mobileEdit, "1");
        // Typing brings a second message and opens no edit: there is no row left for the text to
        // go to.
        QCOMPARE(errors.messages.size(), 2);
        QVERIFY(errors.last().contains(QStringLiteral("удалила другая программа")));
        QCOMPARE(browseForm(*w).mobileEdit->text(), QString());
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        click(list, 78);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Фамилия 79"));
        // One of the 100 rows was deleted by the other program; the typing has neither brought it
        // back nor removed another.
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT count(*) FROM Nomirad"), QStringLiteral("99"));
    }

    void aDatabaseReplacedUnderTheWindowIsReopenedOrReadOnly_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("open the new file") << true;
        QTest::newRow("go on reading what is open") << false;
    }

    void aDatabaseReplacedUnderTheWindowIsReopenedOrReadOnly()
    {
        QFETCH(bool, reopen);
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        click(list, 0);
        browseForm(*w).mobileEdit->selectAll();
        // Leaves an unsaved change open while the file is exchanged, so that both answers have
        // something to keep.
        QTest::keyClicks(browseForm(*w).mobileEdit, "typed");
        ContactDb::create(sandbox.path(QStringLiteral("new.mdb")),
                          {contact("Новенький", "Н"), contact("Саша", "Новый", "000")});
        // The new file is built under another name and moved into place. On a Unix system the
        // window's open file then still reads the removed one, while the path leads to the new
        // one.
        QVERIFY(QFile::remove(sandbox.databasePath()));
        QVERIFY(QFile::rename(sandbox.path(QStringLiteral("new.mdb")), sandbox.databasePath()));
        ErrorRecorder errors;
        QStringList asked;
        // Armed before the click, since the click tries to post the change, and that is when the
        // exchange is noticed.
        answerNextBox(reopen ? QStringLiteral("Открыть заново") : QStringLiteral("Только чтение"), &asked);
        click(list, 2);
        QTRY_COMPARE(asked.size(), 1);
        QVERIFY2(errors.last().contains(QStringLiteral("удалён или заменён")), qPrintable(errors.last()));
        QVERIFY2(asked[0].contains(QStringLiteral("удалён или заменён")), qPrintable(asked[0]));
        // What was typed is still there, on Саша, either way.
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("typed"));
        if (reopen) {
            // Саша was first in the old file and is second in the new one. The typed number has
            // followed him there, while his family comes from the new file.
            QCOMPARE(items(list), (QStringList{QStringLiteral("Новенький"), QStringLiteral("Саша")}));
            QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Новый"));
            QVERIFY(!w->windowTitle().contains(QStringLiteral("только чтение")));
            // Leaving the record posts the carried change, now into the new file, where it
            // replaces "000".
            click(list, 0);
            QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Саша'"),
                     QStringLiteral("typed"));
        } else {
            // The three contacts of the old file are still listed, and nothing is written to the
            // file that took its place.
            QCOMPARE(items(list).size(), 3);
            QVERIFY(w->windowTitle().endsWith(QStringLiteral("[только чтение]")));
            QVERIFY(browseForm(*w).mobileEdit->isReadOnly());
            QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Саша'"),
                     QStringLiteral("000"));
        }
    }

    void closingPostsThePendingChange()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        // Nothing was clicked, so the contact in the fields is the last one, Шеф; the query below
        // looks for the number under his name.
        browseForm(*w).mobileEdit->selectAll();
        QTest::keyClicks(browseForm(*w).mobileEdit, "999");
        QSignalSpy closed(w.get(), &MainWindow::closed);
        w->form().exitAction->trigger(); // "Выход"
        QCOMPARE(closed.size(), 1);
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Шеф'"),
                 QStringLiteral("999"));
    }

    void hintsOfControlsAndMenusReachTheStatusBar()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        // Tells the hints where the pointer is without moving a real one, so the results do not
        // depend on the desktop or on timing.
        ApplicationHints *hints = (&w->hints());
        hints->pointerAt(browseForm(*w).familyEdit);
        QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("Фамилия"));
        hints->pointerAt(browseForm(*w).nicknameList->viewport());
        // The list has no hint of its own: moving onto it must clear the panel and not leave the
        // last field's hint standing.
        QCOMPARE(w->statusPanels()->panelText(2), QString());
        hints->pointerAt(browseForm(*w).mobileEdit);
        hints->pointerAt(browseForm(*w).personPicture);
        QCOMPARE(w->statusPanels()->panelText(2), QString());

        // The pointer on the closed menu bar: no hint.
        hints->pointerAt(w->form().mainMenu);
        // Sends the menu bar's signal by hand. With the menu closed it must be ignored; the same
        // signal counts once the menu is open.
        emit w->form().mainMenu->hovered(w->form().fileMenu->menuAction());
        QCOMPARE(w->statusPanels()->panelText(2), QString());

        QMenu *file = w->form().fileMenu->menuAction()->menu();
        file->popup(w->mapToGlobal(QPoint(0, 0)));
        emit w->form().mainMenu->hovered(w->form().fileMenu->menuAction()); // open: its title's hint
        QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("Работа с файлами"));
        file->setActiveAction(w->form().exitAction);
        QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("Выход из программы"));
        file->setActiveAction(w->form().createDatabaseAction); // disabled items show their hint too
        QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("Создать базу данных"));
        file->hide();
        // Closing the menu takes its hint away, though no pointer movement follows.
        QCOMPARE(w->statusPanels()->panelText(2), QString());
    }

    // A title clicked open shows its hint, though the pointer rested on it
    // before the menu was open.
    void aMenuOpenedByAClickShowsItsTitlesHint()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        QMenuBar *bar = w->form().mainMenu;
        const QPoint title = bar->actionGeometry(w->form().fileMenu->menuAction()).center();
        QTest::mouseMove(bar, title);
        // The pointer already rests on the title here, so the click that follows brings no new
        // movement onto it, and the hint has to come from the opening itself.
        QCOMPARE(w->statusPanels()->panelText(2), QString());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QTRY_VERIFY(w->form().fileMenu->isVisible());
        QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("Работа с файлами"));
        w->form().fileMenu->hide();
        QCOMPARE(w->statusPanels()->panelText(2), QString());
    }

    void hintFollowsThePointer()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        QTest::mouseMove(browseForm(*w).mailEdit);
        QTRY_COMPARE(w->statusPanels()->panelText(2), QStringLiteral("Почтовый адрес"));
        // A point at the top edge of the box, above the fields, where no hint applies.
        QTest::mouseMove(browseForm(*w).contactBox, QPoint(100, 5));
        QTRY_COMPARE(w->statusPanels()->panelText(2), QString());
    }

    // A nickname that looks like markup is shown as typed: no picture is
    // loaded, no font changed.
    void aTooltipShowsMarkupAsText()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        const QString nickname = QStringLiteral("<img src=\"pipe\"><font size=7 color=red>Наталья</font>");
        ListBox *list = browseForm(*w).nicknameList;
        HintManager::show(nickname, list->mapToGlobal(QPoint(10, 10)), list->viewport(), QRect(0, 0, 100, 13));
        QLabel *tip = nullptr;
        // Qt keeps its tooltip window private, so it is looked up by class name among the
        // top-level widgets.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                tip = qobject_cast<QLabel *>(top);
        QVERIFY(tip);
        // The tags arrive escaped, so the label draws the characters themselves and does not load
        // "pipe" as a picture.
        QVERIFY2(tip->text().contains(QStringLiteral("&lt;img src=&quot;pipe&quot;&gt;")), qPrintable(tip->text()));
        QVERIFY(!tip->text().contains(QStringLiteral("<img")));
        HintManager::hide();
        // A name with no markup stays a plain tooltip.
        HintManager::show(QStringLiteral("Наталья 151"), list->mapToGlobal(QPoint(10, 10)), list->viewport(),
                          QRect(0, 0, 100, 13));
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                QCOMPARE(qobject_cast<QLabel *>(top)->text(), QStringLiteral("Наталья 151"));
        HintManager::hide();
    }

    void tooltipTimingWhileTheWindowHasTheFocus()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        // Set before the window exists, to values unlike the window's own, so that putting them
        // back at the end can be told from leaving them alone.
        HintManager::setHintPause(500);
        HintManager::setHintHidePause(2500);
        auto w = startMainWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The active window puts its own 300 and 5000 in force in place of the 500 and 2500 set
        // above.
        QCOMPARE(HintManager::hintPause(), 300);
        QCOMPARE(HintManager::hintHidePause(), 5000);
        QCOMPARE(MenuStyle().styleHint(QStyle::SH_ToolTip_WakeUpDelay), 300); // the program's style tells Qt
        // A modal dialog over it changes nothing.
        QDialog modal(w.get());
        modal.setModal(true);
        modal.show();
        // The dialog is a child of the main window, so taking the focus does not count as leaving
        // it.
        modal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        QCOMPARE(HintManager::hintPause(), 300);
        modal.hide();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(HintManager::hintHidePause(), 5000);
        // Another window of the program taking the focus puts back the
        // values in force before.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // This widget has no parent and belongs to no main window, so the pauses from before the
        // start come back.
        QCOMPARE(HintManager::hintPause(), 500);
        QCOMPARE(HintManager::hintHidePause(), 2500);
    }

    void unbrokenAddressWrapsAnywhereAndWordsWrapAtTheirEnds()
    {
        Sandbox sandbox;
        auto list = threeContacts();
        for (int i = 0; i < 40000; ++i) // no blank: a word's end is never found
            list[0].adress += QChar(u'A' + i % 26);
        list[1].adress = QStringLiteral("Москва, Ленинский проспект, дом 45, квартира 12");
        sandbox.createDatabase(list);
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 0);
        DbMemo *memo = browseForm(*w).addressMemo;
        QCOMPARE(memo->text(), list[0].adress);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
        // Shown as lines Qt lays out one screen at a time; copied as it is.
        QCOMPARE(memo->document()->blockCount(), 40);
        memo->selectAll();
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), list[0].adress);
        QTextCursor part = memo->textCursor();
        part.setPosition(995);
        // The selection spans 15 positions, but position 1000 is the break between two lines: 5
        // characters before it and 9 after it make the 14 compared below.
        part.setPosition(1010, QTextCursor::KeepAnchor); // across a line's end
        memo->setTextCursor(part);
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), list[0].adress.mid(995, 14));
        click(browseForm(*w).nicknameList, 1);
        // The wrap mode is chosen anew for each value, so an address with blanks does not inherit
        // the mode of the one before.
        QCOMPARE(browseForm(*w).addressMemo->wordWrapMode(), QTextOption::WordWrap);
    }

    // Values of megabytes cannot be laid out in a tenth of a second: the
    // fields show their start, read-only, and a copy takes them whole.
    void aValueTooLongToLayOutShowsItsStartAndIsCopiedWhole()
    {
        Sandbox sandbox;
        auto list = threeContacts();
        // The mobile has no blank at all; the address has one as each eighth character, so it
        // could wrap at words and is limited by its length alone.
        for (int i = 0; i < 200000; ++i) {
            list[0].mobile += QChar(u'a' + i % 26);
            list[0].adress += i % 8 == 7 ? QChar(u' ') : QChar(u'a' + i % 26);
        }
        sandbox.createDatabase(list);
        auto w = startMainWindow();
        click(browseForm(*w).nicknameList, 0);
        DbEdit *mobile = browseForm(*w).mobileEdit;
        QVERIFY(mobile->isReadOnly());
        // The first 1,000 characters and an ellipsis. The full number stays available through
        // value(), which is what a copy of the whole field has to use.
        QCOMPARE(mobile->text(), list[0].mobile.left(1000) + QChar(0x2026));
        QCOMPARE(mobile->value(), list[0].mobile);
        mobile->setFocus();
        mobile->selectAll();
        QTest::keyClick(mobile, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), list[0].mobile);
        mobile->setSelection(10, 5);
        QTest::keyClick(mobile, Qt::Key_C, Qt::ControlModifier);
        // A part selected within the shown start is copied as just that part: characters 10 to 14.
        QCOMPARE(QGuiApplication::clipboard()->text(), list[0].mobile.mid(10, 5));
        DbMemo *memo = browseForm(*w).addressMemo;
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->text(), list[0].adress);
        // Lines of 1,000 characters would make 200 blocks of the whole address; so few mean that
        // only its start is laid out, though text() returns all of it.
        QVERIFY(memo->document()->blockCount() <= 51);
        memo->selectAll();
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), list[0].adress);
        // A contact of usual length takes typing again.
        click(browseForm(*w).nicknameList, 1);
        QCOMPARE(mobile->text(), list[1].mobile);
        // The read-only state belongs to the long value and not to the field, so it has to be
        // lifted for the next contact.
        QVERIFY(!mobile->isReadOnly());
        QTest::keyClicks(mobile, "9");
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        click(browseForm(*w).nicknameList, 2);
        QCOMPARE(queryOther(sandbox.databasePath(),
                            "SELECT length(Mobile) || ' ' || length(Adress) FROM Nomirad WHERE ID=1"),
                 QStringLiteral("200003 200000")); // untouched, whole
    }

    void everyControlAScreenReaderReachesHasAName()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        // Fields are recognised by their status tip, which leaves out plain labels and the inner
        // widgets of compound controls.
        QList<QWidget *> reachable = {browseForm(*w).nicknameList, editorForm(*w).grid};
        for (QWidget *field : browseForm(*w).contactBox->findChildren<QWidget *>())
            if (!field->statusTip().isEmpty())
                reachable << field;
        for (QWidget *button : editorForm(*w).navigator->findChildren<QToolButton *>())
            reachable << button;
        // The list and the grid, nine fields and four navigator buttons. The count keeps the loop
        // below from passing because a control was never found.
        QCOMPARE(reachable.size(), 2 + 9 + 4);
        for (QWidget *control : reachable) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            if (!control->statusTip().isEmpty())
                QCOMPARE(control->accessibleName(), control->statusTip()); // named by its hint
        }
    }

    // The list as a screen reader meets it: a list of items named by the
    // nicknames, made when asked for; the caret's item focused, the picked
    // one selected. (That each move is announced is seen through AT-SPI,
    // end to end: Qt sends nothing where no screen reader listens.)
    void theListSpeaksToAScreenReader()
    {
        Sandbox sandbox;
        std::vector<ContactDb::Contact> many;
        // The names count from 0 here, so the nickname's number is the row's number, while the
        // position panel shows one more.
        for (int i = 0; i < 2000; ++i)
            many.push_back(contact(QStringLiteral("Ник %1").arg(i), QStringLiteral("Фамилия %1").arg(i)));
        sandbox.createDatabase(many);
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::List);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Список контактов"));
        QCOMPARE(iface->childCount(), 2000);
        QVERIFY(iface->state().multiSelectable);
        QAccessibleInterface *thousandth = iface->child(999);
        QCOMPARE(thousandth->role(), QAccessible::ListItem);
        QCOMPARE(thousandth->text(QAccessible::Name), QStringLiteral("Ник 999"));
        QCOMPARE(thousandth->parent(), iface);
        QCOMPARE(iface->indexOfChild(thousandth), 999);
        // Asking twice must give the same object, because a screen reader holds on to an item
        // between calls.
        QCOMPARE(iface->child(999), thousandth); // one item per row, kept
        QVERIFY(!iface->child(2000));

        // The items in view are on the screen where they are drawn.
        list->scrollTo(list->model()->index(0, 0), QAbstractItemView::PositionAtTop);
        QAccessibleInterface *third = iface->child(2);
        QVERIFY(!third->state().offscreen);
        QVERIFY(thousandth->state().offscreen);
        // A screen reader works in screen coordinates and itemRect in the viewport's, hence the
        // mapping. childAt then goes the other way, from the point back to the item.
        QCOMPARE(third->rect().center(), list->viewport()->mapToGlobal(list->itemRect(2).center()));
        QCOMPARE(iface->childAt(third->rect().center().x(), third->rect().center().y()), third);

        // A click, then Down.
        list->setFocus();
        click(list, 2);
        QVERIFY(third->state().selected);
        QVERIFY(third->state().focused);
        QCOMPARE(iface->focusChild(), third);
        QTest::keyClick(list, Qt::Key_Down);
        // The same object as before the key: its state is read from the list when asked, not kept
        // from the time it was made.
        QVERIFY(!third->state().selected);
        QVERIFY(iface->child(3)->state().selected);
        QCOMPARE(iface->focusChild()->text(QAccessible::Name), QStringLiteral("Ник 3"));
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Фамилия 3"));

        // Picking an item from the screen reader is a click on it.
        QAccessibleActionInterface *actions = thousandth->actionInterface();
        QVERIFY(actions);
        // Row 999 is out of view, so no mouse click could reach it now; the action must still
        // select it and make its contact current.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(list->itemIndex(), 999);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Фамилия 999"));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("1000/2000"));

        // Rows that come and go leave no stale item behind.
        w->store().contacts()->setRecNo(1);
        w->store().contacts()->remove();
        QCOMPARE(iface->childCount(), 1999);
        // With the first contact gone, row 999 belongs to "Ник 1000". An item kept from before
        // would still answer "Ник 999".
        QCOMPARE(iface->child(999)->text(QAccessible::Name), QStringLiteral("Ник 1000"));
    }

    void readOnlyDatabaseTakesNoTypingAndClosesFreely()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        const QByteArray before = sandbox.readFile(QStringLiteral("Nomirad.mdb"));
        ErrorRecorder errors;
        // As for a file the user may not write (which the tests, run as root,
        // cannot make).
        auto w = std::make_unique<MainWindow>();
        // Must come before loadLayout() and finishCreation(), so the window is created with the
        // connection already read-only; this is why the steps are spelled out here.
        w->store().connection()->setReadOnly(true);
        w->loadLayout();
        w->finishCreation();
        w->show();
        QVERIFY(w->windowTitle().contains(QStringLiteral("только чтение")));
        QVERIFY(browseForm(*w).mobileEdit->isReadOnly());
        QTest::keyClicks(browseForm(*w).mobileEdit, "999");
        // The keys are sent all the same; no edit may start, or closing would have a change to
        // save.
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Browse);
        QCOMPARE(editorForm(*w).grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!editorForm(*w).navigator->insertButton()->isEnabled());
        QSignalSpy closed(w.get(), &MainWindow::closed);
        w->form().exitAction->trigger();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(errors.messages, QStringList());
        // Compares the whole file, so even a write that changed no contact would be noticed.
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), before);
    }

    void aFileTheUserMayNotWriteOpensReadOnly()
    {
        // Root passes the permission checks, so the mode set below would not stop it from writing.
        if (::geteuid() == 0)
            QSKIP("root may write any file");
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        QFile::setPermissions(sandbox.databasePath(), QFile::ReadOwner);
        auto w = startMainWindow();
        QVERIFY(w->store().connection()->isReadOnly());
        QVERIFY(browseForm(*w).mobileEdit->isReadOnly());
    }

    void aChangeThatCannotBeSavedAsksBeforeClosing()
    {
        Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        // The other program keeps its lock for the whole test, so a longer wait would only delay
        // each refusal.
        w->store().connection()->setBusyTimeoutMs(50);
        browseForm(*w).mobileEdit->selectAll();
        QTest::keyClicks(browseForm(*w).mobileEdit, "555");
        OtherProgramLock other(sandbox.databasePath());
        QStringList asked;
        // Queues one click per button and must be called before the action that opens the box,
        // since that action does not return until the box is closed. The button's text is copied
        // because the list is gone when the timer fires.
        const auto answer = [&asked](const QStringList &buttons) {
            for (const QString &button : buttons)
                QTimer::singleShot(0, [&asked, button] {
                    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    // The timer may fire with no message box open; it then does nothing, and the
                    // count of questions shows it.
                    if (!box)
                        return;
                    asked << box->text();
                    for (QAbstractButton *b : box->buttons())
                        if (b->text() == button)
                            b->click();
                });
        };
        QSignalSpy closed(w.get(), &MainWindow::closed);
        answer({QStringLiteral("Остаться")});
        w->close();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QStringLiteral("занята другой программой")), qPrintable(asked[0]));
        // Staying cancels the closing and keeps the edit open, so the second round below starts
        // from the same change.
        QCOMPARE(closed.size(), 0);
        QCOMPARE(w->store().contacts()->state(), DataSet::State::Edit);
        // Saving again while the lock is still held asks again; the change is
        // given up then, and the window closes.
        answer({QStringLiteral("Сохранить ещё раз")});
        // The second answer is queued from a timer, while the first box's event loop runs. Armed
        // together with the first, both clicks would be aimed at the same box.
        QTimer::singleShot(50, [&] { answer({QStringLiteral("Не сохранять")}); });
        w->form().exitAction->trigger();
        QTRY_COMPARE(closed.size(), 1);
        // One question in the first round and two in the second.
        QCOMPARE(asked.size(), 3);
        // The lock has to go before the file is read back. The old number shows that the change
        // given up was not written.
        other.release();
        QCOMPARE(queryOther(sandbox.databasePath(), "SELECT Mobile FROM Nomirad WHERE NikName='Шеф'"),
                 QStringLiteral("333"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so moc's output is
// included right after main.
QTEST_MAIN(BrowsePageTest)
#include "browsepagetest.moc"
