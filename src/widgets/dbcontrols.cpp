#include "dbcontrols.h"
#include <QAbstractItemView>
#include "desktop/errorboundary.h"
#include "fieldlink.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <limits>
#include <QCoreApplication>

namespace {

// A line edit keeps no more than 32,767 characters unless told otherwise; a
// bound one never shortens a value it shows.
void takeAnyLength(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

// The longest run of characters with no blank or line break in it.
qsizetype longestUnbrokenRun(QStringView text)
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
    m_link = new FieldLink(this, [this](const QString &value) { showValue(value); });
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString &value) { ErrorBoundary::run([&] { m_link->write(value); }); });
}

namespace {
// Shown of a value too long to lay out: more than any screen holds.
constexpr qsizetype LongValueShown = 1000;
} // namespace

void DbEdit::showValue(const QString &value)
{
    if (value == this->value())
        return;
    if (value.size() <= LongValue) {
        m_longValue.reset();
        if (std::exchange(m_lockedForLength, false))
            setReadOnly(false);
        if (!toolTip().isEmpty())
            setToolTip(QString());
        setText(value);
        setCursorPosition(0); // show a long value from its start
        return;
    }
    // Its start, read-only: copying takes it whole, the grid edits it.
    m_longValue = value;
    if (!isReadOnly()) {
        setReadOnly(true);
        m_lockedForLength = true;
    }
    setText(value.left(LongValueShown) + QChar(0x2026));
    setCursorPosition(0);
    setToolTip(QCoreApplication::translate(
                   "DbControls", "Здесь показано начало значения: в нём %1 символов. Ctrl+C копирует его целиком, "
                                 "изменить его можно в таблице на странице «Редактор».")
                   .arg(value.size()));
}

void DbEdit::lock()
{
    setReadOnly(true);
    m_lockedForLength = false;
}

void DbEdit::unlock()
{
    if (m_longValue) {
        m_lockedForLength = true;
        return;
    }
    setReadOnly(false);
}

void DbEdit::copyValue() const
{
    // A selection that reaches the ellipsis takes the rest of the value.
    const qsizetype from = hasSelectedText() ? selectionStart() : 0;
    const qsizetype to = hasSelectedText() ? selectionEnd() : text().size();
    const QString copied = to > LongValueShown ? m_longValue->mid(from) : m_longValue->mid(from, to - from);
    QGuiApplication::clipboard()->setText(copied);
}

void DbEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_longValue && event->matches(QKeySequence::Copy)) {
        copyValue();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_longValue) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction *copy = menu->findChild<QAction *>(QStringLiteral("edit-copy"))) {
        disconnect(copy, &QAction::triggered, nullptr, nullptr);
        copy->setEnabled(true);
        connect(copy, &QAction::triggered, this, [this] { copyValue(); });
    }
    menu->exec(event->globalPos());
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

} // namespace

void DbMemo::showValue(const QString &value)
{
    if (value == text())
        return;
    const QSignalBlocker quiet(this);
    const bool tooLong = value.size() > LongValue;
    const bool unbroken = longestUnbrokenRun(QStringView(value).left(LongValue)) > 200;
    // A value too long to lay out is shown in pieces, read-only: the grid
    // edits it.
    if (tooLong && !isReadOnly()) {
        setReadOnly(true);
        m_lockedForLength = true;
    } else if (!tooLong && std::exchange(m_lockedForLength, false)) {
        setReadOnly(false);
    }
    if (tooLong)
        setToolTip(QCoreApplication::translate(
                       "DbControls", "Значение из %1 символов показано здесь только для чтения. Выделенное копируется "
                                     "как есть, изменить значение можно в таблице на странице «Редактор».")
                       .arg(value.size()));
    else if (!toolTip().isEmpty())
        setToolTip(QString());
    m_value = value;
    m_piecesShown = (unbroken || tooLong) && isReadOnly();
    // Words wrap; text with no blank in it wraps anywhere, as looking for a
    // word's end in a long unbroken run costs Qt seconds.
    setWordWrapMode(unbroken ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    if (!m_piecesShown) {
        setPlainText(value);
        return;
    }
    // A value too long to lay out shows its start; the ellipsis stands for
    // the rest, which a copy reaching it takes.
    m_shownLength = std::min(value.size(), LongValue);
    QString pieces;
    pieces.reserve(m_shownLength + m_shownLength / PieceLength + 2);
    for (qsizetype at = 0; at < m_shownLength; at += PieceLength) {
        if (at > 0)
            pieces += QLatin1Char('\n');
        pieces += QStringView(value).mid(at, std::min(PieceLength, m_shownLength - at));
    }
    if (m_shownLength < value.size())
        pieces += QChar(0x2026);
    setPlainText(pieces);
}

void DbMemo::lock()
{
    setReadOnly(true);
    m_lockedForLength = false;
}

void DbMemo::unlock()
{
    if (m_piecesShown) {
        m_lockedForLength = true;
        return;
    }
    setReadOnly(false);
}

QMimeData *DbMemo::createMimeDataFromSelection() const
{
    if (!m_piecesShown)
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    // Each piece but the last is followed by a line break of its own.
    const auto valuePosition = [this](qsizetype shown) {
        const qsizetype at = shown - shown / (PieceLength + 1);
        return at >= m_shownLength ? m_value.size() : at;
    };
    const qsizetype from = valuePosition(cursor.selectionStart()), to = valuePosition(cursor.selectionEnd());
    auto *data = new QMimeData;
    data->setText(m_value.mid(from, to - from));
    return data;
}

void DbComboBox::nameItsParts()
{
    if (lineEdit())
        lineEdit()->setAccessibleName(accessibleName());
    view()->setAccessibleName(accessibleName());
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

QString BoundControl::dataField() const
{
    return m_link->fieldName();
}
void BoundControl::setDataField(const QString &field)
{
    m_link->setFieldName(field);
}
QString BoundControl::messageName() const
{
    return m_link->messageName();
}
void BoundControl::setMessageName(const QString &name)
{
    m_link->setMessageName(name);
}
