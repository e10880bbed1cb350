// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/command_button.h"

#include <QKeyEvent>

namespace runtime {

// Clicks on Return or the keypad's Enter and returns, so QPushButton's own handler sees only the
// other keys.
void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace runtime
