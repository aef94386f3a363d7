// XwdImageTest.cpp: the xwd reader on dumps written here from the format's description.
#include "support/XwdImage.h"

#include <gtest/gtest.h>


namespace
{
using testsupport::RgbImage;

// A 3 x 2 dump: red, green, blue on top, white, black, grey below.
struct DumpShape
{
    // The defaults describe a valid dump with the usual 0xRRGGBB masks, so a test sets only the
    // fields it is about.
    uint32_t bitsPerPixel = 32;
    uint32_t byteOrder = 0;   // 0: least significant byte first
    uint32_t padBytes = 0;    // extra bytes at the end of each row
    uint32_t masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    uint32_t colourCount = 0;
    uint32_t version = 7;
    uint32_t format = 2;
};

// Row by row from the top left, the order of RgbImage::pixels, so that both can be compared by
// index.
const uint32_t shownColours[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};

// Most significant byte first whatever the shape's byteOrder, which applies to the pixels and not
// to the header.
void put32(std::string& bytes, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char((v >> shift) & 0xFF));
}

// The pixel value of an 0xRRGGBB colour under the shape's masks (8 bits a channel at most).
uint32_t encode(uint32_t rgb, const DumpShape& shape)
{
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c)
    {
        // Finds the mask's lowest bit and its length, then keeps that many of the channel's top
        // bits. Mask 0x07E0 has shift 5 and width 6, so a green of 0xFF becomes 63 and lands as
        // 0x07E0. An empty mask would never leave the first loop.
        const uint32_t mask = shape.masks[c];
        int shift = 0, width = 0;
        while (!(mask & (1u << shift)))
            ++shift;
        while (mask & (1u << (shift + width)))
            ++width;
        const uint32_t byte = (rgb >> (16 - 8 * c)) & 0xFF;
        value |= (byte >> (8 - width)) << shift;
    }
    return value;
}

std::string makeDump(const DumpShape& shape)
{
    const std::string name = "screen";
    const uint32_t pixelBytes = shape.bitsPerPixel / 8;
    const uint32_t lineBytes = 3 * pixelBytes + shape.padBytes;
    std::string bytes;
    // In the order of the header's fields. The first is the header size, 100 + 6 + 1 = 107 with
    // the name and its closing zero. The depth stays 24 for all shapes, as the decoder does not
    // look at it.
    const uint32_t fields[25] = {
        uint32_t(100 + name.size() + 1), shape.version, shape.format, 24, 3, 2, 0, shape.byteOrder, 32, 0, 32,
        shape.bitsPerPixel, lineBytes, 4, shape.masks[0], shape.masks[1], shape.masks[2], 8, 256,
        shape.colourCount, 3, 2, 0, 0, 0};
    for (uint32_t f : fields)
        put32(bytes, f);
    bytes += name;
    bytes.push_back('\0');
    // Filler that is no expected colour: a reader that did not skip the colour map would take
    // 0x555555 for the first pixel. The row padding below uses another filler for the same reason.
    bytes.append(size_t(shape.colourCount) * 12, '\x55');
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            const uint32_t value = encode(shownColours[y * 3 + x], shape);
            for (uint32_t b = 0; b < pixelBytes; ++b)
            {
                // Which byte of the value goes out at place b, counted from the least significant.
                // For 4 bytes and byteOrder 1, b = 0 writes byte 3, the highest.
                const uint32_t significance = shape.byteOrder == 1 ? pixelBytes - 1 - b : b;
                bytes.push_back(char((value >> (8 * significance)) & 0xFF));
            }
        }
        bytes.append(shape.padBytes, '\x77');
    }
    return bytes;
}

struct GoodDumpCase
{
    const char* name;
    DumpShape shape;
};

TEST(XwdImage, DecodesTheScreenFormatsOfTheXServer)
{
    DumpShape msbFirst;
    msbFirst.byteOrder = 1;
    DumpShape bgr;
    bgr.masks[0] = 0x0000FF;
    bgr.masks[2] = 0xFF0000;
    DumpShape packed24;
    packed24.bitsPerPixel = 24;
    // Rows become 3 * 3 + 3 = 12 bytes, so the second row is found only by stepping the header's
    // row length, not the width of the pixels.
    packed24.padBytes = 3;
    DumpShape withColourMap;
    withColourMap.colourCount = 256;
    const GoodDumpCase cases[] = {
        {"32 bits, least significant byte first (Xvfb on x86)", DumpShape()},
        {"32 bits, most significant byte first", msbFirst},
        {"blue in the low bits", bgr},
        {"24 bits a pixel, rows padded", packed24},
        {"a colour map before the pixels", withColourMap},
    };
    for (const GoodDumpCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RgbImage image;
        std::string error;
        ASSERT_TRUE(testsupport::decodeXwd(makeDump(c.shape), image, &error)) << error;
        // The size is asserted, not just expected, because the loop below indexes six pixels.
        ASSERT_EQ(image.width, 3u);
        ASSERT_EQ(image.height, 2u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(image.pixels[i], shownColours[i]) << "pixel " << i;
    }
}

TEST(XwdImage, WidensNarrowChannels)
{
    DumpShape rgb565;
    rgb565.bitsPerPixel = 16;
    rgb565.masks[0] = 0xF800;
    rgb565.masks[1] = 0x07E0;
    rgb565.masks[2] = 0x001F;
    RgbImage image;
    ASSERT_TRUE(testsupport::decodeXwd(makeDump(rgb565), image));
    // Only full and empty channels survive the narrowing exactly. The grey pixel is left out: 0x80
    // becomes 16 of 31 in red and blue and 32 of 63 in green, which widen to 131 and 129, not 128.
    EXPECT_EQ(image.at(0, 0), 0xFF0000u);
    EXPECT_EQ(image.at(0, 1), 0xFFFFFFu);
    EXPECT_EQ(image.at(1, 1), 0x000000u);
}

struct BadDumpCase
{
    const char* name;
    std::string bytes;
};

TEST(XwdImage, RefusesDumpsThatDoNotFitTheirOwnSizes)
{
    // The patched strings below each spoil one header field of this valid dump. Field n starts at
    // byte 4 * n with its highest byte, so + 3 reaches the lowest.
    const std::string good = makeDump(DumpShape());
    DumpShape version6;
    version6.version = 6;
    DumpShape xyPixmap;
    xyPixmap.format = 1;
    DumpShape twelveBits;
    twelveBits.bitsPerPixel = 12;
    std::string hugeColourMap = good;
    hugeColourMap[19 * 4] = '\x7F';   // 2^30 and more colour entries
    std::string headerPastTheEnd = good;
    // The header size goes from 107 to 0x0100006B, over 16 million bytes.
    headerPastTheEnd[0] = '\x01';
    std::string narrowRows = good;
    narrowRows[12 * 4 + 3] = 8;       // 8 bytes cannot hold 3 pixels of 4
    std::string noWidth = good;
    noWidth[4 * 4 + 3] = 0;
    const BadDumpCase cases[] = {
        {"empty", ""},
        {"a header cut short", good.substr(0, 60)},
        {"the last row cut short", good.substr(0, good.size() - 1)},
        {"version 6", makeDump(version6)},
        {"an XY pixmap", makeDump(xyPixmap)},
        {"12 bits a pixel", makeDump(twelveBits)},
        {"a colour map larger than the file", hugeColourMap},
        {"a header size past the end", headerPastTheEnd},
        {"rows narrower than their pixels", narrowRows},
        {"no width", noWidth},
    };
    for (const BadDumpCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RgbImage image;
        // A marker that decoding would overwrite, so the last check of the loop can tell that the
        // picture was not touched.
        image.width = 7;
        std::string error;
        EXPECT_FALSE(testsupport::decodeXwd(c.bytes, image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.width, 7u) << "the output stays untouched";
    }
}

TEST(XwdImage, StatsOfAPicture)
{
    RgbImage image;
    ASSERT_TRUE(testsupport::decodeXwd(makeDump(DumpShape()), image));
    const testsupport::PictureStats stats = testsupport::pictureStats(image);
    EXPECT_EQ(stats.colours, 6);
    // Channel samples: 1 1 1 (red, green, blue), 3 (white), 0 (black), 3 x 128/255.
    const double mean = (6.0 + 3.0 * 128.0 / 255.0) / 18.0;
    EXPECT_NEAR(stats.mean, mean, 1e-9);
    // The squares sum to 6 + 3 * (128/255)^2, about 6.756. Over 18 samples that is 0.375, less the
    // squared mean 0.174 leaves 0.201, whose root is about 0.449.
    EXPECT_GT(stats.deviation, 0.4);
    EXPECT_LT(stats.deviation, 0.5);

    // Starts on the last pixel, so the 5 x 5 request is clipped to 1 x 1. That grey pixel has
    // three equal samples, hence no deviation.
    const RgbImage corner = image.crop(2, 1, 5, 5);
    ASSERT_EQ(corner.width, 1u);
    ASSERT_EQ(corner.height, 1u);
    EXPECT_EQ(corner.pixels[0], 0x808080u);
    EXPECT_EQ(testsupport::pictureStats(corner).deviation, 0.0);
}
}
