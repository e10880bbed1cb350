#include "shell/window_explode_target.h"

#include "runtime/application.h"
#include "runtime/runtime_error.h"
#include "runtime/units.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// The classic desktop's minimum tracking size of a captioned window, in pixels.
constexpr int MinimumOuterWidth = 112;
constexpr int MinimumOuterHeight = 27;

int wholePixels(double twips)
{
    return static_cast<int>(std::lround(twips / runtime::TwipsPerPixel));
}

} // namespace

WindowExplodeTarget::WindowExplodeTarget(QWidget &window, const QList<QWidget *> &controls,
                                         const QMargins &frameBeforeShow)
    : m_window(&window)
    , m_frameBeforeShow(frameBeforeShow)
{
    for (QWidget *control : controls)
        m_controls.append(control);
}

bool WindowExplodeTarget::isInNormalState() const
{
    return !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QMargins WindowExplodeTarget::frame() const
{
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    if (outer == inner && !m_window->isVisible())
        return m_frameBeforeShow;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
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
    m_window->resize(clientWidth, clientHeight);
    m_window->move(wholePixels(left), wholePixels(top));
}

void WindowExplodeTarget::show()
{
    m_window->show();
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
