/*
 * Runs the options dialog and the tray menu against a program started in a sandbox, and checks
 * that dialog, tray, flags in memory and settings file tell the same story. A tray item acts at
 * once, while a ticked box in the dialog waits for OK and is undone by Cancel. The tests prepare
 * the sandbox's database and settings before startProgram(), since the program takes its state
 * from them. Later tests block the file system on purpose to see what a refused write or autostart
 * change leaves behind.
 */
#include "desktop/autostart.h"
#include "desktop/taskbar.h"
#include "mainwindowfixture.h"
#include "desktop/translations.h"
#include "options/languagechoice.h"
#include "options/optioncommands.h"
#include "options/optionsdialog.h"
#include "ui_optionsdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QSettings>
#include <QScopeGuard>
#include <QFileInfo>
#include <unistd.h>

namespace {

// Reads the settings file itself, not the program's copy in memory. A key that was never written
// gives an empty string, which matches neither "1" nor "0".
QString stored(const Sandbox &sandbox, Option option)
{
    return QSettings(sandbox.configFile(), QSettings::IniFormat).value(storedName(option)).toString();
}

// The four that must agree: check box, tray check mark, flag, stored value.
void verifyAgreement(const ProgramWindows &p, const Sandbox &sandbox, Option option, bool on)
{
    // The name opens each failure message, so the log tells which option and which of the four
    // places disagreed. A failing QVERIFY2 leaves only this helper: the test is marked as failed,
    // but its caller runs on.
    const QString name = storedName(option);
    QVERIFY2(p.options->box(option)->isChecked() == on, qPrintable(name + " box"));
    QVERIFY2(p.mainWindow->tray().optionItem(option)->isChecked() == on, qPrintable(name + " mark"));
    QVERIFY2(p.mainWindow->options()[option] == on, qPrintable(name + " flag"));
    QVERIFY2(stored(sandbox, option) == (on ? "1" : "0"), qPrintable(name + " stored"));
}

} // namespace

// Each test that starts the program has its own Sandbox, declared first so that it outlives the
// program and whatever else works on its files.
class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void layoutIsTheForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        // The widget's object name doubles as the row's name. A row is expected to be enabled
        // unless it says otherwise.
        const auto row = [](const char *name, QRect r, const char *text, bool enabled = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << r << QString::fromUtf8(text) << enabled;
        };
        // Positions are relative to the parent widget: autoRunBox at (8, 16) is measured from the
        // corner of programBox, not from the dialog's.
        row("programBox", {2, 0, 199, 217}, "Программа");
        row("autoRunBox", {8, 16, 185, 17}, "запускать вместе с системой");
        row("logonBox", {8, 32, 185, 17}, "логотип при запуске", false);
        row("minimizeToTrayBox", {8, 48, 185, 17}, "сворачивать в трей");
        row("closeToTrayBox", {8, 64, 185, 17}, "закрывать в трей");
        row("startMinimizedBox", {8, 80, 185, 17}, "запускать свернутым");
        row("hideTaskbarButtonBox", {8, 96, 185, 17}, "убрать из панели задач");
        row("stayOnTopBox", {8, 112, 185, 17}, "поверх всех окон");
        row("savePositionBox", {8, 128, 185, 17}, "зпомнить расположение окна");
        row("stickyEdgesBox", {8, 144, 185, 17}, "липкое окно программы");
        row("languageList", {8, 168, 185, 21}, "Русский");
        row("hotKeyLabel", {8, 196, 91, 13}, "Горячая клавиша:");
        row("hotKeyEdit", {104, 193, 89, 19}, "Alt+A", false);
        // Of the database group, only the order of the contacts is in use.
        row("databaseBox", {208, 0, 185, 185}, "База данных:");
        row("databaseList", {8, 16, 169, 21}, "", false);
        row("passwordBox", {8, 40, 169, 65}, "Установить пароль", false);
        // isEnabled() is also false for a widget inside a disabled parent, so the labels and
        // fields in passwordBox read as disabled along with it.
        row("oldPasswordLabel", {3, 18, 80, 13}, "Старый пароль:", false);
        row("oldPasswordEdit", {84, 14, 81, 21}, "", false);
        row("newPasswordLabel", {7, 42, 76, 13}, "Новый пароль:", false);
        row("newPasswordEdit", {84, 38, 81, 21}, "", false);
        row("sortingBox", {8, 112, 169, 65}, "Сортировка");
        row("cancelButton", {240, 189, 75, 25}, "Отмена");
        row("okButton", {320, 189, 73, 25}, "ОК");
    }

    void layoutIsTheForms()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        OptionsDialog dialog;
        QCOMPARE(dialog.size(), QSize(396, 247));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки"));
        // The search goes through all levels of children, so widgets inside the group boxes are
        // found by name too.
        auto *w = dialog.findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(w->isEnabled(), enabled);
        // Each kind of widget keeps its visible text in a different property. A kind not listed
        // here would leave the string empty and match only a row that expects no text.
        QString shown;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            shown = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            shown = g->title();
        else if (auto *l = qobject_cast<QLabel *>(w))
            shown = l->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            shown = c->currentText();
        else if (auto *k = qobject_cast<QKeySequenceEdit *>(w))
            shown = k->keySequence().toString();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            shown = e->text();
        QCOMPARE(shown, text);
        // "ОК" in Cyrillic letters, and neither button is a default one.
        QCOMPARE(dialog.form().okButton->text(), QStringLiteral("\u041E\u041A"));
        // Qt makes push buttons in a dialog autoDefault by itself, so both properties have to be
        // off for Return in another field to press nothing.
        for (QPushButton *b : {dialog.form().okButton, dialog.form().cancelButton})
            QVERIFY(!b->isDefault() && !b->autoDefault());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        // None of the three order buttons starts out checked.
        QVERIFY(!dialog.form().alphabeticalButton->isChecked() && !dialog.form().byDateButton->isChecked()
                && !dialog.form().byPositionButton->isChecked());
    }

    void onlyItsButtonsCloseIt()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        OptionsDialog *dialog = p->options.get();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // A plain QDialog would be rejected by Escape and hidden by close(); this one has to stay
        // open after both.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        QVERIFY(dialog->isVisible());
        dialog->box(Option::stic)->setFocus();
        QTest::keyClick(dialog->box(Option::stic), Qt::Key_Return); // no default button to press
        QVERIFY(dialog->isVisible());
        // Return does work on the Cancel button once it has the focus, and the dialog then ends as
        // Rejected.
        dialog->form().cancelButton->setFocus();
        QTest::keyClick(dialog->form().cancelButton, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void okWithoutAChangeRewritesAllNineAndTheAutostartEntry()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // Only two options are stored. The other seven have no key in the file, which is how the
        // loop at the end can tell that OK wrote them all.
        sandbox.writeConfig("[General]\nAutoRun=1\nstic=1\n");
        auto p = startProgram();
        // Starting with AutoRun=1 does not create the autostart entry; the OK below does, though
        // no box was touched.
        QVERIFY(!QFile::exists(Autostart::entryPath())); // deleted by hand
        p->options->show();
        p->options->form().okButton->click();
        QVERIFY(!p->options->isVisible());
        QCOMPARE(p->options->result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(Autostart::entryPath()));
        // AutoRun and stic are on from the settings, logon and saveposition by default. The other
        // five must be stored as "0", not just be absent.
        for (Option option : AllOptions)
            verifyAgreement(*p, sandbox, option,
                            option == Option::AutoRun || option == Option::stic || option == Option::logon
                                || option == Option::saveposition);
    }

    void okAppliesWhatActsAtOnce()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        MainWindow *w = p->mainWindow.get();
        for (Option option : {Option::minimizetray, Option::hidetask, Option::topwindow})
            p->options->box(option)->setChecked(true);
        // click() works on a dialog that was never shown, so the test needs no window on screen
        // for it.
        p->options->form().okButton->click();
        QVERIFY(w->tray().icon()->minimizeToTray());
        QVERIFY(!taskbar().buttonShown(w));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        for (Option option : {Option::minimizetray, Option::hidetask, Option::topwindow})
            verifyAgreement(*p, sandbox, option, true);
    }

    void cancelChangesNothing()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig("[General]\nclosetray=1\n");
        auto p = startProgram();
        // Taken after the start, so that anything the start itself writes is not counted against
        // Cancel.
        const QByteArray before = sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf"));
        p->options->show();
        // Every box is turned over, so an option that Cancel forgets to restore shows up whichever
        // way it started.
        for (Option option : AllOptions)
            p->options->box(option)->setChecked(!p->options->box(option)->isChecked());
        p->options->form().cancelButton->click();
        QVERIFY(!p->options->isVisible());
        QCOMPARE(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")), before);
        QVERIFY(!QFile::exists(Autostart::entryPath()));
        for (Option option : AllOptions) {
            // closetray is on from the settings file; the others must be back at their defaults.
            const bool on = option == Option::closetray || defaultValue(option);
            QCOMPARE(p->options->box(option)->isChecked(), on);
            QCOMPARE(p->mainWindow->tray().optionItem(option)->isChecked(), on);
            QCOMPARE(p->mainWindow->options()[option], on);
        }
    }

    void eachTrayItemFlipsItsOptionEverywhere()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        MainWindow *w = p->mainWindow.get();
        for (Option option : AllOptions) {
            // The target is worked out from the current flag, since the options do not all start
            // off: logon and saveposition go from on to off here, AutoRun from off to on.
            const bool on = !w->options()[option];
            w->tray().optionItem(option)->trigger();
            verifyAgreement(*p, sandbox, option, on);
        }
        QVERIFY(QFile::exists(Autostart::entryPath()));
        QVERIFY(w->tray().icon()->minimizeToTray()); // "закрывать в трей" took the minimize box again: on
        QVERIFY(!taskbar().buttonShown(w));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // A second trigger turns the option back, and the autostart entry has to go with it.
        w->tray().optionItem(Option::AutoRun)->trigger();
        QVERIFY(!QFile::exists(Autostart::entryPath()));
        verifyAgreement(*p, sandbox, Option::AutoRun, false);
    }

    // How far ahead birthdays are told: the tray's choice and the dialog's
    // box agree with the stored key, 1 day when nothing is stored.
    void birthdayDaysAheadAgreeInTrayDialogAndStore()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        MainWindow *w = p->mainWindow.get();
        QMenu *options = w->tray().optionsMenuAction()->menu();
        // The birthday choices are a submenu under the last entry of the options menu, so an entry
        // added after it would break this lookup.
        QMenu *birthdays = options->actions().last()->menu();
        QVERIFY(birthdays);
        // Collects every checked entry, so comparing with a list of one text also proves that no
        // second choice is still marked.
        const auto marked = [birthdays] {
            QStringList on;
            for (QAction *item : birthdays->actions())
                if (item->isChecked())
                    on << item->text();
            return on;
        };
        QCOMPARE(marked(), QStringList{QStringLiteral("И за 1 день")});
        // The position in the menu is not the number of days: the entry at index 2 stands for 3
        // days, and 3 is what gets stored.
        birthdays->actions().at(2)->trigger(); // "И за 3 дня"
        QCOMPARE(QSettings(sandbox.configFile(), QSettings::IniFormat).value("BirthdayDaysAhead").toInt(), 3);
        QCOMPARE(marked(), QStringList{QStringLiteral("И за 3 дня")});
        // No choice gives -1, so the check below would also notice if the timer's code had never
        // run.
        int shown = -1;
        // openOptions() does not return until the dialog closes, so the clicks are queued
        // beforehand and run inside the dialog's own event loop. Without them the test would wait
        // forever.
        QTimer::singleShot(0, p->options.get(), [&] {
            shown = p->options->pickedBirthdayDays();
            p->options->form().birthdayDaysBox->setCurrentIndex(0); // "только в тот же день"
            p->options->form().okButton->click();
        });
        w->openOptions(); // modal until OK
        // The dialog opened with the 3 days picked in the tray; its own choice of 0 then has to
        // reach both the file and the tray's mark.
        QCOMPARE(shown, 3);
        QCOMPARE(QSettings(sandbox.configFile(), QSettings::IniFormat).value("BirthdayDaysAhead").toInt(), 0);
        QCOMPARE(marked(), QStringList{QStringLiteral("Только в тот же день")});
    }

    void closeToTrayItemTakesTheMinimizeBoxNotItsOwn()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        MainWindow *w = p->mainWindow.get();
        p->options->box(Option::minimizetray)->setChecked(true); // ticked, not yet stored
        w->tray().optionItem(Option::closetray)->trigger();
        // The icon follows the ticked minimize box although that option's flag is still off:
        // triggering closetray reads the box as it stands and does not store it.
        QVERIFY(w->tray().icon()->minimizeToTray());
        QCOMPARE(w->options()[Option::minimizetray], false);
    }

    void trayItemWhileTheDialogIsOpenFlipsItsBoxAndOutlivesCancel()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        p->options->show();
        // The tray item writes its option at once, so the later Cancel goes back to a stored value
        // that is already on.
        p->mainWindow->tray().optionItem(Option::stic)->trigger();
        QVERIFY(p->options->box(Option::stic)->isChecked());
        p->options->form().cancelButton->click();
        verifyAgreement(*p, sandbox, Option::stic, true);
    }

    void refusedWriteInOkShowsTheErrorAndKeepsTheDialogOpen()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        auto p = startProgram();
        // Has to exist before the first write that fails, to catch its message.
        ErrorRecorder errors;
        // A file where the settings folder belongs: every write is refused.
        QVERIFY(QFile::remove(sandbox.configFile()));
        // The folder has to go before a plain file can take its name. With that file in place the
        // folder cannot be made again, and unlike removed permissions this stops root too.
        QVERIFY(QDir(sandbox.path(QStringLiteral("config/Nomirad"))).removeRecursively());
        QFile blocker(sandbox.path(QStringLiteral("config/Nomirad")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        p->options->show();
        p->options->box(Option::AutoRun)->setChecked(true);
        p->options->form().okButton->click();
        // One message, not one for each option: OK gives up at the first refused write, and that
        // is AutoRun's.
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("AutoRun")));
        QVERIFY(p->options->isVisible());
        // The steps before the write keep their effect, and show it.
        QVERIFY(QFile::exists(Autostart::entryPath()));
        // OK sets mark and flag before it writes, so they show the new value although the file
        // never got it. The tray command further down does it the other way round.
        QVERIFY(p->mainWindow->tray().optionItem(Option::AutoRun)->isChecked());
        QCOMPARE(p->mainWindow->options()[Option::AutoRun], true);
        p->options->form().cancelButton->click();
        // A refused tray command stops at the write: its mark, the dialog's
        // box and the flag stay as they were.
        p->mainWindow->tray().optionItem(Option::stic)->trigger();
        QCOMPARE(errors.messages.size(), 2);
        QVERIFY(!p->mainWindow->tray().optionItem(Option::stic)->isChecked());
        QVERIFY(!p->options->box(Option::stic)->isChecked());
        QCOMPARE(p->mainWindow->options()[Option::stic], false);
    }

    // The language is chosen in the tray or the dialog, kept per user, and
    // in force from the next start; the running program keeps its texts.
    void aLanguageChosenSpeaksFromTheNextStart()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        // Declared before either program, so Russian is put back only after they are gone, and
        // also when a check fails early.
        const auto russianAgain = qScopeGuard([] { installTranslations(QStringLiteral("ru")); });
        {
            // The block ends the first program before the second one starts, as a real restart
            // would.
            auto p = startProgram();
            TrayResidency &tray = p->mainWindow->tray();
            tray.languageItem(QStringLiteral("en"))->trigger();
            QVERIFY(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")).contains("Language=en"));
            QVERIFY(tray.languageItem(QStringLiteral("en"))->isChecked());
            QVERIFY(!tray.languageItem(QStringLiteral("ru"))->isChecked());
            // Both say it speaks from the next start.
            QCOMPARE(p->options->form().languageList->currentText(), QStringLiteral("English (со следующего запуска)"));
            QCOMPARE(tray.languageItem(QStringLiteral("en"))->text(),
                     QStringLiteral("English (со следующего запуска)"));
            QCOMPARE(tray.languageItem(QStringLiteral("ru"))->text(), QStringLiteral("Русский"));
            QCOMPARE(tray.showAction()->text(), QStringLiteral("Показать"));
        }
        // Stands in for the next start: the stored language is installed before the windows are
        // built, because they take their texts at that moment.
        installTranslations(LanguageChoice::stored());
        auto p = startProgram();
        QCOMPARE(p->mainWindow->tray().showAction()->text(), QStringLiteral("Show"));
        QCOMPARE(p->mainWindow->tray().optionItem(Option::stic)->text(), QStringLiteral("sticky window"));
        QCOMPARE(p->mainWindow->form().exitAction->text(), QStringLiteral("Exit"));
        QCOMPARE(p->options->box(Option::closetray)->text(), QStringLiteral("close to tray"));
        QVERIFY(p->mainWindow->tray().languageItem(QStringLiteral("en"))->isChecked());
        // The remark about the next start is gone, as English is now the language in force.
        QCOMPARE(p->mainWindow->tray().languageItem(QStringLiteral("en"))->text(), QStringLiteral("English"));
        // Back to Russian through the dialog's list and OK.
        p->options->show();
        // Index 0 is Russian. Unlike the tray item, the list takes effect only with OK.
        p->options->form().languageList->setCurrentIndex(0);
        p->options->form().okButton->click();
        QVERIFY(sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf")).contains("Language=ru"));
        QVERIFY(p->mainWindow->tray().languageItem(QStringLiteral("ru"))->isChecked());
    }

    void aStoredLanguageReadsAsRussianUnlessItIsEnglish_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("language");
        QTest::newRow("none") << QByteArray() << "ru";
        QTest::newRow("en") << QByteArray("Language=en\n") << "en";
        QTest::newRow("ru") << QByteArray("Language=ru\n") << "ru";
        QTest::newRow("another") << QByteArray("Language=de\n") << "ru";
        QTest::newRow("a number") << QByteArray("Language=1\n") << "ru";
        // QSettings reads an unquoted comma as a list, and a list of two has no single string
        // value, so this does not count as "en" although it begins with it.
        QTest::newRow("a list") << QByteArray("Language=en, ru\n") << "ru";
    }

    void aStoredLanguageReadsAsRussianUnlessItIsEnglish()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, language);
        Sandbox sandbox;
        // No program is started: the stored language is read straight from the sandbox's settings
        // file.
        sandbox.writeConfig("[General]\n" + stored);
        QCOMPARE(LanguageChoice::stored(), language);
    }

    void autostartTheDesktopRefusesStaysAsItIs_data()
    {
        QTest::addColumn<bool>("wasOn");
        // Each direction needs its own obstacle: turning on must fail to create the entry, turning
        // off must fail to delete it.
        QTest::newRow("turned on") << false;
        QTest::newRow("turned off") << true;
    }

    void autostartTheDesktopRefusesStaysAsItIs()
    {
        QFETCH(bool, wasOn);
        // Deleting a file needs write permission on its folder, which root does not depend on, so
        // the refusal could not be produced. The other row uses no permissions and runs for root
        // too.
        if (wasOn && ::geteuid() == 0)
            QSKIP("root may delete from any folder");
        Sandbox sandbox;
        sandbox.createDatabase({contact("a")});
        sandbox.writeConfig(wasOn ? "[General]\nAutoRun=1\n" : "");
        auto p = startProgram();
        const QString folder = QFileInfo(Autostart::entryPath()).absolutePath();
        // Gives the folder its write permission back however the test ends. Declared after the
        // sandbox, it runs before the sandbox is destroyed.
        const auto writable =
            qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        if (wasOn) {
            // The entry is made directly, because starting with AutoRun=1 does not create it and
            // there would be nothing to delete.
            Autostart::enable(QStringLiteral("/usr/bin"), sandbox.path());
            // Read and execute stay, so the entry can still be found below; only changes inside
            // the folder are refused.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            // A file where the autostart folder belongs.
            QDir(folder).removeRecursively();
            // The file stays on disk after the object closes it at the end of the block, and no
            // entry can be created beneath a plain file.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        ErrorRecorder errors;
        p->mainWindow->tray().optionItem(Option::AutoRun)->trigger();
        QCOMPARE(errors.messages.size(), 1);
        // In both rows the entry, mark, box and flag must still be what they were before the
        // trigger, so a failed change never looks like a successful one.
        QCOMPARE(QFileInfo(Autostart::entryPath()).isFile(), wasOn);
        QCOMPARE(p->mainWindow->tray().optionItem(Option::AutoRun)->isChecked(), wasOn);
        QCOMPARE(p->options->box(Option::AutoRun)->isChecked(), wasOn);
        QCOMPARE(p->mainWindow->options()[Option::AutoRun], wasOn);
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "optionsdialogtest.moc"
