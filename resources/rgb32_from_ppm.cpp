// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a binary PPM (P6, 8 bits, as make_art saves it) as the pixels that
// a window's backing store holds, so that the program can draw them as they
// are: the width and the height as two 32-bit words, then one 32-bit word a
// pixel, 0xffRRGGBB (QImage::Format_RGB32), in the byte order of the machine
// that builds, which is the one the program runs on. Run by the build.
//
//   rgb32_from_ppm INPUT.ppm OUTPUT

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The next number of the header, after white space (no comments).
bool readNumber(const std::vector<unsigned char> &bytes, size_t &at, std::uint32_t &number)
{
    while (at < bytes.size() && std::isspace(bytes[at]))
        ++at;
    if (at == bytes.size() || !std::isdigit(bytes[at]))
        return false;
    number = 0;
    for (; at < bytes.size() && std::isdigit(bytes[at]) && number < 65536; ++at)
        number = number * 10 + (bytes[at] - '0');
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: rgb32_from_ppm INPUT.ppm OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    size_t at = 2;
    std::uint32_t width = 0, height = 0, largest = 0;
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6' || !readNumber(bytes, at, width)
        || !readNumber(bytes, at, height) || !readNumber(bytes, at, largest) || largest != 255 || width == 0
        || height == 0 || width >= 65536 || height >= 65536 || bytes.size() - at - 1 < size_t(width) * height * 3) {
        std::fprintf(stderr, "rgb32_from_ppm: %s is not an 8-bit binary PPM\n", argv[1]);
        return 1;
    }
    const unsigned char *pixel = bytes.data() + at + 1;
    std::vector<std::uint32_t> words{width, height};
    words.reserve(2 + size_t(width) * height);
    for (size_t i = 0; i < size_t(width) * height; ++i, pixel += 3)
        words.push_back(0xff000000U | std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(words.data()), std::streamsize(words.size() * sizeof(std::uint32_t)));
    if (!out) {
        std::fprintf(stderr, "rgb32_from_ppm: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
