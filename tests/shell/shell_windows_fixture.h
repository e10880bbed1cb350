// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three shell windows made on their own for a test, the splash without
// its hand-over (which these tests do not look at).

#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/splash_window.h"

#include <QTimer>

#include <memory>

namespace shelltest {

enum class ShellWindow { Splash, MainMenu, About };

inline std::unique_ptr<QWidget> makeShellWindow(ShellWindow which)
{
    switch (which) {
    case ShellWindow::Splash: {
        auto splash = std::make_unique<shell::SplashWindow>();
        splash->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        return splash;
    }
    case ShellWindow::MainMenu:
        return std::make_unique<shell::MainMenu>();
    case ShellWindow::About:
        return std::make_unique<shell::AboutWindow>();
    }
    return nullptr;
}

} // namespace shelltest
