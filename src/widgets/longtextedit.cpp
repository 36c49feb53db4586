#include "longtextedit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr qsizetype PieceLength = 1000;
// Marks a paragraph that continues the one before it.
constexpr int Continues = QTextFormat::UserProperty + 1;

QTextBlockFormat continuation()
{
    QTextBlockFormat format;
    format.setProperty(Continues, true);
    return format;
}

bool continues(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(Continues);
}

} // namespace

LongTextEdit::LongTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // Pieces are short: words wrap at their ends, a long run anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void LongTextEdit::setValue(const QString &value)
{
    clear();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    insertValueText(value);
    cursor.endEditBlock();
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

void LongTextEdit::insertValueText(const QString &text)
{
    // Each line of the text in pieces: the first piece of a line starts a
    // plain paragraph, the rest continue it.
    QTextCursor cursor = textCursor();
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0)
            cursor.insertBlock(QTextBlockFormat());
        const QStringView part = lines[line];
        // The piece the cursor is in takes what fits, further pieces the rest.
        qsizetype at = 0;
        while (at < part.size()) {
            const qsizetype room = std::max<qsizetype>(PieceLength - cursor.block().length() + 1, 0);
            if (room == 0) {
                cursor.insertBlock(continuation());
                continue;
            }
            const qsizetype take = std::min(room, part.size() - at);
            cursor.insertText(part.mid(at, take).toString());
            at += take;
        }
    }
    setTextCursor(cursor);
}

QString LongTextEdit::valueBetween(int from, int to) const
{
    QString value;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        const int end = std::min(to, block.position() + block.length() - 1);
        if (block.position() > from && !continues(block))
            value += QLatin1Char('\n');
        if (end > start)
            value += QStringView(block.text()).mid(start - block.position(), end - start);
    }
    return value;
}

QString LongTextEdit::value() const
{
    return valueBetween(0, document()->characterCount() - 1);
}

void LongTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A typed line break is one of the value: a plain paragraph.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock(QTextBlockFormat());
        setTextCursor(cursor);
        return;
    }
    // At a piece's edge, Backspace and Delete take a character of the
    // value, never only the break between two pieces.
    QTextCursor cursor = textCursor();
    if (!isReadOnly() && !cursor.hasSelection() && event->modifiers() == Qt::NoModifier) {
        const QTextBlock block = cursor.block();
        if (event->key() == Qt::Key_Backspace && cursor.positionInBlock() == 0 && continues(block)) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
            cursor.deletePreviousChar();
            setTextCursor(cursor);
            return;
        }
        if (event->key() == Qt::Key_Delete && cursor.atBlockEnd() && continues(block.next())) {
            cursor.movePosition(QTextCursor::NextCharacter);
            cursor.deleteChar();
            setTextCursor(cursor);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LongTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText() || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    setTextCursor(cursor);
    insertValueText(source->text());
    cursor = textCursor();
    cursor.endEditBlock();
    ensureCursorVisible();
}

QMimeData *LongTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(valueBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
