/*
 * Runs import, export and the contact card through a started main window over a sandboxed
 * database, then checks the written files, the window's controls and the database itself. Each
 * test fills the database before startMainWindow and sets up its answers with pickFile and
 * answerNextDialog before triggering the action, because the dialogs are answered while trigger()
 * is still running. Handlers keep what they saw in the test's local variables, which are checked
 * after trigger() returns. Where a value was typed in the window, queryOther then shows whether it
 * was stored and not merely displayed.
 */
#include "contacts/contactcarddialog.h"
#include "contacts/contacttransfer.h"
#include "data/dataset.h"
#include "dialoganswers.h"
#include "dialogs/codepagedialog.h"
#include "ui_codepagedialog.h"
#include "mainwindowfixture.h"
#include "widgets/dbcontrols.h"
#include "widgets/listbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace {

// Reads the row texts from the top down, so that one comparison covers the names, their number and
// their order.
QStringList items(ListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The order matters: tests click rows 0 to 2 of the list and query ID=2 and ID=3, expecting the
// second and third contacts here. The arguments are nickname, family name and mobile number; the
// import test repeats the first contact exactly to get a duplicate.
std::vector<ContactDb::Contact> threeContacts()
{
    return {contact(QStringLiteral("Ваня"), QStringLiteral("Петров"), QStringLiteral("111")),
            contact(QStringLiteral("Маша"), QStringLiteral("Сидорова"), QStringLiteral("222")),
            contact(QStringLiteral("Коля"), QStringLiteral("Кузнецов"), QStringLiteral("333"))};
}

} // namespace

class TransferTest : public QObject {
    Q_OBJECT
private slots:
    void exportWritesTheSelectedContactsWithWhatWasTyped()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        // Two names picked, and a family name typed into the second, unsaved.
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(0).center());
        // Ctrl adds row 2 to the selection, where a plain click would replace row 0. The last row
        // clicked is also the one the edit fields show, so the typing below goes into Коля, ID 3.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->itemRect(2).center());
        QCOMPARE(list->selCount(), 2);
        browseForm(*w).mobileEdit->setFocus();
        // Selecting all first makes the keys replace "333" and not add to it.
        browseForm(*w).mobileEdit->selectAll();
        QTest::keyClicks(browseForm(*w).mobileEdit, "Typed");
        const QString path = sandbox.path(QStringLiteral("out.vcf"));
        pickFile(path);
        w->form().exportAction->trigger();
        const QByteArray written = sandbox.readFile(QStringLiteral("out.vcf"));
        // Two cards for two selected names: Маша, who was not selected, must stay out of the file.
        QCOMPARE(written.count("BEGIN:VCARD"), 2);
        QVERIFY(written.contains("NICKNAME:Ваня") && written.contains("NICKNAME:Коля"));
        QVERIFY2(written.contains("TEL;TYPE=CELL:Typed"), written.constData());
        // The export has to post the pending edit, not just copy the field's text into the file,
        // so the row in the database must hold it as well.
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Mobile FROM Nomirad WHERE ID=3")),
                 QStringLiteral("Typed"));

        // Ctrl+A picks every name; a type chosen without a suffix gives one.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list->selCount(), 3);
        pickFile(sandbox.path(QStringLiteral("all")), QStringLiteral("CSV (*.csv)"));
        w->form().exportAction->trigger();
        // One header line and three contacts, each ended by CRLF, make 4.
        QCOMPARE(sandbox.readFile(QStringLiteral("all.csv")).count("\r\n"), 4);

        // The same name again: the file with the suffix is asked about; «Нет»
        // opens the dialog again and leaves the file as it was, «Да» replaces it.
        QFile::resize(sandbox.path(QStringLiteral("all.csv")), 10);
        QString asked;
        pickFile(sandbox.path(QStringLiteral("all")), QStringLiteral("CSV (*.csv)"));
        answerNextDialog<QMessageBox>([&](QMessageBox *question) {
            asked = question->text();
            QCOMPARE(sandbox.readFile(QStringLiteral("all.csv")).size(), 10);
            // The answers for the second round, file name and question, are set up before «Нет» is
            // clicked, since that click lets the export go on to ask for a file again.
            pickFile(sandbox.path(QStringLiteral("all")), QStringLiteral("CSV (*.csv)"));
            answerNextDialog<QMessageBox>([](QMessageBox *again) { again->button(QMessageBox::Yes)->click(); });
            question->button(QMessageBox::No)->click();
        });
        w->form().exportAction->trigger();
        QVERIFY2(asked.contains(sandbox.path(QStringLiteral("all.csv"))), qPrintable(asked));
        QCOMPARE(sandbox.readFile(QStringLiteral("all.csv")).count("\r\n"), 4);
    }

    void importedContactsShowAtOnceAndTheSummarySaysWhatWasSkipped()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        QFile file(sandbox.path(QStringLiteral("in.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One row for each case: an exact copy of a stored contact, a plain new one, and a quoted
        // nickname with a comma that must not split the field. So 2 are added and 1 is skipped.
        file.write("NikName,Family,Mobile\r\nВаня,Петров,111\r\nЯна,Белова,444\r\n\"Зоя, мл.\",Белова,555\r\n");
        file.close();
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        QString summary;
        pickFile(file.fileName());
        answerNextDialog<QMessageBox>([&summary](QMessageBox *box) {
            summary = box->text();
            box->accept();
        });
        w->form().importAction->trigger();
        QVERIFY2(summary.contains(QStringLiteral("Добавлено контактов: 2")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("точных копий контактов, которые уже есть в базе: 1")),
                 qPrintable(summary));
        // The new names follow the stored ones in the order of the file.
        QCOMPARE(items(list), QStringList({QStringLiteral("Ваня"), QStringLiteral("Маша"), QStringLiteral("Коля"),
                                           QStringLiteral("Яна"), QStringLiteral("Зоя, мл.")}));
        // Row 4 is the quoted name. Had its comma split the field, " мл." would have moved into
        // the family name in place of Белова.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(4).center());
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Белова"));
        QCOMPARE(w->store().contacts()->recordCount(), 5);
    }

    // A CSV saved in a DOS or Windows code page: the user sees its first
    // contacts in the likeliest one, can pick another, and «Отмена» adds
    // nothing.
    void aCsvNotInUtf8IsReadInTheCodePageChosen()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        QFile file(sandbox.path(QStringLiteral("outlook.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "NikName,Family\r\nЖеня,Шилова\r\n" in CP866
        file.write("NikName,Family\r\n\x86\xa5\xad\xef,\x98\xa8\xab\xae\xa2\xa0\r\n");
        file.close();
        auto w = startMainWindow();
        // Cancelling comes first on purpose: had that round stored Женя, the accepted round would
        // find a copy and could not report 1 contact added.
        for (const bool accept : {false, true}) {
            QString previewed;
            QString summary;
            pickFile(file.fileName());
            answerNextDialog<CodePageDialog>([&](CodePageDialog *dialog) {
                // Read before the code page is touched, so it shows the dialog's own first choice.
                previewed = dialog->form().previewTable->item(0, 0)->text();
                if (!accept)
                    return dialog->reject();
                // Going to CP1251 and back makes the choice really change; the family name checked
                // at the end shows that the last one picked is used for reading.
                dialog->form().codePageBox->setCurrentIndex(dialog->form().codePageBox->findData(QByteArray("CP1251")));
                dialog->form().codePageBox->setCurrentIndex(dialog->form().codePageBox->findData(QByteArray("CP866")));
                dialog->accept();
            });
            // Both rounds end with a message, the cancelled one too, so an answer is needed each
            // time.
            answerNextDialog<QMessageBox>([&summary](QMessageBox *box) {
                summary = box->text();
                box->accept();
            });
            w->form().importAction->trigger();
            QCOMPARE(previewed, QStringLiteral("Женя")); // the likeliest first
            QVERIFY2(
                summary.contains(accept ? QStringLiteral("Добавлено контактов: 1") : QStringLiteral("Импорт отменён")),
                qPrintable(summary));
        }
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT Family FROM Nomirad WHERE NikName='Женя'")),
                 QStringLiteral("Шилова"));
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM Nomirad")),
                 QStringLiteral("4"));
    }

    void aBrokenFileChangesNothing()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        QFile file(sandbox.path(QStringLiteral("in.vcf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Новый\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                   "FN:\xff\xfe\r\nEND:VCARD\r\n");
        file.close();
        auto w = startMainWindow();
        // Must exist before the import is triggered in order to catch its error.
        ErrorRecorder errors;
        pickFile(file.fileName());
        w->form().importAction->trigger();
        QVERIFY2(errors.last().contains(QStringLiteral("строка 7: текст не в кодировке UTF-8")),
                 qPrintable(errors.last()));
        QVERIFY(errors.last().contains(file.fileName()));
        QCOMPARE(browseForm(*w).nicknameList->count(), 3);
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT count(*) FROM Nomirad")),
                 QStringLiteral("3"));
    }

    // The card shows the whole contact and saves what is typed in it; a
    // contact changed elsewhere while the card was open is not written over
    // unasked, and what was typed stays in the card until the user says.
    void theCardSavesItsChangesAndKeepsThemThroughAConflict()
    {
        const Sandbox sandbox;
        sandbox.createDatabase(threeContacts());
        auto w = startMainWindow();
        ListBox *list = browseForm(*w).nicknameList;
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(1).center());
        // Looks a field up by its accessible name, the only handle used here on the card's edits.
        // The names must match the card's exactly, and the warning tells which one did not.
        const auto field = [](ContactCardDialog *card, const QString &name) {
            for (QLineEdit *edit : card->findChildren<QLineEdit *>())
                if (edit->accessibleName() == name)
                    return edit;
            qWarning("no field %s", qPrintable(name));
            // The cast gives both returns the same type; a lambda with a deduced return type does
            // not compile with QLineEdit * in one place and nullptr in the other.
            return static_cast<QLineEdit *>(nullptr);
        };
        // A failed QCOMPARE inside a handler leaves only that handler, so the handlers count and
        // note here, and the test judges after trigger().
        int questions = 0;
        bool keptTyping = false;
        answerNextDialog<ContactCardDialog>([&](ContactCardDialog *card) {
            QCOMPARE(field(card, QStringLiteral("Фамилия"))->text(), QStringLiteral("Сидорова"));
            // typed, as a user's keys set a field's text
            const auto type = [](QLineEdit *edit, const QString &text) {
                edit->setText(text);
                // setText() alone does not emit textEdited, which Qt keeps for changes made by the
                // user, so it is emitted by hand.
                emit edit->textEdited(text);
            };
            // The two fields end up in different places: the organization in the card text of
            // NomiradKept, the mobile number in a column of Nomirad.
            type(field(card, QStringLiteral("Организация")), QStringLiteral("Ромашка, ООО"));
            type(field(card, QStringLiteral("Мобильный")), QStringLiteral("+7 900 1"));
            // meanwhile another program changes the contact
            queryOther(sandbox.databasePath(), QStringLiteral("UPDATE Nomirad SET HomePhone='555' WHERE ID=2"));
            // Each handler sets up the next: save, question, «Нет», the card again, save, second
            // question, «Да». That makes the 2 questions counted below.
            answerNextDialog<QMessageBox>([&](QMessageBox *question) {
                ++questions;
                question->button(QMessageBox::No)->click(); // not over it: back to the card
                answerNextDialog<ContactCardDialog>([&](ContactCardDialog *again) {
                    keptTyping = field(again, QStringLiteral("Организация"))->text() == QStringLiteral("Ромашка, ООО");
                    answerNextDialog<QMessageBox>([&](QMessageBox *asked) {
                        ++questions;
                        asked->button(QMessageBox::Yes)->click();
                    });
                    again->accept();
                });
            });
            card->accept();
        });
        w->form().contactCardAction->trigger();
        QCOMPARE(questions, 2);
        QVERIFY(keptTyping);
        // The card's empty HomePhone replaces the other program's 555. IFNULL is needed because in
        // SQL joining text with NULL gives NULL, which would hide the mobile number too.
        QCOMPARE(queryOther(sandbox.databasePath(),
                            QStringLiteral("SELECT Mobile || '|' || IFNULL(HomePhone, '') FROM Nomirad WHERE ID=2")),
                 QStringLiteral("+7 900 1|")); // written over, as the user said
        // vCard puts a backslash before a comma inside a value, so "Ромашка, ООО" is kept as
        // "Ромашка\, ООО"; the second backslash here belongs to the C++ literal.
        QVERIFY2(queryOther(sandbox.databasePath(), QStringLiteral("SELECT card FROM NomiradKept WHERE ID=2"))
                     .contains(QStringLiteral("ORG:Ромашка\\, ООО")),
                 qPrintable(queryOther(sandbox.databasePath(), QStringLiteral("SELECT * FROM NomiradKept"))));
        // the window shows what the card saved
        QCOMPARE(browseForm(*w).mobileEdit->text(), QStringLiteral("+7 900 1"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TransferTest)
#include "transfertest.moc"
