// XwdImage.h: screen dumps written by the X server's `xwd`, read by our own code, so that
// the window tests need no image converter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{
// An opaque picture: 0xRRGGBB a pixel, top row first.
struct RgbImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
    // The part of the picture from (x, y), w x h, clipped to the picture.
    RgbImage crop(uint32_t x, uint32_t y, uint32_t w, uint32_t h) const;
};

// Decodes a dump in xwd's format (version 7): a big-endian header, the window name, the
// colour map, then rows of Z-pixmap pixels of 8 to 32 bits in the header's byte order,
// turned into colours through the header's channel masks (the TrueColor screens Xvfb
// serves). On a dump that is cut short, of another version or format, or that does not
// fit its own sizes, leaves `out` unchanged, says why in `error` and returns false.
bool decodeXwd(const std::string& bytes, RgbImage& out, std::string* error = nullptr);

// Runs `xwd -silent -root` on the current display and decodes what it wrote.
bool captureScreen(RgbImage& out, std::string* error = nullptr);

struct PictureStats
{
    int colours = 0;          // distinct pixel colours
    double mean = 0.0;        // of every channel of every pixel, 0..1
    double deviation = 0.0;   // standard deviation of the same samples, 0..1
};

PictureStats pictureStats(const RgbImage& image);
}
