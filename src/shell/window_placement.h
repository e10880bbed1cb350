// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pieces of window set-up that the shell's windows share.

class QRect;
class QWidget;

namespace shell {

// Puts the window's centre on the centre of the primary screen.
void centreOnScreen(QWidget &window);

// Puts a new window, before its first show, wholly on the available screen
// area and, wherever the area has room for it, clear of the anchor's
// `keepInSight` (a rectangle of the screen, the anchor's buttons) and of the
// program's other windows: beside the anchor first, then as near to it as
// the room allows, cascaded over the others only where nothing else is left.
// Without an anchor on the screen, the screen's centre stands in for it.
void placeBeside(QWidget &window, const QWidget *anchor, const QRect &keepInSight);

} // namespace shell
