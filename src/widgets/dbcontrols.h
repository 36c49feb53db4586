#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class DataSource;
class FieldLink;

// The data-aware controls: each shows one field of the current record and,
// unless read-only, writes what the user types back into it. The form sets
// the field's name (dataField) and the name the control goes by in the data
// layer's messages (messageName, its object name when not set).

// What every data-aware control has: its field link, and the two
// properties the form sets through it.
class BoundControl {
public:
    FieldLink *link() const { return m_link; }
    QString dataField() const;
    void setDataField(const QString &field);
    QString messageName() const;
    void setMessageName(const QString &name);

protected:
    FieldLink *m_link = nullptr;
};

#define NOMIRAD_BOUND_CONTROL_PROPERTIES                                                                           \
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)                                                \
    Q_PROPERTY(QString messageName READ messageName WRITE setMessageName)

class DbEdit : public QLineEdit, public BoundControl {
    Q_OBJECT
    NOMIRAD_BOUND_CONTROL_PROPERTIES
public:
    explicit DbEdit(QWidget *parent = nullptr);
};

class DbMemo : public QPlainTextEdit, public BoundControl {
    Q_OBJECT
    NOMIRAD_BOUND_CONTROL_PROPERTIES
public:
    explicit DbMemo(QWidget *parent = nullptr);
    // The field's value, whatever the memo shows of it.
    QString text() const { return m_piecesShown ? m_value : toPlainText(); }

protected:
    // What is copied is the value itself.
    QMimeData *createMimeDataFromSelection() const override;

private:
    void showValue(const QString &value);
    QString m_value;
    bool m_piecesShown = false;
};

// An editable drop-down: the user may type any text or pick from its list.
class DbComboBox : public QComboBox, public BoundControl {
    Q_OBJECT
    NOMIRAD_BOUND_CONTROL_PROPERTIES
public:
    explicit DbComboBox(QWidget *parent = nullptr);
    QString text() const { return currentText(); }

protected:
    // Taking the focus selects the whole text, so a typed key replaces it.
    void focusInEvent(QFocusEvent *event) override;
};
