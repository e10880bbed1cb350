// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/splash_pixels.h"

// The assembler takes the file in whole: the resource compiler would align
// it to nothing, and a C array of 0.7 MB compiles slowly.
asm(R"(
    .pushsection .rodata.tarakumi_splash_pixels, "a"
    .balign 16
    .globl tarakumi_splash_pixels
    .hidden tarakumi_splash_pixels
tarakumi_splash_pixels:
    .incbin ")" SPLASH_PIXELS_FILE R"("
    .globl tarakumi_splash_pixels_end
    .hidden tarakumi_splash_pixels_end
tarakumi_splash_pixels_end:
    .popsection
)");

extern "C" {
__attribute__((visibility("hidden"))) extern const unsigned char tarakumi_splash_pixels[];
__attribute__((visibility("hidden"))) extern const unsigned char tarakumi_splash_pixels_end[];
}

namespace resources {

PixelData splashPixels()
{
    return {tarakumi_splash_pixels, static_cast<std::size_t>(tarakumi_splash_pixels_end - tarakumi_splash_pixels)};
}

} // namespace resources
