// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main menu opens the grade sheets without knowing their window class:
// the program registers the opener, which shows a sheet through the forms
// registry, so the shell library stays free of the sheet library.

#include <functional>

namespace shell {

enum class SheetScale { FourPoint, FivePoint };

using SheetOpener = std::function<void(SheetScale)>;

void setSheetOpener(SheetOpener opener);

// Shows the sheet of that scale modeless and without an owner, through the
// registered opener. Does nothing while none is registered.
void showSheet(SheetScale scale);

} // namespace shell
