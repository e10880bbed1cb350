#include "shell/window_explode_target.h"

#include "runtime/application.h"
#include "runtime/runtime_error.h"
#include "runtime/units.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// "Can't move or size a minimized or maximized window", as the classic
// run-time numbers it.
constexpr auto CannotMoveMinimizedOrMaximized = static_cast<runtime::ErrorCode>(384);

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
        runtime::raise(CannotMoveMinimizedOrMaximized);
    // At least one pixel of client area: a window of no size is unmapped by
    // X11 and would vanish from the screen while it grows.
    const QMargins f = frame();
    const int clientWidth = std::max(1, wholePixels(width) - f.left() - f.right());
    const int clientHeight = std::max(1, wholePixels(height) - f.top() - f.bottom());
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
