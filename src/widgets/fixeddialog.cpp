/*
 * Shuts off the ways a QDialog closes by itself: the close event is ignored, Escape is consumed,
 * and Enter reaches only an enabled push button that has the focus. Call fixLayout once the form
 * is complete, since it freezes the size of that moment.
 */
#include "fixeddialog.h"
#include "desktop/formfont.h"
#include "desktop/taskbar.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

FixedDialog::FixedDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Window-modal, so what is outside the program's main window (the tray
    // menu) stays usable while the dialog is open.
    setWindowModality(Qt::WindowModal);
}

void FixedDialog::fixLayout()
{
    useFormFont(this);
    setFixedSize(size());
}

int FixedDialog::showModal()
{
    taskbar().hideButton(this);
    return exec();
}

void FixedDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void FixedDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        // Accepted even when no button was clicked, so QDialog does not go on to press its default
        // button.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
