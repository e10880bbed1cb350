// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main menu's opening animation: the window starts as a point at the
// centre of the screen and grows, one event pump and one move per step, until
// it is as tall as it was designed, its controls hidden meanwhile. Each move
// is on the screen before the next step, so the growth is seen.
//
// It works through ExplodeTarget, the few operations it needs of a window and
// its screen, so that the figures can be checked on a simulated window as well
// as on a real one (WindowExplodeTarget).

namespace shell {

class ExplodeTarget
{
public:
    virtual ~ExplodeTarget() = default;

    // Neither minimized nor maximized.
    virtual bool isInNormalState() const = 0;

    // The outer size, frame included, in twips: during the growth the size
    // the last move asked for, in whole pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Places the outer frame (twips); the platform takes the size to whole
    // pixels. Throws runtime::RuntimeError when the window cannot be moved.
    virtual void move(float left, float top, double width, double height) = 0;

    // Sizes the outer frame (twips) and leaves it where it stands, read back
    // as a move's; a minimized or maximized window takes the size when it
    // comes back to its normal state. Throws runtime::RuntimeError when the
    // window cannot be sized.
    virtual void resize(double width, double height) = 0;

    // True where the window system places a new window once, for the size it
    // is first shown at (a Wayland compositor): a window first shown small
    // could grow off the screen.
    virtual bool isPlacedForFirstSize() const = 0;

    virtual void show() = 0;

    // Waits, for a short bounded time, until the last move or show has
    // reached the screen: the window stands at its new size and has been
    // painted at it. Events run meanwhile, as in doEvents().
    virtual void waitUntilOnScreen() = 0;
    virtual void setControlsVisible(bool visible) = 0;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // Runs the pending events of every window once.
    virtual void doEvents() = 0;

    // True once the window has been closed or destroyed (only an event pump
    // can do that); nothing else may be called then.
    virtual bool isGone() const = 0;
};

// Grows the window from the centre of the screen. A run-time error ends the
// growth where it stands, but the controls come back: a window left with no
// controls would be useless for the rest of the run. A window minimized or
// maximized meanwhile is given the size the growth would have reached, so
// that it comes back whole. Where the window system places a window for its
// first size, the window is first shown at the size the growth ends at.
void explode(ExplodeTarget &target);

} // namespace shell
