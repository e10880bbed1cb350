// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_explode_target.h"

#include "runtime/application.h"
#include "runtime/runtime_error.h"
#include "runtime/units.h"
#include "shell/window_system.h"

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
// answers within a few ms; this bounds one that does not). The
// first step may wait longer, for the window manager to frame the window.
constexpr std::chrono::milliseconds StepWait{100};
constexpr std::chrono::milliseconds FrameWait{500};
// How long the window manager may take to say which frame it will give.
constexpr std::chrono::milliseconds FrameAnswerWait{250};

int wholePixels(double twips)
{
    return static_cast<int>(std::lround(twips / runtime::TwipsPerPixel));
}

} // namespace

WindowExplodeTarget::WindowExplodeTarget(QWidget &window, const QList<QWidget *> &controls,
                                         const QMargins &designFrame)
    : m_window(&window)
    , m_expectedFrame(designFrame)
{
    for (QWidget *control : controls)
        m_controls.append(control);
    m_resizes = watchResizes(window);
    if (window.isVisible())
        return;
    if (const std::optional<QMargins> announced = askFrameBeforeShow(window, FrameAnswerWait)) {
        m_expectedFrame = *announced;
        m_countExpectedFrame = true;
    } else {
        m_awaitingFrame = framesComeFromWindowManager();
    }
}

bool WindowExplodeTarget::isInNormalState() const
{
    return !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

WindowExplodeTarget::~WindowExplodeTarget() = default;

bool WindowExplodeTarget::isFramed() const
{
    return !frameMargins(*m_window).isNull();
}

QMargins WindowExplodeTarget::frame() const
{
    const QMargins reported = frameMargins(*m_window);
    if (reported.isNull() && (!m_window->isVisible() || m_countExpectedFrame || m_awaitingFrame))
        return m_expectedFrame;
    return reported;
}

int WindowExplodeTarget::width() const
{
    const QMargins f = frame();
    return runtime::pixelsToTwips(m_window->width() + f.left() + f.right());
}

int WindowExplodeTarget::height() const
{
    const QMargins f = frame();
    return runtime::pixelsToTwips(m_window->height() + f.top() + f.bottom());
}

void WindowExplodeTarget::move(float left, float top, double width, double height)
{
    if (!isInNormalState())
        runtime::raise(runtime::ErrorCode::FormMinimizedOrMaximized);
    // As on the classic desktop, a window with a title bar is never smaller
    // than a minimum size (and a window of no size would be unmapped by X11).
    // The growth then starts from that minimum, and the main menu ends about
    // as wide as designed instead of cutting its buttons off.
    const QMargins f = frame();
    const int outerWidth = std::max(MinimumOuterWidth, wholePixels(width));
    const int outerHeight = std::max(MinimumOuterHeight, wholePixels(height));
    const int clientWidth = std::max(1, outerWidth - f.left() - f.right());
    const int clientHeight = std::max(1, outerHeight - f.top() - f.bottom());
    // A size set before the first show is the size the window is created with.
    if (m_window->isVisible())
        m_resizes->expect({clientWidth, clientHeight});
    // Where windows cannot be placed, asking would only earn a warning.
    if (!platformPlacesWindows()) {
        m_window->resize(clientWidth, clientHeight);
        return;
    }
    // Place and size in one request: a move after a resize would ask the
    // window system again for the size it had before.
    m_window->setGeometry(wholePixels(left) + f.left(), wholePixels(top) + f.top(), clientWidth, clientHeight);
}

void WindowExplodeTarget::show()
{
    m_window->show();
}

// Mapped, framed if a frame is awaited, and at the size last asked for. A
// frame found in the window tree is kept for the later steps.
bool WindowExplodeTarget::standsOnScreen()
{
    const QWindow *handle = m_window->windowHandle();
    if (!handle || !handle->isExposed() || !m_resizes->isCarriedOut())
        return false;
    if (!m_awaitingFrame || isFramed())
        return true;
    if (const std::optional<QMargins> framed = frameInWindowTree(*m_window)) {
        m_expectedFrame = *framed;
        m_countExpectedFrame = true;
        return true;
    }
    return false;
}

void WindowExplodeTarget::waitUntilOnScreen()
{
    processEventsUntil([this] { return isGone() || standsOnScreen(); }, m_awaitingFrame ? FrameWait : StepWait);
    m_awaitingFrame = false;
    if (isGone())
        return;
    // Painted now at the size it stands at, whatever was painted before the
    // window system had carried the resize out.
    m_window->repaint();
    if (!isGone())
        m_resizes->waitUntilPaintShown(StepWait);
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
    return m_window.isNull() || m_window->isHidden();
}

} // namespace shell
