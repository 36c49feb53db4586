/*
 * Shows a window and queues one minimize at its first expose or paint event.
 */
#include "minimizewhenexposed.h"

#include <QEvent>
#include <QWidget>

namespace {

class MinimizeWhenExposed : public QObject {
public:
    explicit MinimizeWhenExposed(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint) {
            // Removed at once, so a further Expose or Paint cannot queue a second minimize.
            m_window->removeEventFilter(this);
            QMetaObject::invokeMethod(
                m_window, [w = m_window] { w->showMinimized(); }, Qt::QueuedConnection);
            // Not a plain delete: this object's own eventFilter is still running.
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void showMinimizedOnceExposed(QWidget *window)
{
    // The window owns the filter, which must be installed before show() to see the first event.
    new MinimizeWhenExposed(window);
    window->show();
}
