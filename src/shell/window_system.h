// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the desktop does with a top-level window: the frame the window
// manager put round it, whether windows can be placed at all, when a resize
// has been carried out and when a paint has been on the screen.

#include <QMargins>
#include <QSize>

#include <chrono>
#include <memory>

class QWidget;

namespace shell {

// The frame Qt reports round the window: what the window manager put round
// it, none before it has framed it.
QMargins frameMargins(const QWidget &window);

// Asks the window manager to leave the window, which must not be shown yet,
// out of the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _SKIP_PAGER on X11). Nothing on other platforms: a Wayland client has no
// say in what a taskbar lists.
void keepOutOfTaskbar(QWidget &window);

// False where the program cannot place its windows (Wayland): they are sized
// only, and the compositor chooses where they stand.
bool platformPlacesWindows();

// True where a window manager or compositor may size the program's windows
// on its own (X11, Wayland), false on platforms that draw nowhere.
bool desktopSizesWindows();

// Tells when the window system has carried out the last resize asked of a
// shown window, and when a paint has reached the screen. On X11 Qt takes the
// size asked for as the window's at once; the window is that size only once
// the server says so (ConfigureNotify), which under a window manager comes
// later, and a paint stands on the screen for a refresh once it has stood
// for the screen's frame period after the server had it. Elsewhere (Wayland) the
// client sizes its own windows, so a resize is carried out when it is asked
// for, and a paint is on the screen once the compositor asks for the next
// frame.
class ResizeWatch
{
public:
    virtual ~ResizeWatch() = default;

    // The client size just asked for, in the widget's own pixels.
    virtual void expect(const QSize &size) = 0;
    virtual bool isCarriedOut() const = 0;

    // Waits, at most the time given, until the paint just made is shown.
    virtual void waitUntilPaintShown(std::chrono::milliseconds bound) = 0;
};

std::unique_ptr<ResizeWatch> watchResizes(QWidget &window);

} // namespace shell
