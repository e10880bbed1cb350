#pragma once

// The opening animation's view of a real top-level widget and its screen.

#include "shell/explode.h"

#include <QList>
#include <QMargins>
#include <QPointer>

class QWidget;

namespace shell {

class WindowExplodeTarget : public ExplodeTarget
{
public:
    // The controls are hidden and shown in the order given. The frame stands
    // in for the platform's until the window manager has framed the window:
    // before its first show a window has no frame yet, and a frameless
    // reading would make the growth stop short of the designed height.
    WindowExplodeTarget(QWidget &window, const QList<QWidget *> &controls, const QMargins &frameBeforeShow);

    bool isInNormalState() const override;
    int width() const override;
    int height() const override;
    void move(float left, float top, double width, double height) override;
    void show() override;
    void setControlsVisible(bool visible) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void doEvents() override;
    bool isGone() const override;

private:
    QMargins frame() const;

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_controls;
    QMargins m_frameBeforeShow;
};

} // namespace shell
