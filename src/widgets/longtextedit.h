#pragma once
#include <QPlainTextEdit>

// A text box for a value of megabytes. Qt lays out a paragraph whole, so
// one of megabytes costs it seconds at every change; here the value is cut
// into pieces of a thousand characters, each a paragraph that Qt lays out
// only when it is on the screen. A piece that continues the one before it
// carries a mark, so the value comes back out unchanged, and a line break
// the user types or pastes is a line break of the value.
class LongTextEdit : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue USER true)
public:
    explicit LongTextEdit(QWidget *parent = nullptr);
    void setValue(const QString &value);
    QString value() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The text between two positions, the pieces' own breaks left out.
    QString valueBetween(int from, int to) const;
    void insertValueText(const QString &text);
};
