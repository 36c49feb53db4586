/*
 * Checks that an exception thrown in a callable, a slot or an event handler ends as a message to
 * the user and not as the end of the program. Most of the error tests read the messages from an
 * ErrorRecorder, while the two box tests let ErrorBoundary::report open its real box and inspect
 * it from a timer. The last test turns system error texts into Russian words. The event handler
 * test needs the GuardedApplication made in main.
 */
#include "base/systemreason.h"
#include "data/dataerror.h"
#include "desktop/guardedapplication.h"
#include "testsupport.h"

#include <QTest>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <cstring>

class Thrower : public QObject {
protected:
    bool event(QEvent *e) override
    {
        // Other events go on to QObject, so the object behaves as usual until a test posts it a
        // User event.
        if (e->type() == QEvent::User)
            throw AppError(QStringLiteral("handler failed"));
        return QObject::event(e);
    }
};

class ErrorBoundaryTest : public QObject {
    Q_OBJECT
private slots:
    void throwingHandlerIsShownAndProgramGoesOn()
    {
        ErrorRecorder errors;
        bool after = false;
        // run returns false when the callable threw and true when it came to its end; the second
        // call shows that a failure leaves nothing behind that stops later work.
        QVERIFY(!ErrorBoundary::run([] { throw DataError(QStringLiteral("ADOTable1: boom")); }));
        QVERIFY(ErrorBoundary::run([&] { after = true; }));
        QVERIFY(after);
        QCOMPARE(errors.messages, QStringList{QStringLiteral("ADOTable1: boom")});
    }

    void foreignExceptionsAreShownToo()
    {
        ErrorRecorder errors;
        ErrorBoundary::run([] { throw std::runtime_error("disk full"); });
        // An int carries no text, so for this one the test counts the message but does not pin its
        // words.
        ErrorBoundary::run([] { throw 42; });
        QCOMPARE(errors.messages.size(), 2);
        QCOMPARE(errors.messages[0], QStringLiteral("disk full"));
    }

    void guardedSlotNeverLetsAnExceptionIntoTheEventLoop()
    {
        ErrorRecorder errors;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &timer,
                ErrorBoundary::guarded([] { throw AppError(QStringLiteral("slot failed")); }));
        timer.start(0);
        // The zero timer fires only from the event loop, which QTRY_COMPARE keeps running until
        // the message is there or the wait times out.
        QTRY_COMPARE(errors.messages, QStringList{QStringLiteral("slot failed")});
    }

    void eventHandlerErrorsAreCaughtByTheApplication()
    {
        ErrorRecorder errors;
        Thrower thrower;
        // postEvent takes ownership of the event, which is why it is made with new; processEvents
        // then delivers it through the application object.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(errors.messages, QStringList{QStringLiteral("handler failed")});
    }

    void errorBoxHasTheApplicationsCaptionIconAndOneButton()
    {
        // The real reporter: check the box it opens, then close it.
        QApplication::setApplicationName(QStringLiteral("Nomirad"));
        // Queued before report, because report does not return while its box is open: the timer
        // fires in the box's own event loop, and accept lets report go on.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Nomirad"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->text(), QStringLiteral("something failed"));
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            box->accept();
        });
        ErrorBoundary::report(QStringLiteral("something failed"));
    }

    // A message quoting a value shows the value as it is, never as markup.
    void errorBoxShowsMarkupAsText()
    {
        const QString message = QStringLiteral("Контакт «<font size=7 color=red>Мама</font>» не сохранён.");
        // Starts at a value other than the expected one, so a box that was never found fails the
        // comparison.
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                shown = box->text();
                box->accept();
            }
        });
        ErrorBoundary::report(message);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, message);
    }

    // The system's and Qt's reasons come out in Russian words, whatever
    // Qt said in English; an unknown one is never shown in English.
    void systemReasonsAreSaidInRussian_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("said");
        // The text comes from strerror itself, so the row follows the C library's wording and not
        // a copy of it.
        QTest::newRow("strerror") << QString::fromLocal8Bit(std::strerror(EACCES)) << "нет прав доступа";
        QTest::newRow("after Qt's sentence")
            << QStringLiteral("Cannot create /x for output: ") + QString::fromLocal8Bit(std::strerror(ENOSPC))
            << "на диске нет места";
        QTest::newRow("QSaveFile, read-only file") << "Existing file /home/a/x.vcf is not writable"
                                                   << "нет прав доступа";
        QTest::newRow("QSaveFile, a folder") << "Filename refers to a directory"
                                             << "это папка";
        QTest::newRow("unknown English") << "Something odd happened"
                                         << "ошибка системы";
        QTest::newRow("Russian already") << "Нечто странное"
                                         << "Нечто странное";
    }
    void systemReasonsAreSaidInRussian()
    {
        QFETCH(QString, system);
        QTEST(systemReasonInWords(system), "said");
    }
};

int main(int argc, char **argv)
{
    // A plain QTest main would make an ordinary application, and the exception from Thrower would
    // then not be caught on its way out of event delivery.
    GuardedApplication app(argc, argv);
    ErrorBoundaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "errorboundarytest.moc"
