// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace testsupport {

// Triggers the window's menu command of that objectName ("print", "exit",
// "about") as a user's choice does; a command that is missing or that the
// user could not choose (disabled) ends the test at once, where triggering
// it would silently do nothing.
void chooseMenuCommand(QWidget *window, const char *command);

} // namespace testsupport
