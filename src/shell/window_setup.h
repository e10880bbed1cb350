#pragma once

// Small pieces of window set-up that the shell's windows share.

#include <QStringList>

class QIcon;
class QWidget;

namespace shell {

// Puts the window's centre on the centre of the primary screen.
void centreOnScreen(QWidget &window);

// One icon from images of several sizes (resource paths).
QIcon iconFromImages(const QStringList &files);

} // namespace shell
