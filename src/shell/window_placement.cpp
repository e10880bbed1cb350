// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_placement.h"

#include "shell/window_system.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <tuple>

namespace shell {

namespace {

constexpr int CascadeStep = 32;
// Candidate places across the whole screen, for a screen too small to set
// the window beside the anchor.
constexpr int SearchStep = 16;

QRect clampedInto(QRect frame, const QRect &area)
{
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return frame;
}

qint64 areaOf(const QRect &rect)
{
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

qint64 covered(const QRect &frame, const QRect &other)
{
    return areaOf(frame.intersected(other));
}

// The gap between two rectangles, 0 where they touch or overlap.
int gapBetween(const QRect &a, const QRect &b)
{
    const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return across + down;
}

struct OtherWindow
{
    QRect frame;
    QRect titleBar;
};

QList<OtherWindow> otherWindows(const QWidget &window, const QWidget *anchor)
{
    QList<OtherWindow> others;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || other == anchor || !other->isVisible() || other->isMinimized())
            continue;
        const QRect frame = other->frameGeometry();
        const int titleHeight = std::max(1, other->geometry().top() - frame.top());
        others.append({frame, QRect(frame.topLeft(), QSize(frame.width(), titleHeight))});
    }
    return others;
}

// What a place hides, worst first; the best place hides least, and among
// equals, the nearest to the anchor and the first tried.
using Cost = std::tuple<qint64, qint64, qint64, qint64, int>;

Cost costOf(const QRect &frame, const QRect &anchorFrame, const QRect &keepInSight, const QList<OtherWindow> &others)
{
    qint64 titles = 0;
    qint64 windows = 0;
    for (const OtherWindow &other : others) {
        titles += covered(frame, other.titleBar);
        windows += covered(frame, other.frame);
    }
    const int distance = anchorFrame.isValid() ? gapBetween(frame, anchorFrame) : 0;
    return {covered(frame, keepInSight), titles, windows, covered(frame, anchorFrame), distance};
}

// Beside each side of a rectangle, level with its top or its left, pushed
// along that side (never over it) to stay on the screen.
QList<QRect> besides(const QRect &frame, const QRect &next, const QRect &area)
{
    QList<QRect> places;
    const auto along = [&area](QRect place, bool horizontal) {
        const QRect clamped = clampedInto(place, area);
        return horizontal ? place.translated(0, clamped.top() - place.top())
                          : place.translated(clamped.left() - place.left(), 0);
    };
    places << along(QRect(QPoint(next.right() + 1, next.top()), frame.size()), true)
           << along(QRect(QPoint(next.left() - frame.width(), next.top()), frame.size()), true)
           << along(QRect(QPoint(next.left(), next.bottom() + 1), frame.size()), false)
           << along(QRect(QPoint(next.left(), next.top() - frame.height()), frame.size()), false);
    return places;
}

QList<QRect> candidates(const QRect &start, const QRect &anchorFrame, const QList<OtherWindow> &others,
                        const QRect &area)
{
    QList<QRect> places;
    if (anchorFrame.isValid())
        places << besides(start, anchorFrame, area);
    for (const OtherWindow &other : others)
        places << besides(start, other.frame, area);
    // Down and away from the anchor first; where the screen's edge stops
    // that, the other diagonals and farther steps.
    const std::array<QPoint, 4> directions{QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1), QPoint(-1, -1)};
    for (int distance = 0; distance <= 8; ++distance) {
        for (const QPoint &direction : directions)
            places << start.translated(direction * distance * CascadeStep);
    }
    for (int top = area.top(); top <= area.bottom(); top += SearchStep) {
        for (int left = area.left(); left <= area.right(); left += SearchStep)
            places << QRect(QPoint(left, top), start.size());
    }
    for (QRect &place : places)
        place = clampedInto(place, area);
    return places;
}

} // namespace

void placeBeside(QWidget &window, const QWidget *anchor, const QRect &keepInSight)
{
    const bool anchored = anchor && anchor->isVisible();
    const QScreen *screen = anchored ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window.adjustSize();
    // The window manager will frame the new window as it framed the anchor.
    const QMargins frame = anchored ? frameMargins(*anchor) : QMargins();
    const QRect anchorFrame = anchored ? anchor->frameGeometry() : QRect();
    QRect start(QPoint(), window.size().grownBy(frame));
    if (anchored)
        start.moveTopLeft(anchorFrame.topLeft());
    else
        start.moveCenter(area.center());
    const QList<OtherWindow> others = otherWindows(window, anchor);
    const QRect inSight = anchored ? keepInSight : QRect();
    QRect best;
    Cost bestCost;
    for (const QRect &place : candidates(start, anchorFrame, others, area)) {
        const Cost cost = costOf(place, anchorFrame, inSight, others);
        if (best.isNull() || cost < bestCost) {
            best = place;
            bestCost = cost;
        }
    }
    window.move(best.topLeft());
}

} // namespace shell
