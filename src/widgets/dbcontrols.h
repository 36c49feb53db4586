#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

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
    // A value this long is shown in part, and taken for editing on the
    // editor page: laying out megabytes would hold the window up for seconds.
    static constexpr qsizetype LongValue = 50000;

    FieldLink *link() const { return m_link; }
    QString dataField() const;
    void setDataField(const QString &field);
    QString messageName() const;
    void setMessageName(const QString &name);

protected:
    FieldLink *m_link = nullptr;
};

#define NOMIRAD_BOUND_CONTROL_PROPERTIES                                                                               \
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)                                                    \
    Q_PROPERTY(QString messageName READ messageName WRITE setMessageName)

class DbEdit : public QLineEdit, public BoundControl {
    Q_OBJECT
    NOMIRAD_BOUND_CONTROL_PROPERTIES
public:
    explicit DbEdit(QWidget *parent = nullptr);
    // The field's value, whatever the edit shows of it.
    QString value() const { return m_longValue ? *m_longValue : text(); }
    // Takes no typing from now on, whatever it shows.
    void lock();
    // Takes typing again (another file is open); a value too long to lay
    // out stays read-only as before.
    void unlock();
    // Typing is taken, or would be but for a value too long to lay out.
    bool takesTyping() const { return !isReadOnly() || m_lockedForLength; }

protected:
    // What is copied of a value shown in part is the value itself.
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showValue(const QString &value);
    void copyValue() const;
    std::optional<QString> m_longValue; // set while only its start is shown
    bool m_lockedForLength = false;
};

class DbMemo : public QPlainTextEdit, public BoundControl {
    Q_OBJECT
    NOMIRAD_BOUND_CONTROL_PROPERTIES
public:
    explicit DbMemo(QWidget *parent = nullptr);
    // The field's value, whatever the memo shows of it.
    QString text() const { return m_piecesShown ? m_value : toPlainText(); }
    // Takes no typing from now on, whatever it shows.
    void lock();
    void unlock(); // as DbEdit::unlock()
    bool takesTyping() const { return !isReadOnly() || m_lockedForLength; }

protected:
    // What is copied is the value itself.
    QMimeData *createMimeDataFromSelection() const override;

private:
    void showValue(const QString &value);
    QString m_value;
    bool m_piecesShown = false;
    qsizetype m_shownLength = 0; // of the value, in pieces
    bool m_lockedForLength = false;
};

// An editable drop-down: the user may type any text or pick from its list.
class DbComboBox : public QComboBox, public BoundControl {
    Q_OBJECT
    NOMIRAD_BOUND_CONTROL_PROPERTIES
public:
    explicit DbComboBox(QWidget *parent = nullptr);
    QString text() const { return currentText(); }
    // Its text field and its list take its own name, so a screen reader
    // entering either still says what the box is (after the form has named it).
    void nameItsParts();

protected:
    // Taking the focus selects the whole text, so a typed key replaces it.
    void focusInEvent(QFocusEvent *event) override;
};
