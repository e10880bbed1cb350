// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/units.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace runtime {

namespace {
// Converts between design twips and layout pixels, with twipsToPixels() as the one place that
// rounds; the screen size goes the other way, by plain multiplication.
QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
} // namespace

int twipsToPixels(int twips)
{
    const int whole = twips / TwipsPerPixel;
    // The remainder takes the sign of twips, hence the two tests below: 22 leaves 7 and gives 1,
    // 23 leaves 8 and gives 2, -23 gives -2.
    const int rest = twips % TwipsPerPixel;
    if (2 * rest >= TwipsPerPixel)
        return whole + 1;
    if (2 * rest <= -TwipsPerPixel)
        return whole - 1;
    return whole;
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

int screenWidthTwips()
{
    return pixelsToTwips(screenSize().width());
}

int screenHeightTwips()
{
    return pixelsToTwips(screenSize().height());
}

} // namespace runtime
