#include "hintmanager.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace {
int currentPause = 500;
int currentHidePause = 2500;

void letPointerThrough(QWidget *tip)
{
    if (QWindow *window = tip->windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, true);
}

// Qt may make the tooltip's window anew as it shows it, dropping the flag;
// it is put back each time the window is made or shown. Until then the new
// window, under the pointer, takes the pointer from the widget, and the
// leave events it makes would end the tooltip: they are kept from the
// program while the pointer is still over the widget. (Installed on the
// application after the tooltip's own filter, this one is asked first.)
class PassThrough : public QObject {
public:
    PassThrough(QWidget *tip, QWidget *widget) : QObject(tip), m_tip(tip), m_widget(widget)
    {
        tip->installEventFilter(this);
        qApp->installEventFilter(this);
    }
    void setWidget(QWidget *widget) { m_widget = widget; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_tip
            && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange
                || event->type() == QEvent::PlatformSurface))
            QMetaObject::invokeMethod(
                this, [this] { letPointerThrough(m_tip); }, Qt::QueuedConnection);
        // The leave reaches the widget and every window around it.
        if (event->type() == QEvent::Leave && m_tip->isVisible() && m_widget
            && m_widget->rect().contains(m_widget->mapFromGlobal(QCursor::pos())))
            return true;
        return false;
    }

private:
    QWidget *m_tip;
    QPointer<QWidget> m_widget;
};
} // namespace

namespace HintManager {

int hintPause()
{
    return currentPause;
}

int hintHidePause()
{
    return currentHidePause;
}

void setHintPause(int milliseconds)
{
    currentPause = milliseconds;
}

void setHintHidePause(int milliseconds)
{
    currentHidePause = milliseconds;
}

void show(const QString &text, QPoint position, QWidget *widget, const QRect &cursorRect)
{
    // Qt puts a tooltip a little below and right of the point it is given.
    const QPoint qtOffset(2, 16);
    // A tooltip shows a value as text: what Qt would take for markup (a
    // picture to load, a font) is escaped and shown as typed.
    const QString shown = Qt::mightBeRichText(text)
                              ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped())
                              : text;
    QToolTip::showText(position - qtOffset, shown, widget, cursorRect, currentHidePause);
    // The tooltip's window is made anew at its first showing, so the
    // pointer is let through once it exists: over the tooltip it is still
    // over the row, and the list keeps it.
    // Qt's tooltip is the one window of the tooltip type.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowType() != Qt::ToolTip)
            continue;
        if (auto *pass = top->property("nomiradPassThrough").value<QObject *>())
            static_cast<PassThrough *>(pass)->setWidget(widget);
        else
            top->setProperty("nomiradPassThrough", QVariant::fromValue<QObject *>(new PassThrough(top, widget)));
        letPointerThrough(top);
    }
}

void hide()
{
    QToolTip::hideText();
}

} // namespace HintManager
