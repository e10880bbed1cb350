#include "shell/window_setup.h"

#include <QGuiApplication>
#include <QIcon>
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

QIcon iconFromImages(const QStringList &files)
{
    QIcon icon;
    for (const QString &file : files)
        icon.addFile(file);
    return icon;
}

} // namespace shell
