// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pieces of window set-up that the shell's windows share.

class QWidget;

namespace shell {

// Puts the window's centre on the centre of the primary screen.
void centreOnScreen(QWidget &window);

// Puts a new window `steps` cascade steps from the anchor's place (or from the
// screen's centre when there is no anchor on the screen): wholly on the
// available screen area, leaving part of the anchor in sight, and never
// exactly over another window of the program. Call before the first show.
void placeCascaded(QWidget &window, const QWidget *anchor, int steps);

} // namespace shell
