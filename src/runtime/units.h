// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Places and sizes are designed in twips: 1440 to the inch, 15 to the pixel at
// 96 dots per inch. Windows are laid out in pixels (Qt scales for high-dpi
// screens itself), so a design value becomes twips / 15 pixels.

class QRect;

namespace runtime {

inline constexpr int TwipsPerPixel = 15;

// To whole pixels, the nearest one (halves away from zero).
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

// A design rectangle (left, top, width, height in twips) in pixels.
QRect twipsRect(int left, int top, int width, int height);

// The primary screen's size in twips, from its size in device-independent
// pixels (the pixels the windows are laid out in).
int screenWidthTwips();
int screenHeightTwips();

} // namespace runtime
