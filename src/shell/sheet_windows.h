#pragma once

// The main menu opens the grade sheets without knowing their window class:
// the program registers how a sheet is made, so the shell library stays free
// of the sheet library.

#include <functional>

class QWidget;

namespace shell {

enum class SheetScale { FourPoint, FivePoint };

using SheetFactory = std::function<QWidget *(SheetScale)>;

void setSheetFactory(SheetFactory factory);

// Shows the sheet modeless and without an owner: the open one is brought to
// the front unchanged, a closed one is made afresh. Does nothing while no
// factory is registered.
void showSheet(SheetScale scale);

} // namespace shell
