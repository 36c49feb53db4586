/*
 * Talks to the X server and the window manager over the connection Qt already holds. Property
 * reads wait for their reply, while requests to the window manager go to the root window as client
 * messages and are answered later. For a window's frame, frameExtents() reads the property or asks
 * for it, the native event filter hears the property change, and the watch's signal tells
 * listeners to read again. The last extents read are shared by all windows as a guess. Without an
 * X11 connection the public calls fall back to a neutral result.
 */
#include "x11window.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

xcb_connection_t *connection()
{
    // Null before the application object exists and on any platform other than X11; callers test
    // for it before sending anything.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 0 has the server create the atom if nobody has used the name yet, so XCB_ATOM_NONE comes
    // back only when the request fails. Each call waits for a round trip to the server.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::vector<uint32_t> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    std::vector<uint32_t> values;
    // The length counts 32-bit units, so at most 1024 values are read and a longer list is cut
    // there.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    // An absent property is reported with format 0, and one of another type with no value, so both
    // end as an empty list, as a failed request does.
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The length is in bytes: 16 bytes make 4 values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

bool isMapped(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    // A window that is mapped inside an unmapped parent counts as mapped here, unlike in
    // isViewable(). A failed request counts as unmapped.
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    free(reply);
    return mapped;
}

void sendToRoot(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    // The message holds five 32-bit values, so a caller must not pass more; those left out stay
    // zero.
    std::copy(data.begin(), data.end(), event.data.data32);
    // The event goes to the root, where the window manager listens with these masks; event.window
    // names the window it is about.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// Whether a window manager runs that answers a request for a window's frame.
bool answersFrameRequests(xcb_connection_t *c)
{
    const std::vector<uint32_t> supported = cardinals(c, rootOf(c), atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), atom(c, "_NET_REQUEST_FRAME_EXTENTS")) != supported.end();
}

} // namespace

namespace X11Window {

bool available()
{
    return connection() != nullptr;
}

void setState(QWidget *window, const char *stateAtom, bool on)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t state = atom(c, stateAtom);
    // Once a window is mapped its state belongs to the window manager, which must be asked to
    // change it. Before that no one manages the window, so the property is written directly.
    if (isMapped(c, id)) {
        // First 1 to add or 0 to remove, then the one atom to change; the later 1 marks the
        // request as coming from an ordinary application.
        sendToRoot(c, id, netWmState, {on ? 1u : 0u, state, 0, 1, 0});
    } else {
        std::vector<uint32_t> states = cardinals(c, id, netWmState, XCB_ATOM_ATOM);
        // Taking the atom out first serves both cases: removal is then complete, and adding cannot
        // leave it twice. Adding A to [A, B] gives [B, A], with the other states kept.
        states.erase(std::remove(states.begin(), states.end(), state), states.end());
        if (on)
            states.push_back(state);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                            states.data());
    }
    // xcb buffers requests, and nothing here waits for a reply after the change, so without the
    // flush it could sit unsent.
    xcb_flush(c);
}

namespace {
// In device pixels, as the window manager gave them; zero margins until a first answer is read.
QMargins lastExtents;
}

QMargins lastFrameExtents()
{
    return lastExtents;
}

bool isViewable(QWidget *window)
{
    xcb_connection_t *c = connection();
    // The created test comes before winId(), which would otherwise make the native window just to
    // answer a question about it.
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return true;
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window->winId())), nullptr);
    // A failed request counts as viewable, like the case where nothing can be asked, so a caller
    // waiting for this is not held up for good.
    const bool viewable = !reply || reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

std::optional<QPoint> innerTopLeft(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    // Translates the window's own corner (0, 0) into root coordinates, which holds however deep
    // the window manager has nested it in frames.
    xcb_translate_coordinates_reply_t *reply =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootOf(c), 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint device(reply->dst_x, reply->dst_y);
    free(reply);
    const qreal ratio = window->devicePixelRatioF();
    // From device pixels to Qt's: at a ratio of 1.5, x = 300 becomes 200.
    return QPoint(qRound(device.x() / ratio), qRound(device.y() / ratio));
}

std::optional<QMargins> frameExtents(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    frameExtentsWatch(); // so that the answer is heard
    // Makes the native window if there is none yet, since both the property and the request need
    // an id.
    const xcb_window_t id = xcb_window_t(window->winId());
    const std::vector<uint32_t> v = cardinals(c, id, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // The property's order differs from that of QMargins, hence the swapped indices: 1, 2, 30, 4
    // becomes left 1, top 30, right 2, bottom 4.
    if (v.size() >= 4)
        return lastExtents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
    // Keyed by X window id, so a widget whose native window is made anew under another id is asked
    // about again. Whether the window manager answers at all is looked up once and kept for the
    // whole run.
    static QSet<xcb_window_t> asked;
    static const bool answers = answersFrameRequests(c);
    if (answers && !asked.contains(id)) {
        asked.insert(id);
        sendToRoot(c, id, atom(c, "_NET_REQUEST_FRAME_EXTENTS"), {0, 0, 0, 0, 0});
        xcb_flush(c);
    }
    return std::nullopt;
}

namespace {

// Qt selects property changes on its windows; the frame extents' are
// passed on, and Qt still handles each event.
class FrameExtentsFilter : public QAbstractNativeEventFilter {
public:
    explicit FrameExtentsFilter(xcb_atom_t extents) : m_extents(extents) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit only marks an event sent by another client; masked off, the type compares
        // equal either way.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom == m_extents)
            emit frameExtentsWatch().changed(WId(notify->window));
        return false;
    }

private:
    xcb_atom_t m_extents;
};

} // namespace

FrameExtentsWatch &frameExtentsWatch()
{
    // Made on the first call and shared from then on. The filter goes in only if there is a
    // connection at that moment; otherwise the object exists for listeners to connect to, but its
    // signal stays silent.
    static FrameExtentsWatch *watch = [] {
        auto *created = new FrameExtentsWatch;
        if (xcb_connection_t *c = connection()) {
            created->setParent(qApp); // goes with the application
            qApp->installNativeEventFilter(new FrameExtentsFilter(atom(c, "_NET_FRAME_EXTENTS")));
        }
        return created;
    }();
    return *watch;
}

} // namespace X11Window
