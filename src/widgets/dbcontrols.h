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

class DbEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString messageName READ messageName WRITE setMessageName)
public:
    explicit DbEdit(QWidget *parent = nullptr);
    QString dataField() const;
    void setDataField(const QString &field);
    QString messageName() const;
    void setMessageName(const QString &name);
    FieldLink *link() const { return m_link; }

private:
    FieldLink *m_link;
};

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString messageName READ messageName WRITE setMessageName)
public:
    explicit DbMemo(QWidget *parent = nullptr);
    QString dataField() const;
    void setDataField(const QString &field);
    QString messageName() const;
    void setMessageName(const QString &name);
    FieldLink *link() const { return m_link; }
    QString text() const { return toPlainText(); }

private:
    FieldLink *m_link;
};

// An editable drop-down: the user may type any text or pick from its list.
class DbComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString messageName READ messageName WRITE setMessageName)
public:
    explicit DbComboBox(QWidget *parent = nullptr);
    QString dataField() const;
    void setDataField(const QString &field);
    QString messageName() const;
    void setMessageName(const QString &name);
    FieldLink *link() const { return m_link; }
    QString text() const { return currentText(); }

protected:
    // Taking the focus selects the whole text, so a typed key replaces it.
    void focusInEvent(QFocusEvent *event) override;

private:
    FieldLink *m_link;
};
