#include "contacts/contactview.h"
#include "widgets/searchbar.h"
#include "data/dataset.h"
#include "widgets/dbgrid.h"
#include "mainwindowfixture.h"
#include "options/optioncommands.h"
#include "options/optionsdialog.h"
#include "ui_optionsdialog.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Nickname, family, mobile, birthday, and the position each has in the table.
std::vector<ContactDb::Contact> fiveContacts()
{
    const auto make = [](const char *nik, const char *family, const char *mobile, const char *date) {
        ContactDb::Contact c = contact(QString::fromUtf8(nik), QString::fromUtf8(family), QString::fromUtf8(mobile));
        c.date = QString::fromUtf8(date);
        return c;
    };
    const QString today = QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.1980"));
    return {make("Ёжик", "Петров", "+7 (916) 123-45-67", "01.01.1990"), make("Дом 10", "Смирнова", "222", ""),
            make("ель", "Кузнецов", "333", today.toUtf8().constData()), make("Дом 2", "Петрова", "444", "31.12.1985"),
            make("Anna", "Иванова", "100%", "")};
}

QStringList items(ListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

SearchBar *searchBar(MainWindow &w)
{
    return w.findChild<SearchBar *>(QStringLiteral("searchBar"));
}

// Waits until what was asked of the view is shown.
void settle(MainWindow &w)
{
    QTRY_VERIFY(!w.view().isWorking());
    QCoreApplication::processEvents();
}

void searchFor(MainWindow &w, const QString &text)
{
    w.form().findAction->trigger();
    searchBar(w)->setText(text);
    settle(w);
}

void clickName(MainWindow &w, int row)
{
    ListBox *list = browseForm(w).nicknameList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
}

QString gridNickname(MainWindow &w)
{
    DbGrid *grid = editorForm(w).grid;
    return grid->model()->index(grid->currentIndex().row(), 1).data().toString();
}

} // namespace

class SearchSortTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever the order or the search, a name stands for its own contact on
    // both pages, and the panel counts what is shown.
    void theThirdShownNameIsItsOwnContact_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("headerClicks"); // on the nickname column
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("alphabet") << "alphabet"
                                  << "" << 0 << QStringList{"Дом 2", "Дом 10", "Ёжик", "ель", "Anna"};
        QTest::newRow("birthday") << "birthday"
                                  << "" << 0 << QStringList{"ель", "Дом 2", "Ёжик", "Дом 10", "Anna"};
        QTest::newRow("search in position order") << ""
                                                  << "петров" << 0 << QStringList{"Ёжик", "Дом 2"};
        QTest::newRow("search, alphabet") << "alphabet"
                                          << "е" << 0 << QStringList{"Дом 2", "Ёжик", "ель"};
        QTest::newRow("header, twice") << ""
                                       << "" << 2 << QStringList{"Anna", "ель", "Ёжик", "Дом 10", "Дом 2"};
    }

    void theThirdShownNameIsItsOwnContact()
    {
        QFETCH(QString, sort);
        QFETCH(QString, search);
        QFETCH(int, headerClicks);
        QFETCH(QStringList, shown);
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        if (!sort.isEmpty())
            sandbox.writeConfig("[General]\nSort=" + sort.toUtf8() + "\n");
        auto w = startMainWindow();
        settle(*w);
        for (int click = 0; click < headerClicks; ++click) {
            QHeaderView *header = editorForm(*w).grid->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
            settle(*w);
        }
        if (!search.isEmpty())
            searchFor(*w, search);
        ListBox *list = browseForm(*w).nicknameList;
        QCOMPARE(items(list), shown);
        const int third = std::min(2, int(shown.size()) - 1);
        clickName(*w, third);
        const QString nickname = shown[third];
        DataSet *contacts = w->store().contacts();
        QCOMPARE(contacts->fieldText(1), nickname);
        const QString family = queryOther(
            sandbox.databasePath(), QStringLiteral("SELECT Family FROM Nomirad WHERE NikName = '%1'").arg(nickname));
        QCOMPARE(browseForm(*w).familyEdit->text(), family);
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("%1/%2").arg(third + 1).arg(shown.size()));
        w->form().pageControl->setCurrentIndex(1);
        QCOMPARE(editorForm(*w).grid->model()->rowCount(), shown.size());
        QCOMPARE(gridNickname(*w), nickname);
        // Back on the list, the caret is on it still.
        w->form().pageControl->setCurrentIndex(0);
        QCOMPARE(list->itemIndex(), third);
    }

    // Enter goes to the first match, an edit of it is saved, and Escape
    // shows every contact again, still on the one edited; a contact that
    // stops matching stays shown until the text changes.
    void aMatchIsEditedAndEscapeBringsBackEveryName()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        auto w = startMainWindow();
        const int heightBefore = w->height();
        searchFor(*w, QStringLiteral("Кузнецов"));
        QVERIFY(searchBar(*w)->isVisible());
        QCOMPARE(w->height(), heightBefore + SearchBar::Height);
        QCOMPARE(w->statusPanels()->geometry(), QRect(0, 307 + SearchBar::Height, 320, 17));
        QTest::keyClick(searchBar(*w), Qt::Key_Return);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Кузнецов"));
        QCOMPARE(w->statusPanels()->panelText(0), QStringLiteral("1/1"));

        DbEdit *mobile = browseForm(*w).mobileEdit;
        mobile->setFocus();
        mobile->selectAll();
        typeText(mobile, QStringLiteral("999"));
        QTest::keyClick(mobile, Qt::Key_Return);
        DataSet *contacts = w->store().contacts();
        contacts->checkBrowseMode();
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE NikName = 'ель'")),
                 QStringLiteral("999"));

        // By its phone: no longer a match, and shown all the same.
        searchFor(*w, QStringLiteral("999"));
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"ель"});
        contacts->edit();
        contacts->setFieldText(contacts->fieldByName(QStringLiteral("Mobile")), QStringLiteral("555"));
        contacts->post();
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"ель"});

        searchBar(*w)->setFocus();
        QTest::keyClick(searchBar(*w), Qt::Key_Escape);
        settle(*w);
        QVERIFY(!searchBar(*w)->isVisible());
        QCOMPARE(w->height(), heightBefore);
        QCOMPARE(w->statusPanels()->geometry(), QRect(0, 307, 320, 17));
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Ёжик", "Дом 10", "ель", "Дом 2", "Anna"}));
        QCOMPARE(contacts->fieldText(1), QStringLiteral("ель"));
        QCOMPARE(browseForm(*w).nicknameList->itemIndex(), 2);
    }

    // The grid shows what the list shows: at once while its page is shown,
    // and when it is shown again after changes made while it was hidden.
    // A search that finds nobody leaves no contact current; Escape goes
    // back to the one that was current before it.
    void escapeAfterNoMatchReturnsToTheContactBefore()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("Аня", "Петрова"), contact("Боря", "Сидоров"), contact("Вера", "Ким")});
        auto w = startMainWindow();
        clickName(*w, 1);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Сидоров"));
        searchFor(*w, QStringLiteral("никого такого"));
        QCOMPARE(browseForm(*w).nicknameList->count(), 0);
        searchFor(*w, QStringLiteral("никого такого нет"));
        QTest::keyClick(searchBar(*w), Qt::Key_Escape);
        settle(*w);
        QCOMPARE(browseForm(*w).nicknameList->count(), 3);
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Сидоров"));
        QCOMPARE(browseForm(*w).nicknameList->itemIndex(), 1);
    }

    void theGridFollowsShownOrHidden()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        auto w = startMainWindow();
        DbGrid *grid = editorForm(*w).grid;
        w->form().pageControl->setCurrentIndex(1);
        searchFor(*w, QStringLiteral("Петр"));
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(gridNickname(*w), w->store().contacts()->fieldText(1));

        w->form().pageControl->setCurrentIndex(0);
        searchFor(*w, QString());
        QCOMPARE(browseForm(*w).nicknameList->count(), 5);
        DataSet *contacts = w->store().contacts();
        contacts->setRecNo(2);
        contacts->insert();
        contacts->setFieldText(1, QStringLiteral("Новый"));
        contacts->post();
        contacts->setRecNo(5);
        w->form().pageControl->setCurrentIndex(1);
        QCOMPARE(grid->model()->rowCount(), 6);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(grid->model()->index(row, 1).data().toString(), contacts->listedTextAt(row));
        QCOMPARE(gridNickname(*w), contacts->fieldText(1));
    }

    // What is typed is looked for as typed; nothing found shows an empty
    // list and no contact, and the file is never changed by a search.
    void searchTextIsMatchedLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("percent") << "%" << QStringList{"Anna"};
        QTest::newRow("underscore") << "_" << QStringList{};
        QTest::newRow("quote and SQL") << "' OR 1=1 --" << QStringList{};
        QTest::newRow("phone digits") << "916 123" << QStringList{"Ёжик"};
        QTest::newRow("ё as е") << "ЕЖИК" << QStringList{"Ёжик"};
        QTest::newRow("birthday") << "31.12" << QStringList{"Дом 2"};
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('a')) << QStringList{};
        QTest::newRow("control characters") << QStringLiteral("\x01\t") << QStringList{};
    }

    void searchTextIsMatchedLiterally()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        const QByteArray before = [&] {
            QFile f(sandbox.databasePath());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        auto w = startMainWindow();
        searchFor(*w, text);
        QCOMPARE(items(browseForm(*w).nicknameList), shown);
        if (shown.isEmpty()) {
            QCOMPARE(w->store().contacts()->recNo(), 0);
            QCOMPARE(browseForm(*w).familyEdit->text(), QString());
        }
        QFile after(sandbox.databasePath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // The order picked in the dialog is stored and in force; a bad stored
    // value reads as the table's own order.
    void theOrderChosenIsKeptAndABadOneReadsAsPosition()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        sandbox.writeConfig("[General]\nSort=upside-down\n");
        auto p = startProgram();
        MainWindow &w = *p->mainWindow;
        settle(w);
        QCOMPARE(items(browseForm(w).nicknameList), (QStringList{"Ёжик", "Дом 10", "ель", "Дом 2", "Anna"}));
        QVERIFY(p->options->form().byPositionButton->isChecked());
        p->options->form().alphabeticalButton->setChecked(true);
        w.optionCommands()->ok();
        settle(w);
        QCOMPARE(items(browseForm(w).nicknameList), (QStringList{"Дом 2", "Дом 10", "Ёжик", "ель", "Anna"}));
        QVERIFY(QFile(sandbox.configFile()).open(QIODevice::ReadOnly));
        QFile conf(sandbox.configFile());
        conf.open(QIODevice::ReadOnly);
        QVERIFY(conf.readAll().contains("Sort=alphabet"));
    }

    // Typing further looks only at what was found, unless the file changed
    // since: then a contact another program wrote is found too.
    void typingFurtherFindsWhatAnotherProgramWroteMeanwhile()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        auto w = startMainWindow();
        searchFor(*w, QStringLiteral("Петр"));
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Ёжик", "Дом 2"}));
        searchBar(*w)->setText(QStringLiteral("Петро"));
        settle(*w);
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Ёжик", "Дом 2"}));
        QCOMPARE(execOther(sandbox.databasePath(), QStringLiteral("UPDATE Nomirad SET Family = 'Петровский' "
                                                                  "WHERE NikName = 'Anna'")),
                 QString());
        searchBar(*w)->setText(QStringLiteral("Петров"));
        settle(*w);
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Ёжик", "Дом 2", "Anna"}));
    }

    // Once searches read the index, they still find what the file holds:
    // rows written here are read from the file, and a write by another
    // program has the index read anew.
    void theIndexFollowsEveryWriteToTheFile()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        auto w = startMainWindow();
        searchFor(*w, QStringLiteral("Иванова"));
        QTRY_VERIFY(w->view().hasSearchIndex());
        DataSet *contacts = w->store().contacts();
        const auto setFamily = [&](const char *family) {
            contacts->edit();
            contacts->setFieldText(contacts->fieldByName(QStringLiteral("Family")), QString::fromUtf8(family));
            contacts->post();
        };

        // Edited and added here.
        searchFor(*w, QStringLiteral("Иванова"));
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"Anna"});
        setFamily("Сидорова");
        contacts->append();
        contacts->setFieldText(1, QStringLiteral("Новый"));
        setFamily("Иванов");
        searchFor(*w, QStringLiteral("иванов"));
        QVERIFY(w->view().hasSearchIndex());
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"Новый"});
        searchFor(*w, QStringLiteral("сидоров"));
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"Anna"});

        // Written by another program: found by what it wrote, not by what the index held.
        QCOMPARE(execOther(sandbox.databasePath(),
                           QStringLiteral("UPDATE Nomirad SET Family = 'Петровский' WHERE NikName = 'Дом 10'")),
                 QString());
        searchFor(*w, QStringLiteral("Смирнова"));
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{});
        searchFor(*w, QStringLiteral("Петровск"));
        QCOMPARE(items(browseForm(*w).nicknameList), QStringList{"Дом 10"});

        // Read anew, and in the order chosen.
        QTRY_VERIFY(w->view().hasSearchIndex());
        w->view().search(QString());
        w->view().setOrder(ContactOrder::Alphabet);
        settle(*w);
        searchFor(*w, QStringLiteral("дом"));
        QVERIFY(w->view().hasSearchIndex());
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Дом 2", "Дом 10"}));
        searchFor(*w, QStringLiteral("петров"));
        QCOMPARE(items(browseForm(*w).nicknameList), (QStringList{"Дом 2", "Дом 10", "Ёжик"}));
    }

    // The file replaced under the window: the search says so and the list
    // stays as it was, never showing rows of the other file as matches.
    void aReplacedFileIsNotSearched()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        auto w = startMainWindow();
        ContactDb::create(sandbox.path(QStringLiteral("new.mdb")), {contact("Петров-чужой", "Петров")});
        QVERIFY(QFile::remove(sandbox.databasePath()));
        QVERIFY(QFile::rename(sandbox.path(QStringLiteral("new.mdb")), sandbox.databasePath()));
        ErrorRecorder errors;
        searchFor(*w, QStringLiteral("Петров"));
        QVERIFY(!errors.messages.isEmpty());
        QVERIFY2(errors.messages.first().contains(QStringLiteral("удалили или заменили")),
                 qPrintable(errors.messages.first()));
        QCOMPARE(browseForm(*w).nicknameList->count(), 5);
    }

    // Another program locks the file while a search runs: a clear message,
    // and the rows shown stay as they were.
    void aLockedFileGivesAMessageAndKeepsTheRows()
    {
        Sandbox sandbox;
        sandbox.createDatabase(fiveContacts());
        auto w = startMainWindow();
        ErrorRecorder errors;
        OtherProgramLock other(sandbox.databasePath(), "BEGIN EXCLUSIVE");
        w->form().findAction->trigger();
        searchBar(*w)->setText(QStringLiteral("Петров"));
        QTRY_VERIFY_WITH_TIMEOUT(!errors.messages.isEmpty(), 10000);
        for (const QString &message : errors.messages)
            QVERIFY2(message.endsWith(
                         QStringLiteral("База контактов занята другой программой. Попробуйте ещё раз через минуту.")),
                     qPrintable(message));
        QCOMPARE(browseForm(*w).nicknameList->count(), 5);
    }
};

QTEST_MAIN(SearchSortTest)
#include "searchsorttest.moc"
