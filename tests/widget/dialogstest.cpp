/*
 * Checks the about box and the add-contact dialog against fixed positions, sizes and texts, then
 * works them with synthetic mouse moves, key presses and clicks. The dialogs are shown with show()
 * rather than exec(), so control stays in the test between steps. A message box that blocks inside
 * a click is answered by a timer set beforehand, while errors from a failed write are collected by
 * an ErrorRecorder.
 */
#include "data/unopenedtable.h"
#include "dialogs/aboutbox.h"
#include "dialogs/aboutlinks.h"
#include "dialogs/addcontactdialog.h"
#include "testsupport.h"
#include "ui_aboutbox.h"
#include "ui_addcontactdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// A name that matches no child gives a null rectangle, so the comparison in the test fails instead
// of a null pointer being followed.
QRect geometryOf(const QWidget &form, const char *name)
{
    auto *w = form.findChild<QWidget *>(QString::fromLatin1(name));
    return w ? w->geometry() : QRect();
}

// Answers the message box that comes up next, keeping what it said.
struct MessageBoxWatch {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Call this before the step that raises the box. The click then blocks in the box's own event
    // loop, where the zero timer fires and accepts it. Each call covers one box, and the object
    // must outlive the timer because the lambda holds its address. If no message box is active
    // when the timer fires, the fields keep their old values.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                box->accept();
            }
        });
    }
};

bool underlined(const QLabel *label)
{
    return label->font().underline();
}

// Takes a point in the widget's own coordinates and sends the event straight to that widget,
// without moving the real pointer or looking for a child under the point. That lets a test hand
// the box a position that lies over one of its children. No button is held, so Qt delivers the
// move only to widgets with mouse tracking on.
void moveTo(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void aboutBoxIsLaidOutAsDrawn()
    {
        AboutBox about;
        QCOMPARE(about.size(), QSize(277, 133));
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе.."));
        const Ui::AboutBox &f = about.form();
        QCOMPARE(f.picture->geometry(), QRect(0, 2, 83, 130));
        QCOMPARE(f.picture->pixmap().size(), QSize(83, 130));
        QVERIFY(!f.picture->pixmap().toImage().allGray()); // a colour picture
        QCOMPARE(f.titleLabel->pos(), QPoint(88, 3));
        QCOMPARE(f.titleLabel->text(), QStringLiteral("Nomirad"));
        QVERIFY(f.titleLabel->font().bold());
        QCOMPARE(f.titleLabel->font().pixelSize(), 19);
        QCOMPARE(f.versionLabel->text(), QStringLiteral("1.0 b2"));
        QCOMPARE(f.versionLabel->pos(), QPoint(144, 96));
        QCOMPARE(f.authorLabel->text(), QStringLiteral("Автор: ") + AboutLinks::Author);
        QCOMPARE(f.webLink->pos(), QPoint(104, 40));
        QCOMPARE(f.webLink->text(), AboutLinks::WebAddress);
        QCOMPARE(f.mailLink->pos(), QPoint(112, 64));
        QCOMPARE(f.mailLink->text(), AboutLinks::MailAddress);
        for (QLabel *link : {f.webLink, f.mailLink}) {
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(link->font().pixelSize(), 13);
        }
        QCOMPARE(f.closeButton->geometry(), QRect(200, 106, 75, 25));
        QCOMPARE(f.closeButton->text(), QStringLiteral("Закрыть"));
        // Neither default nor auto-default, so Return pressed elsewhere in the box does not click
        // it.
        QVERIFY(!f.closeButton->isDefault() && !f.closeButton->autoDefault());
    }

    // Our own texts (the addresses, the author) fit the box as drawn: none
    // runs past its edge or into the button.
    void aboutBoxTextsFitTheBox()
    {
        AboutBox about;
        const Ui::AboutBox &f = about.form();
        for (QLabel *label : {f.titleLabel, f.webLink, f.mailLink, f.versionLabel, f.authorLabel}) {
            // Measures the text rather than the label, since a label can be narrower than what it
            // holds. With the box 277 wide, text may reach 275 at most.
            const int right = label->x() + label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(right <= about.width() - 2,
                     qPrintable(QStringLiteral("%1 ends at %2").arg(label->text()).arg(right)));
            // The label's own rectangle has to keep the same margin.
            QVERIFY2(label->geometry().right() <= about.width() - 2, qPrintable(label->text()));
        }
        // Built from the text width, not the label width, because only the drawn text must stay
        // clear of the button. With the button at x 200, the last text pixel may be at 196 at
        // most.
        const QRect author(
            f.authorLabel->pos(),
            QSize(f.authorLabel->fontMetrics().horizontalAdvance(f.authorLabel->text()), f.authorLabel->height()));
        QVERIFY2(
            author.right() + 4 <= f.closeButton->x(),
            qPrintable(QStringLiteral("author ends at %1, button at %2").arg(author.right()).arg(f.closeButton->x())));
    }

    void linksOpenTheWebPageAndAMailWithItsSubject()
    {
        QCOMPARE(AboutBox::webTarget(), QUrl(AboutLinks::WebAddress));
        const QUrl mail = AboutBox::mailTarget();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), AboutLinks::MailAddress);
        // What a mail program gets once it decodes the address.
        const QByteArray encoded = mail.toEncoded();
        // Keeps what follows the question mark and decodes it; the trailing blank of the subject
        // must survive. With no question mark, indexOf gives -1, the whole address is compared and
        // the check fails.
        QCOMPARE(QByteArray::fromPercentEncoding(encoded.mid(encoded.indexOf('?') + 1)),
                 QByteArray("subject=Nomirad >> "));
    }

    void aLinkStaysUnderlinedUntilThePointerMovesOverTheBareBox()
    {
        AboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const Ui::AboutBox &f = about.form();
        moveTo(f.webLink, QPoint(3, 3));
        QVERIFY(underlined(f.webLink) && !underlined(f.mailLink));
        moveTo(f.mailLink, QPoint(3, 3));
        // Moving on to the second link does not clear the first, so both are underlined at once.
        QVERIFY(underlined(f.webLink) && underlined(f.mailLink));
        moveTo(&about, f.picture->geometry().center()); // over the picture: nothing clears
        moveTo(&about, f.closeButton->geometry().center());
        QVERIFY(underlined(f.webLink) && underlined(f.mailLink));
        about.hide(); // and it lasts between showings
        about.show();
        QVERIFY(underlined(f.webLink));
        // Right of the picture, which ends at x 82, and above the links, which start at y 40.
        moveTo(&about, QPoint(200, 20)); // the bare box
        QVERIFY(!underlined(f.webLink) && !underlined(f.mailLink));
        // Only the underline goes; the link colour stays blue.
        QCOMPARE(f.webLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void aboutBoxClosesByItsButtonOnly()
    {
        AboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(QApplication::focusWidget(), about.form().closeButton);
        // Escape and close() would both dismiss an ordinary QDialog; here the box must still be
        // visible after the two of them.
        QTest::keyClick(&about, Qt::Key_Escape);
        about.close();
        QVERIFY(about.isVisible());
        QTest::keyClick(about.form().closeButton, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    void addContactDialogIsLaidOutAsDrawn()
    {
        UnopenedTable table(QStringLiteral("Table1"), QStringLiteral("default.DB"));
        AddContactDialog dialog(&table);
        QCOMPARE(dialog.size(), QSize(155, 82));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Добавить"));
        QCOMPARE(geometryOf(dialog, "nameLabel"), QRect(3, 6, 26, 16));
        QCOMPARE(geometryOf(dialog, "groupList"), QRect(3, 28, 150, 21));
        QCOMPARE(geometryOf(dialog, "okButton"), QRect(80, 55, 73, 25));
        QCOMPARE(geometryOf(dialog, "cancelButton"), QRect(3, 55, 73, 25));
        QCOMPARE(geometryOf(dialog, "nameEdit"), QRect(32, 3, 121, 21));
        // The list is disabled yet still shows its text.
        QVERIFY(!dialog.form().groupList->isEnabled());
        QCOMPARE(dialog.form().groupList->currentText(), QStringLiteral("Группа"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Focus starts on the OK button, not in the name field.
        QCOMPARE(QApplication::focusWidget(), dialog.form().okButton);
    }

    void addContactDialogsThreePaths()
    {
        UnopenedTable table(QStringLiteral("Table1"), QStringLiteral("default.DB"));
        AddContactDialog dialog(&table);
        dialog.show();
        ErrorRecorder errors;

        // An empty name: its own box, and the dialog stays.
        MessageBoxWatch watch;
        // Armed first, because the click does not return until the box has been answered.
        watch.arm();
        dialog.form().okButton->click();
        QCOMPARE(watch.text, QStringLiteral("Введи имя"));
        QCOMPARE(watch.caption, QStringLiteral("Error"));
        QCOMPARE(watch.icon, QMessageBox::Critical);
        QVERIFY(dialog.isVisible());
        // The empty-name box does not pass through the error recorder, which is why the watch is
        // needed beside it.
        QCOMPARE(errors.messages, QStringList());

        // Blanks pass the check; the write fails with the table's error, shown
        // in the error box, and the dialog stays with its text.
        dialog.form().nameEdit->setText(QStringLiteral("   "));
        dialog.form().okButton->click();
        QCOMPARE(errors.messages, QStringList{QStringLiteral("Table1: Field 'NikName' not found")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.form().nameEdit->text(), QStringLiteral("   "));

        // Cancel closes it with the Cancel result.
        dialog.form().cancelButton->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Still only the failed write's message: cancelling with blanks in the name field neither
        // checks the name nor tries to write again.
        QCOMPARE(errors.messages.size(), 1);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogstest.moc"
