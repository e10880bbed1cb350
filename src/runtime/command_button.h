// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command button of the classic desktop: while it has the focus, Enter
// (Return or the keypad's Enter) clicks it, as Space does. A Qt push button
// outside a dialog answers Space alone.

#include <QPushButton>

namespace runtime {

class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace runtime
