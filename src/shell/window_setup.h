#pragma once

// Small pieces of window set-up that the shell's windows share.

class QWidget;

namespace shell {

// Puts the window's centre on the centre of the primary screen.
void centreOnScreen(QWidget &window);

} // namespace shell
