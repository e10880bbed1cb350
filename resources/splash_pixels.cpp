// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/splash_pixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// The assembler takes the file in whole: the resource compiler would align
// it to nothing, and a C array of 0.7 MB compiles slowly. On pages of their
// own, so that they can be given back.
asm(R"(
    .pushsection .rodata.tarakumi_splash_pixels, "a"
    .balign 4096
    .globl tarakumi_splash_pixels
    .hidden tarakumi_splash_pixels
tarakumi_splash_pixels:
    .incbin ")" SPLASH_PIXELS_FILE R"("
    .globl tarakumi_splash_pixels_end
    .hidden tarakumi_splash_pixels_end
tarakumi_splash_pixels_end:
    .balign 4096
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

void releaseSplashPixels()
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(tarakumi_splash_pixels);
    const auto end = reinterpret_cast<std::uintptr_t>(tarakumi_splash_pixels_end);
    if (start % page != 0)
        return;
    // Read-only pages of the program's file: dropped, they are read again
    // from the page cache if the picture is drawn again.
    madvise(const_cast<unsigned char *>(tarakumi_splash_pixels), (end - start + page - 1) / page * page, MADV_DONTNEED);
}

} // namespace resources
