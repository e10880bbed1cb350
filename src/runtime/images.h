// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own pictures: PNG for the icons, read by Qt Gui's own reader
// with the format named, never guessed (guessing makes Qt load every image
// plugin to ask it, at every start); for the splash picture, the backing
// store's own pixels at 1x and a PPM, which the resource compiler stores
// compressed, at 2x.

#include <QStringList>

#include <cstddef>

class QFileInfo;
class QIcon;
class QImage;
class QString;

namespace runtime {

// The image in the file, read as `format` ("png", "ppm") only; a null image
// when it is not one.
QImage readImage(const QString &file, const char *format);

// A binary PPM (P6, 8 bits, no comments) of the program's resources, read
// here: its header is three numbers, and Qt's reader, set up afresh at the
// first read of the process, took 1.1 ms more for the 2x splash picture
// (9.4 against 8.3 ms, most of both the inflating; bench/picture_reading).
// A null image when it is not one.
QImage readPpmResource(const QString &path);

// The picture in these bytes, as rgb32_from_ppm writes it (its width and
// height as two 32-bit words, then 0xffRRGGBB words), wrapped without a copy:
// the bytes must outlive the image, and stay unchanged. A null image when
// they are not such a picture or not aligned for 32-bit words.
QImage wrapRgb32Picture(const unsigned char *bytes, std::size_t size);

// The window icon made of these PNG files (one per size, each with its
// NAME@2x.png on a scaled screen), made once and shared by every window that
// asks for it: Qt caches the images of each icon apart, so a window that made
// its own would add to that cache every time it opened.
const QIcon &sharedIcon(const QStringList &pngFiles);

// Reads the images that Qt's Fusion style loads by file name (the group box
// frame) into Qt's pixmap cache, where QPixmap looks first: read by Qt, the
// format would be guessed, which loads every image plugin to ask it: 1.07
// against 0.40 ms and four shared objects more (bench/picture_reading).
// Before the first window that draws one.
void preloadStyleImages();

// The key under which QPixmap(file) looks for the file's pixmap in the cache
// first; a copy of Qt 6's private one (tests hold it to Qt's). Should it ever
// differ, Qt reads the file itself, as it would have anyway.
QString pixmapFileKey(const QFileInfo &file);

} // namespace runtime
