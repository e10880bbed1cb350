// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's start: the splash window first, and nothing that the splash
// does not need before it has painted. The rest of the set-up (the font
// substitutions, Qt's Arabic texts, how the main menu opens a sheet) follows
// once it has, and in any case before the splash hands over to the main menu.

namespace app {

// Shows the splash window; the caller then runs the event loop.
void startProgram();

} // namespace app
