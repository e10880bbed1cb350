// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The opening animation's view of a real top-level widget and its screen.

#include "shell/opening_animation.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace shell {

class ResizeWatch;

// The growth's figures were made for the design's frame on a desktop that
// took every size at once and answered it back exactly. Desktops differ in
// their frames, their minimum sizes and their timing, so the outer size this
// target reads is always the client size plus the design's frame, and during
// the growth it is the size last asked for, whatever the desktop did with it.
// Each size asked for is also held (minimum and maximum size) until the
// growth ends, so that the desktop cannot change it meanwhile.
class WindowExplodeTarget : public ExplodeTarget
{
public:
    // The controls are hidden and shown in the order given.
    WindowExplodeTarget(QWidget &window, const QList<QWidget *> &controls, const QMargins &designFrame);
    // Gives the window back the sizable border it had.
    ~WindowExplodeTarget() override;

    bool isInNormalState() const override;
    int width() const override;
    int height() const override;
    void move(float left, float top, double width, double height) override;
    void resize(double width, double height) override;
    bool isPlacedForFirstSize() const override;
    void show() override;
    void waitUntilOnScreen() override;
    void setControlsVisible(bool visible) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void doEvents() override;
    bool isGone() const override;

private:
    class StateWatch;

    QSize outerSize() const;
    void releaseSize();
    // The client size for an outer size asked for in twips, which becomes
    // the size read back.
    QSize takeOuterSize(double width, double height);
    void sizeHeld(const QSize &client, const std::function<void()> &resize);
    bool standsOnScreen() const;

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_controls;
    std::unique_ptr<ResizeWatch> m_resizes;
    QMargins m_designFrame;
    // The outer size, in pixels, that the last move asked for.
    std::optional<QSize> m_askedOuter;
    // Shown once: hidden from then on, it has been closed.
    bool m_shown = false;
    QSize m_minimumSize;
    QSize m_maximumSize;
    std::unique_ptr<StateWatch> m_stateWatch;
    // Owned by the window: it outlives the growth.
    QPointer<QObject> m_sizeOnReturn;
};

} // namespace shell
