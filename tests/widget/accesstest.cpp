/*
 * Runs the main window, or the code page dialog alone, against Access files from the folder named
 * in ACCESS_FIXTURES. A window test first puts a whole or cut copy of a fixture at the sandbox's
 * database path, so the fixture itself is never opened for writing. Answers to dialogs are armed
 * before the action that opens them, because the dialog holds up the test until it is closed. What
 * the window shows is then checked together with the bytes on disk, which tell viewing, converting
 * and refusing apart.
 */
#include "dialoganswers.h"
#include "dialogs/codepagedialog.h"
#include "exchange/jetfile.h"
#include "ui_codepagedialog.h"
#include <QComboBox>
#include <QTableWidget>
#include "mainwindowfixture.h"
#include "widgets/dbcontrols.h"
#include "widgets/listbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>

namespace {

QByteArray digest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Answers the offer to convert with the button of that text; returns what it said.
void answerOffer(const QString &button, QString *said = nullptr)
{
    // The handler runs after this function has returned, so it holds the button text by value; the
    // string behind said belongs to the caller and must outlive the dialog.
    answerNextDialog<QMessageBox>([button, said](QMessageBox *box) {
        if (said)
            *said = box->text() + QLatin1Char('\n') + box->informativeText();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                b->click();
    });
}

} // namespace

class AccessTest : public QObject {
    Q_OBJECT
private slots:
    void anAccessFileIsShownReadOnlyAndConvertedOnRequest()
    {
        const Sandbox sandbox;
        const QString fixture = qEnvironmentVariable("ACCESS_FIXTURES") + QStringLiteral("/contacts-jet4-2003.mdb");
        QVERIFY(QFile::copy(fixture, sandbox.databasePath()));
        // QFile::copy carries the permissions over, so a read-only fixture would give a copy that
        // cannot be converted below.
        QFile::setPermissions(sandbox.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        // Taken from the fixture, not from the copy, so the later comparisons also cover the
        // copying.
        const QByteArray original = digest(fixture);
        // A copy a killed run left in the cache goes at the next start; one
        // a living run shows (its lock held) stays.
        const QString copies = sandbox.path(QStringLiteral("cache/Nomirad"));
        QVERIFY(QDir().mkpath(copies));
        // Empty files will do: the clean-up is judged by which names remain. The -wal file has to
        // go together with its database.
        for (const char *name : {"/access-left.sqlite", "/access-left.sqlite-wal", "/access-shown.sqlite"})
            QVERIFY(QFile(copies + QLatin1String(name)).open(QIODevice::WriteOnly));
        // Held until the test ends. This lock is what sets the "shown" copy apart from the "left"
        // one.
        QLockFile shownElsewhere(copies + QStringLiteral("/access-shown.sqlite.lock"));
        QVERIFY(shownElsewhere.tryLock(0));
        ErrorRecorder errors;
        QString said;
        answerOffer(QStringLiteral("Только просмотр"), &said);
        auto w = startMainWindow();
        QTRY_VERIFY(!said.isEmpty());
        QVERIFY2(said.contains(sandbox.databasePath()) && said.contains(QStringLiteral("Nomirad (Access).mdb")),
                 qPrintable(said));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(" [только чтение]")));
        QVERIFY(w->form().convertAccessAction->isVisible()); // the offer again, from the menu
        ListBox *list = browseForm(*w).nicknameList;
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("vanya"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(0).center());
        QCOMPARE(browseForm(*w).familyEdit->text(), QStringLiteral("Иванов"));
        QCOMPARE(browseForm(*w).addressMemo->text(), QStringLiteral("Москва, ул. Тверская, д. 1\nкв. 2"));
        QVERIFY(browseForm(*w).mobileEdit->isReadOnly());
        QCOMPARE(digest(sandbox.databasePath()), original);
        QStringList left = QDir(copies).entryList({QStringLiteral("access-*")}, QDir::Files);
        // The filter matches any name containing "left", so it covers both the database and its
        // -wal file.
        QCOMPARE(left.filter(QStringLiteral("left")), QStringList());
        QVERIFY(left.contains(QStringLiteral("access-shown.sqlite")));

        // "Создать" proposes a name not taken, in the Access file's folder.
        QString proposed;
        // Rejecting the dialog keeps the proposed file from being created; only the proposal is
        // wanted.
        answerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        w->form().createDatabaseAction->trigger();
        QCOMPARE(proposed, sandbox.path(QStringLiteral("Nomirad 2.mdb")));

        // "Открыть" on it again, starting in its folder (not the cache's),
        // and this time converted.
        answerOffer(QStringLiteral("Преобразовать"));
        // Two dialogs follow one another here, the file dialog and then the offer. Both answers
        // are armed before the menu action is triggered.
        QString startedIn;
        answerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
            startedIn = dialog->directory().absolutePath();
            // The path is typed into the line edit of Qt's own file dialog. accept() is protected
            // in QFileDialog, hence the call by name.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(sandbox.databasePath());
            QMetaObject::invokeMethod(dialog, "accept");
        });
        w->form().openDatabaseAction->trigger();
        QTRY_COMPARE(startedIn, QFileInfo(sandbox.databasePath()).absolutePath());
        QTRY_VERIFY(!w->windowTitle().endsWith(QStringLiteral(" [только чтение]")));
        QCOMPARE(errors.messages, QStringList());
        // After converting, the Access file lives on byte for byte under the new name, while the
        // old path now holds the converted database.
        QCOMPARE(digest(sandbox.path(QStringLiteral("Nomirad (Access).mdb"))), original);
        QCOMPARE(w->store().databasePath(), sandbox.databasePath());
        // A long memo must come through the conversion whole, not cut at a page's end.
        QCOMPARE(queryOther(sandbox.databasePath(), QStringLiteral("SELECT length(Adress) FROM Nomirad WHERE ID=2")),
                 QStringLiteral("6000"));
        QCOMPARE(list->count(), 3);
        QVERIFY(!browseForm(*w).mobileEdit->isReadOnly());
        QVERIFY(!w->form().convertAccessAction->isVisible());
    }

    void theCodePageChosenShowsTheFirstRowsReadWithIt()
    {
        const QString file = qEnvironmentVariable("ACCESS_FIXTURES") + QStringLiteral("/testIndexCodesV1997.mdb");
        QByteArrayList asked;
        CodePageDialog dialog(file, [&](const QByteArray &codePage) {
            asked << codePage;
            // The column names go in as the first row, which the dialog turns into the table's
            // header.
            const JetPreview first = previewJetFile(file, codePage, 300, QStringLiteral("Table1"));
            return QList<QStringList>{first.columns} + first.rows;
        });
        QTableWidget *table = dialog.form().previewTable;
        // Finds a row by its first cell and gives its second. An unknown name gives an empty
        // string, so the comparison fails instead of reading a missing item.
        const auto shown = [table](const char *name) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->text() == QLatin1String(name))
                    return table->item(row, 1)->text();
            return QString();
        };
        QCOMPARE(asked, QByteArrayList({"CP1251"})); // the default: files from Russian Windows
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("data"));
        // The middle letter is the single byte 0xC0: "А" in CP1251 and "ю" in KOI8-R. The Latin
        // letters around it are the same in both.
        QCOMPARE(shown("row192"), QStringLiteral("AAАAA"));
        dialog.form().codePageBox->setCurrentIndex(dialog.form().codePageBox->findData(QByteArray("KOI8-R")));
        QCOMPARE(asked.back(), QByteArray("KOI8-R"));
        QCOMPARE(shown("row192"), QStringLiteral("AAюAA"));
        QCOMPARE(dialog.codePage(), QByteArray("KOI8-R"));
    }

    // A file cut short, anywhere (inside its catalog, inside a page, at
    // the page that holds the end of a long memo), is never shown in part.
    void aDamagedAccessFileEndsTheStartWithItsMessage_data()
    {
        QTest::addColumn<int>("bytesLeft");
        QTest::addColumn<QString>("said");
        QTest::newRow("the first 6,000 bytes") << 6000 << QStringLiteral("Не удаётся прочитать файл Access");
        QTest::newRow("the first 108,544 bytes") << 108544 << QStringLiteral("файл повреждён: он обрезан");
        // Pages are 4,096 bytes and the file has 57 of them, so this leaves 56 whole pages.
        // 108,544 bytes are 26 and a half pages, a cut inside one.
        QTest::newRow("all but the last page") << 233472 - 4096 << QStringLiteral("файл повреждён: он обрезан");
    }
    void aDamagedAccessFileEndsTheStartWithItsMessage()
    {
        QFETCH(int, bytesLeft);
        QFETCH(QString, said);
        const Sandbox sandbox;
        QFile fixture(qEnvironmentVariable("ACCESS_FIXTURES") + QStringLiteral("/contacts-jet4-2003.mdb"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // The row sizes above are worked out from this length; another fixture would move the cuts
        // elsewhere.
        QCOMPARE(fixture.size(), 233472);
        QFile cut(sandbox.databasePath());
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(fixture.read(bytesLeft));
        cut.close();
        const QByteArray before = sandbox.readFile(QStringLiteral("Nomirad.mdb"));
        ErrorRecorder errors;
        // The start must give no window at all and just one message, and leave the damaged file as
        // it was.
        QVERIFY(!createWindows());
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.last().contains(said), qPrintable(errors.last()));
        QCOMPARE(sandbox.readFile(QStringLiteral("Nomirad.mdb")), before);
    }
};

QTEST_MAIN(AccessTest)
#include "accesstest.moc"
