#include "widgets/longtextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

namespace {

QString letters(qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += QChar(char16_t(u'a' + i % 26));
    return text;
}

void putCursor(LongTextEdit &box, int position)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(position);
    box.setTextCursor(cursor);
}

} // namespace

class LongTextEditTest : public QObject {
    Q_OBJECT
private slots:
    void aValueComesBackOutUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("Москва, Тверская, 1");
        QTest::newRow("lines") << QStringLiteral("one\ntwo\n\nfour\n");
        QTest::newRow("pieces") << letters(2500);
        QTest::newRow("a break at a piece's end") << letters(1000) + QLatin1Char('\n') + letters(1000);
        QTest::newRow("lines of pieces") << letters(1500) + QLatin1Char('\n') + letters(3001) + QLatin1Char('\n');
    }

    void aValueComesBackOutUnchanged()
    {
        QFETCH(QString, value);
        LongTextEdit box;
        box.setValue(value);
        QCOMPARE(box.value(), value);
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= 1001);
    }

    // What the user does anywhere, a piece's edges included, is what the
    // value gets.
    void typingDeletingAndPastingChangeTheValueAsShown()
    {
        const QString value = letters(2500);
        LongTextEdit box;
        box.setValue(value);
        box.show();
        // Second piece's start: Backspace takes the character before it.
        putCursor(box, 1001);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QString expected = value;
        expected.remove(999, 1);
        QCOMPARE(box.value(), expected);
        // The end of a piece: Delete takes the next one's first character.
        putCursor(box, 999);
        QTest::keyClick(&box, Qt::Key_Delete);
        expected.remove(999, 1);
        QCOMPARE(box.value(), expected);
        // Typed text and a line break.
        putCursor(box, 10);
        QTest::keyClicks(&box, "XY");
        QTest::keyClick(&box, Qt::Key_Return);
        expected.insert(10, QStringLiteral("XY\n"));
        QCOMPARE(box.value(), expected);
        // Copied and pasted over across a piece's edge (a fresh value: the
        // first piece is the document's 0 to 999, its break at 1000).
        box.setValue(value);
        expected = value;
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(990);
        cursor.setPosition(1012, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        box.copy();
        QCOMPARE(QApplication::clipboard()->text(), value.mid(990, 21));
        QApplication::clipboard()->setText(QStringLiteral("p1\np2"));
        box.paste();
        expected.replace(990, 21, QStringLiteral("p1\np2"));
        QCOMPARE(box.value(), expected);
        // Select all and copy: the value as it stands.
        box.selectAll();
        box.copy();
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }
};

QTEST_MAIN(LongTextEditTest)
#include "longtextedittest.moc"
