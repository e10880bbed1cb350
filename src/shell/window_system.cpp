// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_system.h"

#include "runtime/application.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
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

namespace shell {

namespace {

// One refresh of the screen the window stands on (60 Hz where the screen
// does not say).
std::chrono::milliseconds framePeriod(const QWidget &window)
{
    constexpr double UsualRate = 60;
    const QScreen *screen = window.screen();
    const double rate = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : UsualRate;
    return std::chrono::milliseconds(static_cast<long>(std::ceil(1000 / rate)));
}

} // namespace

#if QT_CONFIG(xcb)
namespace {

// The X server's connection on the xcb platform; other platforms may offer
// the interface with no connection behind it.
xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != u"xcb")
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

    // The server draws what it has been sent at once; the screen shows it at
    // its next refresh. Standing for a whole frame period, the paint is on
    // the screen for at least one refresh, whenever that falls.
    void waitUntilPaintShown(std::chrono::milliseconds bound) override
    {
        if (!m_window)
            return;
        xcb_connection_t *connection = x11Connection();
        const Reply<xcb_get_input_focus_reply_t> roundTrip(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        runtime::processEventsUntil([] { return false; }, std::min(bound, framePeriod(*m_window)));
    }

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
        runtime::processEventsUntil([this, &handle] { return m_frameRequested || !handle; }, bound);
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

QMargins frameMargins(const QWidget &window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool desktopSizesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == u"xcb" || platform.startsWith(QLatin1String("wayland"));
}

bool platformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace shell
