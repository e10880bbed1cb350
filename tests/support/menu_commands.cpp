// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_commands.h"

#include <QAction>
#include <QWidget>

namespace testsupport {

// Finds the action among the window's descendants by object name; a null window ends in the same
// fatal message as an unknown command.
void chooseMenuCommand(QWidget *window, const char *command)
{
    auto *action = window ? window->findChild<QAction *>(QString::fromLatin1(command)) : nullptr;
    if (!action)
        qFatal("no menu command %s", command);
    if (!action->isEnabled())
        qFatal("the menu command %s is disabled", command);
    action->trigger();
}

} // namespace testsupport
