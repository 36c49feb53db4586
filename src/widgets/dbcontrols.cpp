#include "dbcontrols.h"
#include "desktop/errorboundary.h"
#include "fieldlink.h"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <limits>

namespace {

// A line edit keeps no more than 32,767 characters unless told otherwise; a
// bound one never shortens a value it shows.
void takeAnyLength(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

// The longest run of characters with no blank or line break in it.
qsizetype longestUnbrokenRun(const QString &text)
{
    qsizetype longest = 0, run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent)
{
    takeAnyLength(this);
    m_link = new FieldLink(this, [this](const QString &value) {
        if (text() != value) {
            setText(value);
            setCursorPosition(0); // show a long value from its start
        }
    });
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString &value) { ErrorBoundary::run([&] { m_link->write(value); }); });
}

DbMemo::DbMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link = new FieldLink(this, [this](const QString &value) { showValue(value); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (isReadOnly())
            return;
        ErrorBoundary::run([&] { m_link->write(toPlainText()); });
    });
}

namespace {

// A read-only memo shows a value with a long unbroken run as lines of this
// many characters: Qt lays out only the lines on the screen, where one
// paragraph of megabytes would hold the window up for seconds.
constexpr qsizetype PieceLength = 1000;

qsizetype valuePosition(qsizetype shownPosition)
{
    return shownPosition - shownPosition / (PieceLength + 1);
}

} // namespace

void DbMemo::showValue(const QString &value)
{
    if (value == text())
        return;
    const QSignalBlocker quiet(this);
    const bool unbroken = longestUnbrokenRun(value) > 200;
    m_value = value;
    m_piecesShown = unbroken && isReadOnly();
    // Words wrap; text with no blank in it wraps anywhere, as looking for a
    // word's end in a long unbroken run costs Qt seconds.
    setWordWrapMode(unbroken ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    if (!m_piecesShown) {
        setPlainText(value);
        return;
    }
    QString pieces;
    pieces.reserve(value.size() + value.size() / PieceLength + 1);
    for (qsizetype at = 0; at < value.size(); at += PieceLength) {
        if (at > 0)
            pieces += QLatin1Char('\n');
        pieces += QStringView(value).mid(at, PieceLength);
    }
    setPlainText(pieces);
}

QMimeData *DbMemo::createMimeDataFromSelection() const
{
    if (!m_piecesShown)
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    const qsizetype from = valuePosition(cursor.selectionStart()), to = valuePosition(cursor.selectionEnd());
    auto *data = new QMimeData;
    data->setText(m_value.mid(from, to - from));
    return data;
}

DbComboBox::DbComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    takeAnyLength(lineEdit());
    m_link = new FieldLink(this, [this](const QString &value) {
        const QSignalBlocker quiet(this);
        // The list opens on the record's own value, or on nothing.
        const int item = findText(value);
        if (currentText() != value) {
            setCurrentIndex(item);
            if (currentText() != value)
                setEditText(value);
            lineEdit()->setCursorPosition(0); // a long value shows from its start
        } else if (item >= 0 && currentIndex() != item) {
            const int typedUpTo = lineEdit()->cursorPosition(); // what was typed is echoed back
            setCurrentIndex(item);
            lineEdit()->setCursorPosition(typedUpTo);
        }
    });
    const auto write = [this](const QString &value) { ErrorBoundary::run([&] { m_link->write(value); }); };
    connect(lineEdit(), &QLineEdit::textEdited, this, write);
    // What the list completes a typed start to is what the box shows, and
    // so what the field gets.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this, write](const QString &value) {
        if (lineEdit()->hasFocus() && !signalsBlocked())
            write(value);
    });
    connect(this, &QComboBox::activated, this, [this, write](int index) { write(itemText(index)); });
}

void DbComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (lineEdit())
        lineEdit()->selectAll();
}

QString BoundControl::dataField() const { return m_link->fieldName(); }
void BoundControl::setDataField(const QString &field) { m_link->setFieldName(field); }
QString BoundControl::messageName() const { return m_link->messageName(); }
void BoundControl::setMessageName(const QString &name) { m_link->setMessageName(name); }
