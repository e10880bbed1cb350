// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The splash picture at 1x as the build wrote it (rgb32_from_ppm.cpp): its
// width and height as two 32-bit words, then the pixels as a backing store
// holds them, so that the splash draws them without inflating or converting.
// In the program's read-only data, on pages of its own; it lasts as long as
// the program.

#include <cstddef>

namespace resources {

struct PixelData
{
    const unsigned char *bytes;
    std::size_t size;
};

PixelData splashPixels();

// Gives the picture's pages back to the system once it has been drawn: the
// window's backing store holds what it shows, and a later paint reads them
// again from the program's file (the page cache). The bytes stay valid.
void releaseSplashPixels();

} // namespace resources
