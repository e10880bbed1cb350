// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/opening_animation_window.h"

#include "runtime/application.h"
#include "runtime/runtime_error.h"
#include "runtime/units.h"
#include "shell/window_system.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// The classic desktop's minimum tracking size of a captioned window, in pixels.
constexpr int MinimumOuterWidth = 112;
constexpr int MinimumOuterHeight = 27;

// How long a step waits for its move to reach the screen (a window manager
// answers within a few ms; this bounds one that does not). The show waits
// longer, for the window to be mapped.
constexpr std::chrono::milliseconds StepWait{100};
constexpr std::chrono::milliseconds ShowWait{500};
// How long a paint may wait for its frame on the screen: a compositor on a
// loaded machine can take several frames; one that shows nothing (a
// minimized window) must not hold the growth for long.
constexpr std::chrono::milliseconds PaintWait{250};

int wholePixels(double twips)
{
    return static_cast<int>(std::lround(twips / runtime::TwipsPerPixel));
}

} // namespace

// Gives the window its own bounds back as soon as it leaves its normal state:
// a compositor gives a maximized window the size it chooses, and one that is
// not taken ends the connection.
class WindowExplodeTarget::StateWatch : public QObject
{
public:
    explicit StateWatch(WindowExplodeTarget &target)
        : m_target(target)
    {
        m_target.m_window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && !m_target.isInNormalState())
            m_target.releaseSize();
        return QObject::eventFilter(watched, event);
    }

private:
    WindowExplodeTarget &m_target;
};

namespace {

// Sizes a window once the compositor has given it back its normal state
// (Wayland): its first resize then, to the size it had before, is answered
// with the size it should have.
class SizeOnReturn : public QObject
{
public:
    SizeOnReturn(QWidget &window, const QSize &client)
        : QObject(&window)
        , m_window(window)
        , m_client(client)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && !m_window.isMaximized() && !m_window.isFullScreen()) {
            QTimer::singleShot(0, &m_window, [window = &m_window, client = m_client] { window->resize(client); });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
    QSize m_client;
};

} // namespace

WindowExplodeTarget::WindowExplodeTarget(QWidget &window, const QList<QWidget *> &controls,
                                         const QMargins &designFrame)
    : m_window(&window)
    , m_resizes(watchResizes(window))
    , m_designFrame(designFrame)
    , m_minimumSize(window.minimumSize())
    , m_maximumSize(window.maximumSize())
{
    for (QWidget *control : controls)
        m_controls.append(control);
    m_stateWatch = std::make_unique<StateWatch>(*this);
}

WindowExplodeTarget::~WindowExplodeTarget()
{
    m_stateWatch.reset();
    releaseSize();
}

void WindowExplodeTarget::releaseSize()
{
    if (!m_window || !m_askedOuter || !desktopSizesWindows())
        return;
    m_window->setMinimumSize(m_minimumSize);
    m_window->setMaximumSize(m_maximumSize);
}

bool WindowExplodeTarget::isInNormalState() const
{
    return !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QSize WindowExplodeTarget::outerSize() const
{
    if (m_askedOuter)
        return *m_askedOuter;
    return m_window->size().grownBy(m_designFrame);
}

int WindowExplodeTarget::width() const
{
    return runtime::pixelsToTwips(outerSize().width());
}

int WindowExplodeTarget::height() const
{
    return runtime::pixelsToTwips(outerSize().height());
}

// As on the classic desktop, a window with a title bar is never smaller than
// a minimum size (and a window of no size would be unmapped by X11). The
// growth then starts from that minimum, and the main menu ends about as wide
// as designed instead of cutting its buttons off.
QSize WindowExplodeTarget::takeOuterSize(double width, double height)
{
    const QSize outer(std::max(MinimumOuterWidth, wholePixels(width)), std::max(MinimumOuterHeight, wholePixels(height)));
    m_askedOuter = outer;
    return {std::max(1, outer.width() - m_designFrame.left() - m_designFrame.right()),
            std::max(1, outer.height() - m_designFrame.top() - m_designFrame.bottom())};
}

// Minimum and maximum at the size asked for: a window manager's minimum width
// or a compositor's late answer with an older size cannot change it. The
// bounds are widened first, so that the size is taken in one request.
void WindowExplodeTarget::sizeHeld(const QSize &client, const std::function<void()> &resize)
{
    if (!desktopSizesWindows()) {
        resize();
        return;
    }
    m_window->setMinimumSize(m_window->minimumSize().boundedTo(client));
    m_window->setMaximumSize(m_window->maximumSize().expandedTo(client));
    resize();
    m_window->setMinimumSize(client);
    m_window->setMaximumSize(client);
}

void WindowExplodeTarget::move(float left, float top, double width, double height)
{
    if (!isInNormalState())
        runtime::raise(runtime::ErrorCode::FormMinimizedOrMaximized);
    const QSize client = takeOuterSize(width, height);
    // A size set before the first show is the size the window is created with.
    if (m_window->isVisible())
        m_resizes->expect(client);
    // Where windows cannot be placed, asking would only earn a warning.
    if (!platformPlacesWindows()) {
        sizeHeld(client, [&] { m_window->resize(client); });
        return;
    }
    // The frame the desktop draws, where it has drawn one yet, sets where the
    // client stands in the outer frame placed at left, top.
    QMargins drawn = frameMargins(*m_window);
    if (drawn.isNull())
        drawn = m_designFrame;
    // Place and size in one request: a move after a resize would ask the
    // window system again for the size it had before.
    const QRect geometry(QPoint(wholePixels(left) + drawn.left(), wholePixels(top) + drawn.top()), client);
    sizeHeld(client, [&] { m_window->setGeometry(geometry); });
}

void WindowExplodeTarget::resize(double width, double height)
{
    if (isGone())
        runtime::raise(runtime::ErrorCode::FormMinimizedOrMaximized);
    const QSize client = takeOuterSize(width, height);
    if (!isInNormalState()) {
        // A compositor sizes a maximized window itself, and gives it back
        // the size it had when it comes back from it.
        if (platformPlacesWindows() || m_window->isMinimized()) {
            m_window->resize(client);
        } else {
            delete m_sizeOnReturn;
            m_sizeOnReturn = new SizeOnReturn(*m_window, client);
        }
        return;
    }
    if (m_window->isVisible())
        m_resizes->expect(client);
    sizeHeld(client, [&] { m_window->resize(client); });
}

bool WindowExplodeTarget::isPlacedForFirstSize() const
{
    return !platformPlacesWindows();
}

void WindowExplodeTarget::show()
{
    m_shown = true;
    m_window->show();
}

bool WindowExplodeTarget::standsOnScreen() const
{
    const QWindow *handle = m_window->windowHandle();
    return handle && handle->isExposed() && m_resizes->isCarriedOut();
}

void WindowExplodeTarget::waitUntilOnScreen()
{
    const bool mapped = m_window->windowHandle() && m_window->windowHandle()->isExposed();
    runtime::processEventsUntil([this] { return isGone() || standsOnScreen(); }, mapped ? StepWait : ShowWait);
    if (isGone())
        return;
    // Painted now at the size it stands at, whatever was painted before the
    // window system had carried the resize out.
    m_window->repaint();
    if (!isGone())
        m_resizes->waitUntilPaintShown(PaintWait);
}

void WindowExplodeTarget::setControlsVisible(bool visible)
{
    for (const QPointer<QWidget> &control : std::as_const(m_controls)) {
        if (control)
            control->setVisible(visible);
    }
}

int WindowExplodeTarget::screenWidth() const
{
    return runtime::screenWidthTwips();
}

int WindowExplodeTarget::screenHeight() const
{
    return runtime::screenHeightTwips();
}

void WindowExplodeTarget::doEvents()
{
    runtime::doEvents();
}

bool WindowExplodeTarget::isGone() const
{
    return m_window.isNull() || (m_shown && m_window->isHidden());
}

} // namespace shell
