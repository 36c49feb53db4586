#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class DataSource;
class FieldLink;

// The data-aware controls: each shows one field of the current record and,
// unless read-only, writes what the user types back into it.

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(const QString &name, QWidget *parent = nullptr);
    FieldLink *link() const { return m_link; }

private:
    FieldLink *m_link;
};

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(const QString &name, QWidget *parent = nullptr);
    FieldLink *link() const { return m_link; }
    QString text() const { return toPlainText(); }

private:
    FieldLink *m_link;
};

// An editable drop-down: the user may type any text or pick from its list.
class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(const QString &name, QWidget *parent = nullptr);
    FieldLink *link() const { return m_link; }
    QString text() const { return currentText(); }

protected:
    // Taking the focus selects the whole text, so a typed key replaces it.
    void focusInEvent(QFocusEvent *event) override;

private:
    FieldLink *m_link;
};
