#include "dbcontrols.h"
#include "desktop/errorboundary.h"
#include "fieldlink.h"

#include <QSignalBlocker>

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent)
{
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
    m_link = new FieldLink(this, [this](const QString &value) {
        if (toPlainText() != value) {
            const QSignalBlocker quiet(this);
            setPlainText(value);
        }
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (isReadOnly())
            return;
        ErrorBoundary::run([&] { m_link->write(toPlainText()); });
    });
}

DbComboBox::DbComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_link = new FieldLink(this, [this](const QString &value) {
        if (currentText() != value) {
            const QSignalBlocker quiet(this);
            setEditText(value);
        }
    });
    const auto write = [this](const QString &value) { ErrorBoundary::run([&] { m_link->write(value); }); };
    connect(lineEdit(), &QLineEdit::textEdited, this, write);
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
