#include "windowframe.h"
#include "x11window.h"

#include <QEvent>
#include <QScopeGuard>
#include <climits>
#include <QWidget>
#include <QWindow>

namespace WindowFrame {

namespace {

struct Frame {
    QMargins margins;
    bool known; // false: a guess, until the window manager has said
};

Frame frameOf(QWidget *window)
{
    // Once the window manager has framed the window, Qt knows the frame,
    // and keeps it while the window is hidden.
    if (window->testAttribute(Qt::WA_WState_Created)) {
        const QRect frame = window->frameGeometry(), inner = window->geometry();
        if (frame != inner)
            return {QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                             frame.bottom() - inner.bottom()),
                    true};
    }
    // Before its answer about this window, the frame it gave the last one
    // is the best guess: the program's windows are framed alike.
    const std::optional<QMargins> told = X11Window::frameExtents(window);
    const QMargins device = told.value_or(X11Window::lastFrameExtents());
    // The window manager speaks in the screen's pixels, Qt in its own,
    // which are larger on a scaled screen.
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    return {QMargins(logical(device.left()), logical(device.top()), logical(device.right()), logical(device.bottom())),
            told.has_value()};
}

} // namespace

QMargins margins(QWidget *window)
{
    return frameOf(window).margins;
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
    // The window was put here as it stands: the rule leaves it until the
    // next move.
    void accept(QPoint frameTopLeft) { m_refusedAt = frameTopLeft; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown: its window's exposure is the moment it is on the screen.
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle() && !m_exposureWatched) {
            m_exposureWatched = true;
            m_window->windowHandle()->installEventFilter(this);
        }
        const bool moved = watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize);
        const bool exposed = watched != m_window && event->type() == QEvent::Expose;
        if ((moved || exposed) && m_window->isVisible() && !m_correcting) {
            // After the event, when Qt's idea of the frame is up to date.
            QMetaObject::invokeMethod(
                this, [this] { correct(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void correct()
    {
        // Not on the screen yet: the window manager is still taking it in,
        // and its place then is not one to correct. Its exposure comes next.
        if (!m_window->isVisible() || !X11Window::isViewable(m_window))
            return;
        // Where the window is now, asked of the display: the event that
        // brought us here may tell of a place it has left since (the window
        // manager still framing it on a busy machine), and a correction
        // reckoned from that would move it there for good.
        QRect frame = geometry(m_window);
        if (const std::optional<QPoint> inner = X11Window::innerTopLeft(m_window)) {
            const QMargins m = margins(m_window);
            frame.moveTopLeft(*inner - QPoint(m.left(), m.top()));
        }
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
    bool m_exposureWatched = false;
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

namespace {

// The inner area put where a frame with these margins has its top left
// corner at the point. QWidget::move adds the frame Qt last knew of, none
// before the window is made; that is taken off again.
void moveInnerArea(QWidget *window, QPoint frameTopLeft, const QMargins &m)
{
    const QPoint inner = frameTopLeft + QPoint(m.left(), m.top());
    window->winId();
    window->move(inner - (window->geometry().topLeft() - window->pos()));
}

// Placements running now: the outermost one is what is repeated.
int placing = 0;

// Where the frame is only guessed when the window is placed (the window
// manager has not answered yet, or never tells), the placement is made
// again once the frame is known: as the window is shown if the answer has
// come by then, when it comes, or once the window is framed on screen.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget *window, std::function<void()> placement)
        : QObject(window), m_window(window), m_placement(std::move(placement))
    {
        window->installEventFilter(this);
        connect(&X11Window::frameExtentsWatch(), &X11Window::FrameExtentsWatch::changed, this, [this](WId id) {
            if (m_window->testAttribute(Qt::WA_WState_Created) && id == m_window->winId())
                QMetaObject::invokeMethod(
                    this, [this] { placeAgain(); }, Qt::QueuedConnection);
        });
    }
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Shown: before it is mapped if the answer is there, else once it
        // is framed. Moved: once the move is over.
        if (event->type() == QEvent::Show)
            placeAgain();
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            QMetaObject::invokeMethod(
                this, [this] { placeAgain(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void placeAgain()
    {
        if (m_done || !frameOf(m_window).known)
            return;
        m_done = true;
        deleteLater();
        m_window->removeEventFilter(this);
        disconnect(&X11Window::frameExtentsWatch(), nullptr, this, nullptr);
        place(m_window, m_placement);
    }
    QWidget *m_window;
    std::function<void()> m_placement;
    bool m_done = false;
};

} // namespace

void place(QWidget *window, const std::function<void()> &placement)
{
    // Reckoned from a guess: the window is not made yet, or not framed.
    const bool guessed = placing == 0 && !frameOf(window).known;
    ++placing;
    const auto over = qScopeGuard([] { --placing; });
    placement();
    if (placing > 1)
        return;
    for (QObject *child : window->children())
        if (auto *pending = dynamic_cast<PlaceWhenFramed *>(child); pending && !pending->done())
            delete pending;
    if ((guessed || !frameOf(window).known) && !window->isVisible())
        new PlaceWhenFramed(window, placement);
}

void moveTo(QWidget *window, QPoint frameTopLeft)
{
    place(window, [window, frameTopLeft] {
        QPoint at = frameTopLeft;
        if (RuleFilter *rule = ruleOf(window))
            at = rule->apply(QRect(at, geometry(window).size()));
        RuleFilter::placeFrame(window, at);
    });
}

void restoreTo(QWidget *window, QPoint frameTopLeft)
{
    place(window, [window, frameTopLeft] {
        RuleFilter::placeFrame(window, frameTopLeft);
        if (RuleFilter *rule = ruleOf(window))
            rule->accept(frameTopLeft);
    });
}

void RuleFilter::placeFrame(QWidget *window, QPoint frameTopLeft)
{
    moveInnerArea(window, frameTopLeft, margins(window));
}

} // namespace WindowFrame
