// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Centring a top-level window that has no owner to centre on.

class QWidget;

namespace runtime {

// What of the primary screen a window is centred on: all of it, or the area
// the desktop's panels leave free.
enum class ScreenArea { Whole, Available };

// Puts the window's centre, at its present size, on the centre of that area
// of the primary screen. Does nothing where there is no screen.
void centreOnScreen(QWidget &window, ScreenArea area);

} // namespace runtime
