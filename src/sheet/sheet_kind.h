// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two grade sheets, by their grading scale. A header alone, with nothing
// to link, so that the shell can name a sheet without the sheet libraries.

namespace sheet {

enum class SheetKind { FourPoint, FivePoint };

} // namespace sheet
