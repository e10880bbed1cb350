// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own command line: --help and --version are answered on the
// terminal before any window or display is opened; every other argument is
// left to Qt (-platform, -style…) and the program starts as always.

#include <optional>

namespace app {

// Names the application and its version for Qt (window class, print job
// name, the --version line).
void nameApplication();

// The exit status when the command line asked for help or the version (after
// printing it), nothing when the program should start.
std::optional<int> answerCommandLine(int argc, char **argv);

} // namespace app
