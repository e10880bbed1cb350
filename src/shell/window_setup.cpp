// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_setup.h"

#include "shell/window_system.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace shell {

namespace {

// Places top-level windows by computing a frame rectangle and moving the window to its top left
// corner. Cascading walks diagonal offsets from a start frame, clamps each to the available screen
// area and takes the first that neither covers the anchor nor shares another window's corner.
constexpr int CascadeStep = 32;

// QRect's right() is left + width - 1, hence the + 1: in an area 0 to 1919, a frame 400 wide goes
// no further left than 1520. The outer max wins for a frame larger than the area, keeping its top
// left corner in sight.
QRect clampedInto(QRect frame, const QRect &area)
{
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return frame;
}

QList<QRect> otherWindowFrames(const QWidget &window)
{
    QList<QRect> frames;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        // The anchor is not excluded, so a candidate on its exact corner is refused too.
        if (other != &window && other->isVisible())
            frames << other->frameGeometry();
    }
    return frames;
}

bool isGoodPlace(const QRect &frame, const QRect &anchorFrame, const QList<QRect> &others)
{
    if (anchorFrame.isValid() && frame.contains(anchorFrame))
        return false;
    return std::none_of(others.begin(), others.end(),
                        [&frame](const QRect &other) { return other.topLeft() == frame.topLeft(); });
}

} // namespace

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.rect();
        frame.moveCenter(screen->geometry().center());
        window.move(frame.topLeft());
    }
}

void placeCascaded(QWidget &window, const QWidget *anchor, int steps)
{
    const bool anchored = anchor && anchor->isVisible();
    const QScreen *screen = anchored ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Must precede the reading of size() below.
    window.adjustSize();
    // The window manager will frame the new window as it framed the anchor.
    const QRect anchorFrame = anchored ? anchor->frameGeometry() : QRect();
    QRect start(QPoint(), window.size().grownBy(anchored ? frameMargins(*anchor) : QMargins()));
    if (anchored)
        start.moveTopLeft(anchorFrame.topLeft());
    else
        start.moveCenter(area.center());
    const QList<QRect> others = otherWindowFrames(window);
    // Down and away from the anchor first; where the screen's edge stops
    // that, the other diagonals and farther steps.
    const std::array<QPoint, 4> directions{QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1), QPoint(-1, -1)};
    // The fallback if all 20 candidates are refused; it may then share a corner with another
    // window.
    QRect chosen = clampedInto(start.translated(directions[0] * steps * CascadeStep), area);
    for (int distance = steps; distance <= steps + 4; ++distance) {
        for (const QPoint &direction : directions) {
            // Clamped before the test, since clamping can push different offsets onto one place.
            const QRect candidate = clampedInto(start.translated(direction * distance * CascadeStep), area);
            if (isGoodPlace(candidate, anchorFrame, others)) {
                window.move(candidate.topLeft());
                return;
            }
        }
    }
    window.move(chosen.topLeft());
}

} // namespace shell
