#pragma once

// The commands of a sheet's menus, the same for both sheets: print the window,
// end the program after asking, show the about window. Printing swaps the
// sheet's ground to the window background for the page, and the sheet's print
// timer swaps it back a second later.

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
// closing on the way, No leaves everything as it was.
void confirmExit();

// The about window, modeless, one instance.
void showAbout();

} // namespace sheet
