// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the splash window and the event loop, nothing more; everything
// else is created when the splash hands over to the main menu.

#include "shell/startup.h"

#include "runtime/application.h"

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    shell::startProgram();
    return app.exec();
}
