// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The opening animation's view of a real top-level widget and its screen.

#include "shell/explode.h"

#include <QList>
#include <QMargins>
#include <QPointer>

#include <memory>

class QWidget;

namespace shell {

class ResizeWatch;

class WindowExplodeTarget : public ExplodeTarget
{
public:
    // The controls are hidden and shown in the order given. Before its first
    // show a window has no frame yet, and a frameless reading would make the
    // growth stop short of the designed height: the frame then comes from the
    // window manager, asked now, or, if it does not say, from the design,
    // and the first step waits for the window manager's frame window.
    WindowExplodeTarget(QWidget &window, const QList<QWidget *> &controls, const QMargins &designFrame);
    ~WindowExplodeTarget() override;

    bool isInNormalState() const override;
    int width() const override;
    int height() const override;
    void move(float left, float top, double width, double height) override;
    void show() override;
    void waitUntilOnScreen() override;
    void setControlsVisible(bool visible) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void doEvents() override;
    bool isGone() const override;

private:
    QMargins frame() const;
    bool isFramed() const;
    bool standsOnScreen();

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_controls;
    std::unique_ptr<ResizeWatch> m_resizes;
    // The frame to count while the platform reports none.
    QMargins m_expectedFrame;
    // The window manager said which frame it will give, or the window is in
    // a frame that Qt does not report yet: count it while Qt reports none.
    bool m_countExpectedFrame = false;
    // The next wait is for the first frame (the window manager said nothing).
    bool m_awaitingFrame = false;
};

} // namespace shell
