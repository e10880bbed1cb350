// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The splash, the main menu and the about window as a screen reader presents
// them: each control by its Arabic name.

class QWidget;

namespace shell {

void describeSplashForScreenReaders(QWidget &splash);
void describeMainMenuForScreenReaders(QWidget &mainMenu);
void describeAboutForScreenReaders(QWidget &about);

} // namespace shell
