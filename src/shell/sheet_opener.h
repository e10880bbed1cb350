// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main menu opens the grade sheets without knowing their window class:
// the program registers the opener, which shows a sheet through the forms
// registry, so the shell library stays free of the sheet libraries.

#include "sheet/sheet_kind.h"

#include <functional>

namespace shell {

using SheetOpener = std::function<void(sheet::SheetKind)>;

void setSheetOpener(SheetOpener opener);

// Opens the sheet of that kind modeless and without an owner, through the
// registered opener. Does nothing while none is registered.
void openSheet(sheet::SheetKind kind);

} // namespace shell
