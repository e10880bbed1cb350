// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window_centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace runtime {

// Moves a window so that a rectangle of its present size shares its centre with the chosen screen
// area; the size itself is left alone.
void centreOnScreen(QWidget &window, ScreenArea area)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.rect();
    frame.moveCenter(area == ScreenArea::Whole ? screen->geometry().center() : screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace runtime
