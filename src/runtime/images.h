#pragma once

// The program's own pictures, read by the readers built into Qt Gui (PNG for
// the icons, PPM for the splash picture, which the resource compiler stores
// compressed). The format is named and never guessed: guessing makes Qt load
// every image plugin to ask it, at every start.

#include <QStringList>

class QIcon;
class QImage;
class QString;

namespace runtime {

// The image in the file, read as `format` ("png", "ppm") only; a null image
// when it is not one.
QImage readImage(const QString &file, const char *format);

// The window icon made of these PNG files (one per size, each with its
// NAME@2x.png on a scaled screen), made once and shared by every window that
// asks for it: Qt caches the images of each icon apart, so a window that made
// its own would add to that cache every time it opened.
const QIcon &sharedIcon(const QStringList &pngFiles);

// Reads the images that Qt's Fusion style loads by file name (the group box
// frame) into Qt's pixmap cache, where QPixmap looks first: read by Qt, the
// format would be guessed. Before the first window that draws one.
void preloadStyleImages();

} // namespace runtime
