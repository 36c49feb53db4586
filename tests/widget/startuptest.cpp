#include "app/forms.h"
#include "app/startup.h"
#include "contacts/mainwindow.h"
#include "dialogs/aboutform.h"
#include "dialogs/addform.h"
#include "options/setupform.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void formsAreCreatedHiddenAndTheSplashIsGone()
    {
        Sandbox sandbox;
        sandbox.createDatabase({contact("a"), contact("b")});
        ErrorRecorder errors;
        {
            std::unique_ptr<Forms> forms = createForms();
            QVERIFY(forms);
            QCOMPARE(QApplication::applicationName(), QStringLiteral("Nomirad"));
            QCOMPARE(Form1, forms->mainWindow.get());
            QVERIFY(fmAdd && AboutForm && fmSetup);
            for (QWidget *form : std::initializer_list<QWidget *>{Form1, fmAdd, AboutForm, fmSetup})
                QVERIFY2(!form->isVisible(), qPrintable(form->objectName()));
            QVERIFY(Form1->showMainForm());
            // Only the four lasting forms are left: the splash form was destroyed.
            for (QWidget *top : QApplication::topLevelWidgets())
                QVERIFY2(top->objectName() != QLatin1String("fmLogon"), "the splash form is still there");
        }
        QVERIFY(!Form1 && !fmAdd && !AboutForm && !fmSetup);
        QCOMPARE(errors.messages, QStringList());
    }

    void noDatabaseEndsStartUpWithItsMessage()
    {
        Sandbox sandbox;
        ErrorRecorder errors;
        QVERIFY(!createForms());
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.last().contains(QStringLiteral("Nomirad.mdb")));
        QVERIFY(!Form1);
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }
};

QTEST_MAIN(StartupTest)
#include "startuptest.moc"
