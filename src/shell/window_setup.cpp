#include "shell/window_setup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace shell {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.rect();
        frame.moveCenter(screen->geometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace shell
