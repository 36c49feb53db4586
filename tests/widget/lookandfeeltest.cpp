/*
 * Checks the style choice, the translated texts and the readable colours that the program sets up
 * around its own windows. The style tests go in two steps: a name is chosen from the arguments and
 * the environment, then MenuStyle turns that name into a real base style. The colour tests set a
 * dark palette and judge the result by contrast ratio rather than by fixed colours. Installed
 * translations outlast the widgets of one test, so a test that switches to English has to put
 * Russian back.
 */
#include "desktop/translations.h"
#include "desktop/readablecolour.h"
#include "desktop/stylechoice.h"
#include "dialogs/aboutbox.h"
#include "testsupport.h"
#include "ui_aboutbox.h"
#include "widgets/dbnavigator.h"
#include "widgets/menustyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

// Mid is only slightly lighter than Button here (0x40 against 0x35), so text drawn in Mid on a
// button-coloured menu would hardly show. The disabled item test depends on that closeness.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
    return dark;
}

// Reads the colour out of the style sheet text: what follows the rule's opening, up to the next
// semicolon. "QMenu::item:disabled { color: palette(mid); }" gives "palette(mid)", which QColor
// cannot parse, so it is looked up in the palette. The rule must be spelled exactly as here,
// spaces included.
QColor disabledItemColour(const QString &styleSheet, const QPalette &palette)
{
    const QString rule = QStringLiteral("QMenu::item:disabled { color: ");
    const qsizetype at = styleSheet.indexOf(rule);
    const QString value = styleSheet.mid(at + rule.size()).section(QLatin1Char(';'), 0, 0);
    return value == QStringLiteral("palette(mid)") ? palette.color(QPalette::Mid) : QColor(value);
}

} // namespace

class LookAndFeelTest : public QObject {
    Q_OBJECT
private slots:
    void theStyleIsFusionUnlessTheUserAsks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("override");
        QTest::addColumn<QString>("style");
        QTest::newRow("nothing asked") << QStringList{"Nomirad"} << QByteArray() << "Fusion";
        QTest::newRow("-style name") << QStringList{"Nomirad", "-style", "Windows"} << QByteArray() << "Windows";
        QTest::newRow("-style=name") << QStringList{"Nomirad", "-style=windows"} << QByteArray() << "windows";
        QTest::newRow("--style name") << QStringList{"Nomirad", "--style", "Windows"} << QByteArray() << "Windows";
        QTest::newRow("environment") << QStringList{"Nomirad"} << QByteArray("Windows") << "Windows";
        // Both sources name a style here, and the argument wins over the environment's value.
        QTest::newRow("the command line first")
            << QStringList{"Nomirad", "-style", "Fusion"} << QByteArray("Windows") << "Fusion";
        // An option with nothing after it and an environment value of one space both count as no
        // choice.
        QTest::newRow("-style without a name") << QStringList{"Nomirad", "-style"} << QByteArray(" ") << "Fusion";
        QTest::newRow("a file named -style") << QStringList{"Nomirad", "./-style"} << QByteArray() << "Fusion";
    }

    void theStyleIsFusionUnlessTheUserAsks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, override);
        QFETCH(QString, style);
        // The comparison is case-sensitive, so "-style=windows" has to come back as "windows",
        // just as typed.
        QCOMPARE(chosenStyleName(arguments, override), style);
    }

    // An unknown name is dealt with when the style is built, not when it is chosen. The second
    // half shows that a known name is not replaced by Fusion as well.
    void aStyleQtDoesNotKnowFallsBackToFusion()
    {
        MenuStyle unknown(QStringLiteral("no-such-style"));
        QCOMPARE(unknown.baseStyle()->name().toLower(), QStringLiteral("fusion"));
        MenuStyle windows(QStringLiteral("Windows"));
        QCOMPARE(windows.baseStyle()->name().toLower(), QStringLiteral("windows"));
    }

    void qtsOwnTextsAreRussian()
    {
        installTranslations(QStringLiteral("ru"));
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        // An entry such as "&Копировать\tCtrl+C" is cut down to "Копировать": mnemonics and
        // shortcuts are no part of what is tested.
        for (QAction *action : menu->actions())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Копировать")) && texts.contains(QStringLiteral("Выделить всё")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }

    // The navigator's hints are in the interface's one language.
    void theNavigatorSpeaksTheInterfacesLanguage()
    {
        // The guard also runs when a QCOMPARE below fails and returns early, so the English pass
        // cannot leak into other tests.
        const auto russianAgain = qScopeGuard([] { installTranslations(QStringLiteral("ru")); });
        for (const auto &[language, hints] :
             {std::pair{"ru", "Вставить запись|Удалить запись|Сохранить изменения|Отменить изменения"},
              std::pair{"en", "Insert record|Delete record|Post edit|Cancel edit"}}) {
            // The language goes in before the navigator is built, and each pass builds a new one,
            // so no hint is left from the previous language.
            installTranslations(QString::fromLatin1(language));
            DbNavigator navigator;
            QStringList shown;
            for (QToolButton *button :
                 {navigator.insertButton(), navigator.deleteButton(), navigator.postButton(), navigator.cancelButton()})
                shown << button->statusTip();
            QCOMPARE(shown.join(QLatin1Char('|')), QString::fromUtf8(hints));
        }
    }

    // The links' blue is pure blue where it reads, and a lighter blue on a
    // dark palette.
    void theAboutLinksReadOnAnyPalette()
    {
        AboutBox about;
        const Ui::AboutBox &f = about.form();
        QCOMPARE(f.webLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        about.setPalette(darkPalette());
        for (QLabel *link : {f.webLink, f.mailLink}) {
            const QColor shown = link->palette().color(QPalette::WindowText);
            // 4.5 is the WCAG minimum for ordinary text. By that formula pure blue on this window
            // grey reaches only about 1.6, so the unchanged link colour would fail.
            QVERIFY2(contrastRatio(shown, darkPalette().color(QPalette::Window)) >= 4.5, qPrintable(shown.name()));
            QVERIFY2(shown.blue() == 255 && shown.red() == shown.green(), qPrintable(shown.name())); // still blue
        }
        // Going back to a light palette must bring pure blue back, so the lightened colour may not
        // become the new starting point.
        about.setPalette(QPalette(QColor(0xef, 0xef, 0xef)));
        QCOMPARE(f.mailLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void disabledMenuItemsReadOnADarkPalette()
    {
        const QPalette light = QPalette(QColor(0xef, 0xef, 0xef));
        QVERIFY(MenuStyle::styleSheet(light).contains(QStringLiteral("QMenu::item:disabled { color: palette(mid); }")));
        const QPalette dark = darkPalette();
        const QColor disabled = disabledItemColour(MenuStyle::styleSheet(dark), dark);
        // Two bounds hold the colour: at least 3.0 against the menu's background so that it can be
        // read, yet below the contrast of the normal text so that the item still looks disabled.
        QVERIFY2(contrastRatio(disabled, dark.color(QPalette::Button)) >= 3.0, qPrintable(disabled.name()));
        QVERIFY(contrastRatio(disabled, dark.color(QPalette::Button))
                < contrastRatio(dark.color(QPalette::WindowText), dark.color(QPalette::Button)));
    }
};

QTEST_MAIN(LookAndFeelTest)
#include "lookandfeeltest.moc"
