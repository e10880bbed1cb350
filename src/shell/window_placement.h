// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a new window of the shell's opens beside another.

class QRect;
class QWidget;

namespace shell {

// Puts a new window, before its first show, wholly on the available screen
// area and, wherever the area has room for it, clear of the anchor's
// `keepInSight` (a rectangle of the screen, the anchor's buttons) and of the
// program's other windows: beside the anchor first, then as near to it as
// the room allows, cascaded over the others only where nothing else is left.
// Without an anchor on the screen, the screen's centre stands in for it.
void placeBeside(QWidget &window, const QWidget *anchor, const QRect &keepInSight);

} // namespace shell
