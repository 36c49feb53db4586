#pragma once
#include <QDialog>

// A dialog that only its own buttons close: a fixed single border with no
// caption buttons and no system menu; Escape and the window manager's
// close do nothing; Enter or Space presses the focused button, and no
// button is pressed by Enter from elsewhere. It belongs to the window it
// is made for: transient for it, modal over it alone, and without a
// taskbar button of its own.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FixedDialog(QWidget *parent = nullptr);
    // Shows the dialog modally over its parent window; returns the result.
    int showModal();
    // After the form is set up: the forms' font, and the size the form gives.
    void fixLayout();

    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
