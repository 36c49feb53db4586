#include "windowframe.h"
#include "x11window.h"

#include <QEvent>
#include <climits>
#include <QWidget>

namespace WindowFrame {

QMargins margins(QWidget *window)
{
    // Once the window manager has framed the window, Qt knows the frame,
    // and keeps it while the window is hidden.
    if (window->testAttribute(Qt::WA_WState_Created)) {
        const QRect frame = window->frameGeometry(), inner = window->geometry();
        if (frame != inner)
            return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
    }
    // The window manager speaks in the screen's pixels, Qt in its own,
    // which are larger on a scaled screen.
    const QMargins device = X11Window::frameExtents(window).value_or(QMargins());
    const qreal ratio = window->devicePixelRatioF();
    if (ratio == 1.0)
        return device;
    const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(device.left()), logical(device.top()), logical(device.right()), logical(device.bottom()));
}

QRect geometry(QWidget *window)
{
    return window->geometry().marginsAdded(margins(window));
}

namespace {

class RuleFilter : public QObject {
public:
    RuleFilter(QWidget *window, PositionRule rule) : QObject(window), m_window(window), m_rule(std::move(rule))
    {
        window->installEventFilter(this);
    }
    QPoint apply(const QRect &frame) const { return m_rule(frame); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_window->isVisible()
            && !m_correcting) {
            // After the event, when Qt's idea of the frame is up to date.
            QMetaObject::invokeMethod(
                this, [this] { correct(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void correct()
    {
        if (!m_window->isVisible())
            return;
        const QRect frame = geometry(m_window);
        const QPoint wanted = m_rule(frame);
        // A window manager that puts the window back where it was each time
        // is not fought with.
        if (wanted != frame.topLeft() && frame.topLeft() != m_refusedAt) {
            m_refusedAt = frame.topLeft();
            m_correcting = true;
            placeFrame(m_window, wanted);
            m_correcting = false;
        } else if (wanted == frame.topLeft()) {
            m_refusedAt = QPoint(INT_MIN, INT_MIN);
        }
    }
    QWidget *m_window;
    PositionRule m_rule;
    bool m_correcting = false;
    QPoint m_refusedAt{INT_MIN, INT_MIN};

public:
    static void placeFrame(QWidget *window, QPoint frameTopLeft);
};

RuleFilter *ruleOf(QWidget *window)
{
    for (QObject *child : window->children())
        if (auto *rule = dynamic_cast<RuleFilter *>(child))
            return rule;
    return nullptr;
}

} // namespace

void setPositionRule(QWidget *window, PositionRule rule)
{
    delete ruleOf(window);
    if (rule)
        new RuleFilter(window, std::move(rule));
}

void moveTo(QWidget *window, QPoint frameTopLeft)
{
    if (RuleFilter *rule = ruleOf(window))
        frameTopLeft = rule->apply(QRect(frameTopLeft, geometry(window).size()));
    RuleFilter::placeFrame(window, frameTopLeft);
}

namespace {

// Where the frame could not be known before the window was shown (a window
// manager that does not tell, or none), the window is put right once it is
// framed, the first time only.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget *window, QPoint frameTopLeft) : QObject(window), m_window(window), m_at(frameTopLeft)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            QMetaObject::invokeMethod(
                this, [this] { place(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void place()
    {
        if (!m_window->isVisible() || m_window->frameGeometry() == m_window->geometry())
            return; // not framed yet
        const QPoint at = m_at;
        deleteLater();
        m_window->removeEventFilter(this);
        if (m_window->frameGeometry().topLeft() != at)
            m_window->move(at); // frame-inclusive now that Qt knows the frame
    }
    QWidget *m_window;
    QPoint m_at;
};

} // namespace

void RuleFilter::placeFrame(QWidget *window, QPoint frameTopLeft)
{
    for (QObject *child : window->children())
        if (auto *pending = dynamic_cast<PlaceWhenFramed *>(child))
            delete pending;
    const QMargins m = margins(window);
    if (m.isNull() && !window->isVisible())
        new PlaceWhenFramed(window, frameTopLeft);
    const QPoint inner = frameTopLeft + QPoint(m.left(), m.top());
    // QWidget::move adds the frame Qt last knew of, none before the window
    // is made; that is taken off again, so the inner area lands where asked.
    window->winId();
    window->move(inner - (window->geometry().topLeft() - window->pos()));
}

} // namespace WindowFrame
