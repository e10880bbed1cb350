// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands of a sheet's menus, the same for both sheets: print the window,
// end the program after asking, show the about window. Printing swaps the
// sheet's ground to the window background for the page, and the sheet's print
// timer swaps it back a second later.

#include <functional>

namespace sheet {

class SheetWindow;

// Binds the window's menu commands and its print timer to the commands below.
void connectCommands(SheetWindow &window);

// Prints the window's client area on the default printer. A missing or
// failing printer ends the command silently; the timer still brings the
// colours back.
void printSheet(SheetWindow &window);

// The print timer's tick: button face again, and the timer stops until the
// next print.
void restoreColoursAfterPrint(SheetWindow &window);

// Asks whether to end the program; Yes ends it at once, with no window
// closing on the way (a print still being handed over keeps the process a
// few seconds more, unseen), No leaves everything as it was.
void confirmExit();

// The about window belongs to the program's shell, which the sheets do not
// know: the start-up gives them the command that shows it (modeless, one
// instance), as it gives the shell the opener of the sheets.
using AboutCommand = std::function<void()>;
void setAboutCommand(AboutCommand command);

// Runs the about command; does nothing while none is set.
void showAbout();

} // namespace sheet
