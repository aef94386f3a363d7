// XwdImage.cpp: the xwd dump format, read field by field with every size checked.
#include "support/XwdImage.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace testsupport
{
namespace
{
// The header's 25 fields, each a 32-bit big-endian number, in the order xwd writes them.
enum XwdField
{
    // The order is the file layout: a field's value is its index in the header, so its bytes start
    // at 4 times that value. FieldCount comes last and is 25, which makes headerBytes 100.
    HeaderSize, FileVersion, PixmapFormat, PixmapDepth, PixmapWidth, PixmapHeight, XOffset,
    ByteOrder, BitmapUnit, BitmapBitOrder, BitmapPad, BitsPerPixel, BytesPerLine, VisualClass,
    RedMask, GreenMask, BlueMask, BitsPerRgb, ColormapEntries, ColourCount, WindowWidth,
    WindowHeight, WindowX, WindowY, WindowBorderWidth, FieldCount
};

const size_t headerBytes = FieldCount * 4;
const size_t colourEntryBytes = 12;   // pixel, red, green, blue, flags, pad
const uint32_t xwdVersion = 7;
const uint32_t zPixmap = 2;
const uint32_t largestSide = 1u << 15;

// Always returns false, so that a check in the decoder can report and leave in one statement. A
// null error drops the text.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = "decodeXwd: " + why;
    return false;
}

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// One colour channel of a pixel value, from its mask, widened or narrowed to 0..255.
uint32_t channel(uint32_t value, uint32_t mask)
{
    // A mask without bits would never end the search for its lowest set bit below.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & (1u << shift)))
        ++shift;
    // The largest value the channel can hold, for a mask whose bits are contiguous. Mask 0xF800
    // gives shift 11 and top 31, so a stored 31 becomes 255 and a stored 16 becomes 16 * 255 / 31
    // = 131, rounded down. The product is 64 bits wide because a wide mask times 255 would
    // overflow 32.
    const uint64_t top = mask >> shift;
    return uint32_t(uint64_t((value & mask) >> shift) * 255u / top);
}
}

RgbImage RgbImage::crop(uint32_t x, uint32_t y, uint32_t w, uint32_t h) const
{
    RgbImage part;
    // A corner outside the picture gives an empty 0 x 0 part. The test also keeps the two unsigned
    // subtractions below from wrapping.
    if (x >= width || y >= height)
        return part;
    // Comparing w with the room left avoids x + w, which could overflow. In a picture 3 wide, x =
    // 2 and w = 5 give min(5, 1) = 1.
    part.width = std::min(w, width - x);
    part.height = std::min(h, height - y);
    part.pixels.reserve(size_t(part.width) * part.height);
    for (uint32_t row = 0; row < part.height; ++row)
        for (uint32_t column = 0; column < part.width; ++column)
            part.pixels.push_back(at(x + column, y + row));
    return part;
}

bool decodeXwd(const std::string& bytes, RgbImage& out, std::string* error)
{
    // The checks run in order, each making the next reads and sums valid; this one covers the 25
    // fields read below.
    if (bytes.size() < headerBytes)
        return fail(error, "shorter than a header (" + std::to_string(bytes.size()) + " bytes)");
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    uint32_t field[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        field[i] = bigEndian32(data + 4 * i);

    if (field[FileVersion] != xwdVersion)
        return fail(error, "version " + std::to_string(field[FileVersion]) + ", not 7");
    // The stated size may exceed 100 because it also counts the window name that follows the
    // fields.
    if (field[HeaderSize] < headerBytes || field[HeaderSize] > bytes.size())
        return fail(error, "header size " + std::to_string(field[HeaderSize]) + " does not fit the file");
    if (field[PixmapFormat] != zPixmap)
        return fail(error, "pixmap format " + std::to_string(field[PixmapFormat]) + ", not a Z-pixmap");
    const uint32_t bits = field[BitsPerPixel];
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(error, std::to_string(bits) + " bits per pixel");
    if (field[ByteOrder] > 1)
        return fail(error, "byte order " + std::to_string(field[ByteOrder]));
    const uint32_t width = field[PixmapWidth], height = field[PixmapHeight];
    if (width == 0 || height == 0 || width > largestSide || height > largestSide)
        return fail(error, "size " + std::to_string(width) + " x " + std::to_string(height));
    const size_t pixelBytes = bits / 8;
    const size_t lineBytes = field[BytesPerLine];
    // Rows may be longer than their pixels, since padding is skipped. As width and pixelBytes are
    // at least 1 here, passing this also means that lineBytes is not zero, which the division
    // below relies on.
    if (lineBytes < width * pixelBytes)
        return fail(error, "rows of " + std::to_string(lineBytes) + " bytes cannot hold " + std::to_string(width) +
                               " pixels");

    const size_t pixelStart = size_t(field[HeaderSize]) + size_t(field[ColourCount]) * colourEntryBytes;
    // Dividing the bytes left by the row length avoids a product of two file values that might
    // overflow. With 107 header bytes, no colours and rows of 12, a file of 131 bytes holds 24 /
    // 12 = 2 rows; one byte less leaves 23 / 12 = 1, too few for a height of 2.
    if (pixelStart > bytes.size() || (bytes.size() - pixelStart) / lineBytes < height)
        return fail(error, "cut short: " + std::to_string(bytes.size()) + " bytes for " + std::to_string(height) +
                               " rows of " + std::to_string(lineBytes));

    const bool mostSignificantFirst = field[ByteOrder] == 1;
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        const unsigned char* row = data + pixelStart + size_t(y) * lineBytes;
        for (uint32_t x = 0; x < width; ++x)
        {
            const unsigned char* p = row + x * pixelBytes;
            uint32_t value = 0;
            // Builds the value from its most significant byte down. At 24 bits the shifts are 16,
            // 8 and 0, reading p[0], p[1], p[2] when the most significant byte comes first and
            // p[2], p[1], p[0] otherwise.
            for (size_t b = 0; b < pixelBytes; ++b)
                value |= uint32_t(p[mostSignificantFirst ? b : pixelBytes - 1 - b]) << (8 * (pixelBytes - 1 - b));
            image.pixels[size_t(y) * width + x] = channel(value, field[RedMask]) << 16 |
                                                  channel(value, field[GreenMask]) << 8 |
                                                  channel(value, field[BlueMask]);
        }
    }
    // The caller's picture is replaced only here, after the last check, so a refused dump leaves
    // it as it was.
    out = std::move(image);
    return true;
}

bool captureScreen(RgbImage& out, std::string* error)
{
    std::string dump, messages;
    if (runCommand("xwd -silent -root", &dump, &messages) != 0)
        return fail(error, "xwd failed: " + messages);
    return decodeXwd(dump, out, error);
}

PictureStats pictureStats(const RgbImage& image)
{
    PictureStats stats;
    // Without pixels the count below would be zero and the mean a division by zero; the zeroed
    // stats are returned instead.
    if (image.pixels.empty())
        return stats;
    std::unordered_set<uint32_t> colours;
    double sum = 0.0, sumOfSquares = 0.0;
    for (uint32_t pixel : image.pixels)
    {
        colours.insert(pixel);
        for (int shift = 0; shift <= 16; shift += 8)
        {
            const double sample = double((pixel >> shift) & 0xFF) / 255.0;
            sum += sample;
            sumOfSquares += sample * sample;
        }
    }
    const double count = 3.0 * double(image.pixels.size());
    stats.colours = int(colours.size());
    stats.mean = sum / count;
    // Variance as the mean of the squares minus the square of the mean. For a picture of one
    // shade, rounding can push the difference slightly below zero, and its root would then be NaN.
    stats.deviation = std::sqrt(std::max(0.0, sumOfSquares / count - stats.mean * stats.mean));
    return stats;
}
}
