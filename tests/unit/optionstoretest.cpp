/*
 * Checks how stored options turn into integers and switches, how the option file is read and
 * written, and what the autostart entry contains. Tests that touch files create a Sandbox before
 * their first call into the code and then look at the files inside it, some of them byte for byte.
 * The autostart tests read the Exec line back with their own small parser, so the escaping is
 * checked against a second implementation, and the last one runs the command it gets.
 */
#include "options/optiontable.h"
#include "options/optionstore.h"
#include "settings/readingrule.h"
#include "base/apperror.h"
#include "desktop/autostart.h"
#include "settings/settingskey.h"
#include "testsupport.h"
#include "window/windowplace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QWidget>

namespace {

QByteArray readConfig(const Sandbox &sandbox)
{
    return sandbox.readFile(QStringLiteral("config/Nomirad/Nomirad.conf"));
}

// Splits a desktop entry's Exec value into arguments by the Desktop Entry
// rules: string unescaping first, then double-quoted arguments.
QStringList parseExec(const QString &value)
{
    // Two passes are needed because the value is escaped twice. In the "dollar and quote" row
    // below, the first pass turns the two backslashes before $HOME into one, and the second pass
    // drops that one inside the quotes, which leaves a plain $HOME.
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar c = value[++i];
            // Any other escaped character stands for itself, which also covers the doubled
            // backslash.
            unescaped += c == u's' ? QChar(u' ') : c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else {
            unescaped += value[i];
        }
    }
    QStringList args;
    QString current;
    // `any` remembers that the argument had quotes, so that "" yields an empty argument while a
    // run of blanks yields none.
    bool quoted = false, any = false;
    for (int i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            // Quotes may open in the middle of an argument; what they hold is added to the same
            // `current`.
            quoted = any = true;
        } else if (c == u' ') {
            if (any || !current.isEmpty())
                args << current;
            current.clear();
            any = false;
        } else if (c == u'%' && i + 1 < unescaped.size() && unescaped[i + 1] == u'%') {
            // A doubled percent sign stands for one: /x/100%%/Nomirad becomes /x/100%/Nomirad.
            // Skipping the second sign keeps it from being added as well.
            current += c;
            ++i;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        args << current;
    return args;
}

// Returns the first Exec value still escaped, or an empty string if the file can't be opened or
// has no such line. It reads the raw text because QSettings would undo escapes and quotes that
// parseExec() has to see.
QString execLine(const QString &entryPath)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Exec=")))
            return line.mid(5);
    return QString();
}

} // namespace

class OptionStoreTest : public QObject {
    Q_OBJECT
private slots:
    void readingRule_data()
    {
        // A value counts if it is text or a number that gives a whole number within int; otherwise
        // the default is expected. Rows that fall back have a default that the stored value could
        // not easily produce by itself.
        QTest::addColumn<QVariant>("stored"); // invalid: no value at all
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QVariant() << 7 << 7;
        QTest::newRow("one") << QVariant("1") << 0 << 1;
        QTest::newRow("zero") << QVariant("0") << 1 << 0;
        QTest::newRow("two") << QVariant("2") << 0 << 2;
        QTest::newRow("minus one") << QVariant("-1") << 0 << -1;
        QTest::newRow("negative position") << QVariant("-1280") << 100 << -1280;
        QTest::newRow("yes") << QVariant("yes") << 1 << 1;
        QTest::newRow("empty") << QVariant("") << 1 << 1;
        QTest::newRow("fraction") << QVariant("1.5") << 0 << 0;
        // 4294967296 is 2^32, whose low 32 bits are 0. Expecting 3 shows that the value is
        // rejected and not cut down to 0. The same holds for 1 << 40 below.
        QTest::newRow("beyond 32 bits") << QVariant("4294967296") << 3 << 3;
        QTest::newRow("number, not text") << QVariant(1) << 0 << 1;
        QTest::newRow("huge number") << QVariant(qlonglong(1) << 40) << 5 << 5;
        QTest::newRow("list") << QVariant(QStringList{"1", "2"}) << 4 << 4;
        // A QVariant made from a string literal holds a QString, so the rows above count as text.
        // A QByteArray with the same character does not.
        QTest::newRow("bytes") << QVariant(QByteArray("1")) << 4 << 4;
    }
    void readingRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, defaultValue);
        QFETCH(int, expected);
        // An invalid QVariant marks a missing key, which both reading functions take as an empty
        // optional.
        const std::optional<QVariant> value = stored.isValid() ? std::optional<QVariant>(stored) : std::nullopt;
        QCOMPARE(readStoredInteger(value, defaultValue), expected);
        // The same row checks the switch: any number but 0 is on, so 2, -1 and -1280 all give
        // true.
        QCOMPARE(readStoredOption(value, defaultValue != 0), expected != 0);
    }

    void firstReadCreatesAnEmptyStore()
    {
        Sandbox sandbox;
        // Checked before the read, so that the file found afterwards can only come from
        // readOption().
        QVERIFY(!QFile::exists(sandbox.configFile()));
        QCOMPARE(readOption(QStringLiteral("logon"), true), true);
        QVERIFY(QFile::exists(sandbox.configFile()));
        QCOMPARE(readConfig(sandbox), QByteArray());
    }

    void optionsReadFromTheIniFile()
    {
        Sandbox sandbox;
        // AutoRun, logon and topwindow hold usable numbers and are read with the opposite default,
        // so their results can't come from the default. closetray and hidetask hold no number and
        // must give the default back.
        sandbox.writeConfig("[General]\nAutoRun=2\nlogon=0\nclosetray=yes\nhidetask=\ntopwindow=-1\nstic=1,2\n");
        QCOMPARE(readOption(QStringLiteral("AutoRun"), false), true);
        QCOMPARE(readOption(QStringLiteral("logon"), true), false);
        QCOMPARE(readOption(QStringLiteral("closetray"), true), true);
        QCOMPARE(readOption(QStringLiteral("hidetask"), false), false);
        QCOMPARE(readOption(QStringLiteral("topwindow"), false), true);
        QCOMPARE(readOption(QStringLiteral("stic"), false), false); // a list, not text
    }

    void writesAreTextOneValueAtATime()
    {
        Sandbox sandbox;
        writeOption(QStringLiteral("AutoRun"), true);
        QCOMPARE(readConfig(sandbox), QByteArray("[General]\nAutoRun=1\n"));
        writeOption(QStringLiteral("AutoRun"), false);
        writeOption(QStringLiteral("stic"), true);
        // The earlier AutoRun value is replaced in place, not added a second time.
        QCOMPARE(readConfig(sandbox), QByteArray("[General]\nAutoRun=0\nstic=1\n"));

        QWidget window;
        window.move(-1280, 35);
        window.resize(640, 480);
        saveWindowPosition(&window, true);
        // The exact text fixes the key order too: the window's keys stand between AutoRun and
        // stic, capitals before small letters. The negative Left must be kept with its sign.
        QCOMPARE(readConfig(sandbox),
                 QByteArray("[General]\nAutoRun=0\nHeight=480\nLeft=-1280\nTop=35\nWidth=640\nstic=1\n"));
        // With the switch off nothing may be stored: the window is now at 1, 2, yet the file keeps
        // -1280.
        window.move(1, 2);
        saveWindowPosition(&window, false);
        QVERIFY(readConfig(sandbox).contains("Left=-1280"));
    }

    void positionIsLoadedUnchangedOnlyWithSavepositionOn()
    {
        Sandbox sandbox;
        sandbox.writeConfig("[General]\nLeft=-1280\nTop=abc\n");
        QWidget window;
        window.move(203, 125);
        // The stored Left must be ignored here. The second call, on the same file, shows that it
        // does take effect once the switch is on.
        loadWindowPosition(&window, false);
        QCOMPARE(window.pos(), QPoint(203, 125));
        loadWindowPosition(&window, true);
        QCOMPARE(window.pos(), QPoint(-1280, 10)); // Top is not a number: its default
    }

    void brokenStoreReadsDefaultsAndRefusesWrites()
    {
        Sandbox sandbox;
        // A file where the store's folder should be.
        QFile blocker(sandbox.path(QStringLiteral("config/Nomirad")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
        blocker.close();
        // Reads don't report the broken store but return the default they were given, tried here
        // with both true and false. Only the write throws.
        QCOMPARE(readOption(QStringLiteral("saveposition"), true), true);
        QCOMPARE(readOption(QStringLiteral("stic"), false), false);
        try {
            writeOption(QStringLiteral("stic"), true);
            QFAIL("the write did not fail");
        } catch (const AppError &e) {
            // The message must name the option that could not be written.
            QVERIFY2(e.message().contains(QStringLiteral("stic")), qPrintable(e.message()));
        }
        // The failed write must not remove or overwrite the file in its way.
        QCOMPARE(sandbox.readFile(QStringLiteral("config/Nomirad")), QByteArray("not a folder"));
    }

    void desktopExecQuotesByTheDesktopEntryRules_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/nomirad/Nomirad"
                               << "/opt/nomirad/Nomirad";
        QTest::newRow("blank") << "/home/a/My Apps/Nomirad"
                               << "\"/home/a/My Apps/Nomirad\"";
        // Inside the quotes, $ and " each get a backslash, and the escaping of the whole value
        // then doubles it. The file therefore has two backslashes before each of these characters.
        QTest::newRow("dollar and quote") << "/x/$HOME \"q\"/Nomirad"
                                          << "\"/x/\\\\$HOME \\\\\"q\\\\\"/Nomirad\"";
        QTest::newRow("percent") << "/x/100%/Nomirad"
                                 << "/x/100%%/Nomirad";
    }
    void desktopExecQuotesByTheDesktopEntryRules()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(Autostart::desktopExec(program), exec);
        // Parses the expected text, not the result, which proves that the row itself is right: it
        // must read as exactly one argument, the program's path.
        QCOMPARE(parseExec(exec), QStringList{program});
    }

    void autostartEntryStartsTheProgramFromAFolderWithBlanks()
    {
        Sandbox sandbox;
        const QString folder = sandbox.path(QStringLiteral("my apps & $tools (test)"));
        QVERIFY(QDir().mkpath(folder));
        const QString marker = sandbox.path(QStringLiteral("started"));
        QFile program(folder + QStringLiteral("/Nomirad"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The program is a shell script that creates the marker file, so the marker's existence
        // proves that it ran.
        program.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        // Closing writes out the buffered script before it is run. The execute permission has to
        // be added, as a newly created file has none.
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);

        // The leading blank, the backslash and the ampersand must all survive being written to the
        // entry and read back.
        const QString workingFolder = sandbox.path(QStringLiteral(" contacts\\ & more"));
        Autostart::enable(folder, workingFolder);
        const QString entry = sandbox.path(QStringLiteral("config/autostart/Nomirad.desktop"));
        QCOMPARE(Autostart::entryPath(), entry);
        const QSettings desktop(entry, QSettings::IniFormat);
        QCOMPARE(desktop.value(QStringLiteral("Desktop Entry/Type")).toString(), QStringLiteral("Application"));
        QCOMPARE(desktop.value(QStringLiteral("Desktop Entry/Name")).toString(), QStringLiteral("Nomirad"));
        // The program starts in the folder it had when the entry was written.
        QCOMPARE(desktop.value(QStringLiteral("Desktop Entry/Path")).toString(), workingFolder);
        const QStringList args = parseExec(execLine(entry));
        QCOMPARE(args, (QStringList{folder + QStringLiteral("/Nomirad"), QStringLiteral("--autostart")}));
        // Runs the parsed arguments without a shell, so the blanks and the $ in the path need no
        // further quoting. execute() waits for the script to end, which is why the marker can be
        // checked right after it.
        QCOMPARE(QProcess::execute(args[0], args.mid(1)), 0);
        QVERIFY(QFile::exists(marker));

        Autostart::disable();
        QVERIFY(!QFile::exists(entry));
        Autostart::disable(); // no entry: nothing happens, nothing is reported
    }
};

QTEST_MAIN(OptionStoreTest)
#include "optionstoretest.moc"
