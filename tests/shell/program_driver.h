// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tests that run the real program: the test executable starts itself again as
// a child process, which runs the program's own start-up and event loop and
// is driven from inside, telling the parent on its standard output what
// happened. The parent judges the output and the exit status.

#include "menu_commands.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace program_driver {

// One line on the child's standard output, flushed at once: the child may end
// at any moment without running anything more of ours.
void say(const QString &line);

// Calls the step once the main menu stands: shown, grown, its controls
// visible, and no handler of the program running. Polls from the event loop.
void whenMainMenuStands(const std::function<void()> &step);

// Runs the step from the event loop after the delay, as the user acting then.
void after(int milliseconds, const std::function<void()> &step);

// Says "closed NAME" for every close event that a window of the program gets.
void reportWindowCloses();

// The window of that name (objectName) on the screen, or nullptr.
QWidget *window(const char *name);

// Clicks a button of the main menu on the screen ("Command1" opens the 4-point
// sheet, "Command2" the 5-point one).
void clickMainMenuButton(const char *button);

using testsupport::chooseMenuCommand;

struct ChildRun
{
    bool finished = false;
    int exitCode = -1;
    bool crashed = false;
    QByteArray output;
    QByteArray errors;
};

// Starts this executable again with the arguments and waits for it.
ChildRun runChild(const QStringList &arguments, int timeoutMs,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace program_driver
