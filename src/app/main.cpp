// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the splash window and the event loop, nothing more; everything
// else is created when the splash hands over to the main menu.

#include "app/command_line.h"
#include "app/startup.h"

#include "runtime/application.h"
#include "runtime/session_start.h"

int main(int argc, char **argv)
{
    app::nameApplication();
    if (const auto answered = app::answerCommandLine(argc, argv))
        return *answered;
    runtime::SessionStart session;
    runtime::Application app(argc, argv);
    session.applicationMade();
    app::startProgram();
    return app.exec();
}
