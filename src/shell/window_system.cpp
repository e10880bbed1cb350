// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_system.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace shell {

#if QT_CONFIG(xcb)
namespace {

// The X server's connection on the xcb platform; other platforms may offer
// the interface with no connection behind it.
xcb_connection_t *x11Connection()
{
    if (!framesComeFromWindowManager())
        return nullptr;
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<quint16>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's 32-bit values, empty when the window has none.
std::vector<quint32> cardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t type, quint32 maximum)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maximum), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

bool windowManagerOffers(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t feature)
{
    // Enough for every atom a window manager announces.
    constexpr quint32 MaximumAtoms = 4096;
    const auto supported = cardinals(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, MaximumAtoms);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

// A frame measured in the X server's device pixels, in the widget's own.
QMargins logicalMargins(const QWidget &window, int left, int top, int right, int bottom)
{
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(left), logical(top), logical(right), logical(bottom));
}

void requestFrameExtents(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// Watches the server's configure notices of the window, its own (real) and
// the window manager's (synthetic) alike.
class X11ResizeWatch : public ResizeWatch, public QAbstractNativeEventFilter
{
public:
    explicit X11ResizeWatch(QWidget &window)
        : m_window(&window)
        , m_id(static_cast<xcb_window_t>(window.winId()))
    {
        qApp->installNativeEventFilter(this);
    }
    ~X11ResizeWatch() override { qApp->removeNativeEventFilter(this); }

    void expect(const QSize &size) override
    {
        const qreal ratio = m_window ? m_window->devicePixelRatioF() : 1.0;
        m_expected = QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
        // At a fractional scale Qt may round the window's edges rather than
        // its size: one device pixel either way is the same size.
        m_slack = qFuzzyCompare(ratio, std::round(ratio)) ? 0 : 1;
    }

    bool isCarriedOut() const override
    {
        return m_expected.isEmpty()
               || (std::abs(m_expected.width() - m_serverSize.width()) <= m_slack
                   && std::abs(m_expected.height() - m_serverSize.height()) <= m_slack);
    }

    // The server draws what it is sent at once.
    void waitUntilPaintShown(std::chrono::milliseconds) override {}

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_CONFIGURE_NOTIFY) {
            const auto *notice = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (notice->window == m_id)
                m_serverSize = QSize(notice->width, notice->height);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    xcb_window_t m_id;
    QSize m_expected;
    int m_slack = 0;
    QSize m_serverSize;
};

} // namespace
#endif

namespace {

class ClientResizeWatch : public QObject, public ResizeWatch
{
public:
    explicit ClientResizeWatch(QWidget &window)
        : m_window(&window)
    {
    }

    void expect(const QSize &) override {}
    bool isCarriedOut() const override { return true; }

    // Qt delivers an update request when the compositor is ready for the
    // window's next frame, that is once the last one is on the screen.
    void waitUntilPaintShown(std::chrono::milliseconds bound) override
    {
        const QPointer<QWindow> handle = m_window ? m_window->windowHandle() : nullptr;
        if (!handle)
            return;
        m_frameRequested = false;
        handle->installEventFilter(this);
        handle->requestUpdate();
        processEventsUntil([this, &handle] { return m_frameRequested || !handle; }, bound);
        if (handle)
            handle->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            m_frameRequested = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
    bool m_frameRequested = false;
};

} // namespace

std::optional<QMargins> askFrameBeforeShow(QWidget &window, std::chrono::milliseconds timeout)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = x11Connection();
    if (!connection || window.isVisible())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !windowManagerOffers(connection, root, request))
        return std::nullopt;
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    requestFrameExtents(connection, root, id, request);
    // The answer is a property on the window; Qt's event loop need not run
    // for it, so a short poll is enough.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        const auto frame = cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            // left, right, top, bottom, in device pixels
            const auto pixels = [&frame](std::size_t index) { return static_cast<int>(frame[index]); };
            return logicalMargins(window, pixels(0), pixels(2), pixels(1), pixels(3));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
#else
    Q_UNUSED(window);
    Q_UNUSED(timeout);
    return std::nullopt;
#endif
}

void keepOutOfTaskbar(QWidget &window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = x11Connection();
    if (!connection || window.isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Qt adds its own states to the property when it maps the window and keeps
    // those already there.
    const std::array<xcb_atom_t, 2> states{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<quint32>(states.size()), states.data());
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

std::unique_ptr<ResizeWatch> watchResizes(QWidget &window)
{
#if QT_CONFIG(xcb)
    if (x11Connection())
        return std::make_unique<X11ResizeWatch>(window);
#endif
    return std::make_unique<ClientResizeWatch>(window);
}

void processEventsUntil(const std::function<bool()> &done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound, Qt::PreciseTimer);
    // Wakes the wait up at the deadline if nothing else comes; set again if
    // it went off a little early, or the wait would last until some other
    // event came.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    while (!done() && !deadline.hasExpired()) {
        if (!alarm.isActive())
            alarm.start(std::max(std::chrono::milliseconds(1), std::chrono::ceil<std::chrono::milliseconds>(
                                                                    deadline.remainingTimeAsDuration())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

std::optional<QMargins> frameInWindowTree(QWidget &window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.isVisible())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The window manager's frame is the ancestor just below the root.
    xcb_window_t frame = id;
    xcb_window_t root = XCB_WINDOW_NONE;
    for (xcb_window_t current = id;;) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr));
        if (!tree)
            return std::nullopt;
        root = tree->root;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = current = tree->parent;
    }
    if (frame == id)
        return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const Reply<xcb_get_geometry_reply_t> inner(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, frame, 0, 0), nullptr));
    if (!outer || !inner || !origin)
        return std::nullopt;
    // The frame's own border counts, as the window manager draws it too.
    const int border = outer->border_width;
    const int left = origin->dst_x + border;
    const int top = origin->dst_y + border;
    const int right = outer->width + 2 * border - inner->width - left;
    const int bottom = outer->height + 2 * border - inner->height - top;
    return logicalMargins(window, left, top, right, bottom);
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

QMargins frameMargins(const QWidget &window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool framesComeFromWindowManager()
{
    return QGuiApplication::platformName() == u"xcb";
}

bool platformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace shell
