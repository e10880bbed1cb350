// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Looking at a real message box from inside its own event loop.

#include <QStringList>

class QMessageBox;

namespace boxtest {

// The message box on the screen, or nullptr.
QMessageBox *visibleMessageBox();

// The texts of its buttons as they stand, from the right.
QStringList buttonTextsRightToLeft(const QMessageBox *box);

} // namespace boxtest
