// TexturePaddingTest.cpp: power-of-two padding, bled transparent texels and their edge copies.
#include "ui/TexturePadding.h"

#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

using namespace irr;
using uitest::NullDevice;

namespace
{
// Checks the padding helpers on two levels: nextPowerOfTwo and regionFitsImage run against plain
// tables, while the image tests build sources on a NullDevice, send them through makePaddedImage
// or bleedTransparentTexels and compare texels through sameColour. Where both steps are used the
// order is pad, then bleed: straight after padding, the first row beyond the picture is still
// transparent black, and the bleed adds the edge copies. Images are reference counted by hand, so
// a test drops what it made. The bleed is also held against plainBleed, a slow second
// implementation, over random texels.
const video::SColor transparentBlack(0, 0, 0, 0);
const video::SColor opaqueRed(255, 255, 0, 0);
const video::SColor opaqueBlue(255, 0, 0, 255);

::testing::AssertionResult sameColour(video::SColor actual, video::SColor expected)
{
    // The whole packed ARGB word is compared, so two fully transparent texels with different
    // hidden colours count as different, which the bleed tests depend on.
    if (actual.color == expected.color)
        return ::testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof(text), "0x%08x != 0x%08x", actual.color, expected.color);
    return ::testing::AssertionFailure() << text;
}
}

TEST(TexturePadding, NextPowerOfTwo)
{
    struct Case { uint32_t n, expected; };
    // Zero stays zero, an exact power maps to itself (64 to 64), and one more moves up a step (65
    // to 128).
    const Case cases[] =
    {
        {0, 0}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {65, 128}, {100, 128},
        {0x7FFF, 0x8000}, {0x80000000u, 0x80000000u}, {0x80000001u, 0},   // above 2^31 wraps to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPowerOfTwo(c.n), c.expected) << "n = " << c.n;
}

TEST(TexturePadding, RegionsMustLieInsideTheImage)
{
    struct Case { const char* name; Rect16 region; bool fits; };
    // The far edge is exclusive: the pixel at (63, 31) ends exactly at 64 x 32 and fits, while 60
    // + 5 = 65 and 30 + 3 = 33 run over.
    const Case cases[] =
    {
        {"whole image",        Rect16(0, 0, 64, 32),   true},
        {"inner region",       Rect16(16, 8, 32, 16),  true},
        {"one pixel",          Rect16(63, 31, 1, 1),   true},
        {"zero width",         Rect16(0, 0, 0, 32),    false},
        {"zero height",        Rect16(0, 0, 64, 0),    false},
        {"negative size",      Rect16(10, 10, -5, 4),  false},
        {"negative origin",    Rect16(-1, 0, 10, 10),  false},
        {"past the right",     Rect16(60, 0, 5, 10),   false},
        {"past the bottom",    Rect16(0, 30, 10, 3),   false},
        {"origin outside",     Rect16(64, 0, 1, 1),    false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(regionFitsImage(c.region, 64, 32), c.fits) << c.name;
}

// A 100 x 60 image becomes 128 x 64: column 100 and row 60 repeat the image's last
// column and row, everything further out stays transparent black.
TEST(TexturePadding, PaddedImageRepeatsTheLastColumnAndRowOnce)
{
    NullDevice device;
    video::IImage* source = device.makeImage(100, 60, video::SColor(255, 10, 20, 30));
    // The colours vary along the last column and row, so an edge copy taken from the wrong texel
    // shows up.
    for (u32 y = 0; y < 60; ++y)
        source->setPixel(99, y, video::SColor(255, 200, 0, y));       // last column
    // This loop runs second and so decides the shared corner: (99, 59) ends up as (255, 0, 200,
    // 99), not the column's colour.
    for (u32 x = 0; x < 100; ++x)
        source->setPixel(x, 59, video::SColor(255, 0, 200, x));       // last row

    video::IImage* padded = makePaddedImage(device.driver(), source, Rect16(0, 0, 100, 60));
    ASSERT_NE(padded, nullptr);
    // Neither side is a power of two, so a separate image must come back; the two drops at the end
    // rely on that.
    ASSERT_NE(padded, source);
    EXPECT_EQ(padded->getDimension(), core::dimension2d<u32>(128, 64));
    EXPECT_EQ(padded->getColorFormat(), video::ECF_A8R8G8B8);
    // The bleed is given the picture's size, not the padded 128 x 64, because that tells it where
    // the edges to repeat lie.
    bleedTransparentTexels(padded, 100, 60);

    EXPECT_TRUE(sameColour(padded->getPixel(0, 0), video::SColor(255, 10, 20, 30)));
    for (u32 y = 0; y < 59; ++y)
        EXPECT_TRUE(sameColour(padded->getPixel(100, y), source->getPixel(99, y))) << "row " << y;
    for (u32 x = 0; x < 100; ++x)
        EXPECT_TRUE(sameColour(padded->getPixel(x, 60), source->getPixel(x, 59))) << "column " << x;
    // The corner lies beyond both edges, so neither loop above reaches it; it must repeat the
    // picture's last texel.
    EXPECT_TRUE(sameColour(padded->getPixel(100, 60), source->getPixel(99, 59)));
    // The copies are one texel thick: column 101 and row 61 are already outside them.
    EXPECT_TRUE(sameColour(padded->getPixel(101, 10), transparentBlack));
    EXPECT_TRUE(sameColour(padded->getPixel(127, 63), transparentBlack));
    EXPECT_TRUE(sameColour(padded->getPixel(10, 61), transparentBlack));
    EXPECT_TRUE(sameColour(padded->getPixel(101, 61), transparentBlack));
    padded->drop();
    source->drop();
}

TEST(TexturePadding, PowerOfTwoImageIsUsedItselfOnlyFromTheOrigin)
{
    NullDevice device;
    video::IImage* source = device.makeImage(64, 32, opaqueRed);
    // The result is source itself, not a new image, and the test drops it just once, at the end.
    // Code that drops both pointers has to compare them first.
    EXPECT_EQ(makePaddedImage(device.driver(), source, Rect16(0, 0, 64, 32)), source);

    // Same power-of-two size but another origin would upload the wrong pixels.
    video::IImage* square = device.makeImage(64, 64, opaqueRed);
    // The one blue texel sits at the region's origin, so it must land at (0, 0); a copy that
    // ignored the origin would put red there.
    square->setPixel(32, 0, opaqueBlue);
    video::IImage* shifted = makePaddedImage(device.driver(), square, Rect16(32, 0, 32, 32));
    ASSERT_NE(shifted, nullptr);
    ASSERT_NE(shifted, square);
    EXPECT_TRUE(sameColour(shifted->getPixel(0, 0), opaqueBlue));
    shifted->drop();

    // A region one texel too wide and an empty one both give null, so there is nothing to drop for
    // them.
    EXPECT_EQ(makePaddedImage(device.driver(), source, Rect16(0, 0, 65, 32)), nullptr);
    EXPECT_EQ(makePaddedImage(device.driver(), source, Rect16(0, 0, 0, 0)), nullptr);
    square->drop();
    source->drop();
}

// A region (16, 0, 32, 32) of a 256 x 256 image holds only that region.
TEST(TexturePadding, RegionIsCopiedToTheTopLeft)
{
    NullDevice device;
    video::IImage* source = device.makeImage(256, 256, opaqueRed);
    // Inside the region each texel carries its own source coordinates in green and blue, and the
    // rest stays red. A shifted copy is then caught at once: padded (0, 0) must read (255, 0, 16,
    // 0).
    for (u32 y = 0; y < 32; ++y)
        for (u32 x = 16; x < 48; ++x)
            source->setPixel(x, y, video::SColor(255, 0, x, y));
    video::IImage* padded = makePaddedImage(device.driver(), source, Rect16(16, 0, 32, 32));
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->getDimension(), core::dimension2d<u32>(32, 32));
    for (u32 y = 0; y < 32; ++y)
        for (u32 x = 0; x < 32; ++x)
            ASSERT_TRUE(sameColour(padded->getPixel(x, y), video::SColor(255, 0, x + 16, y))) << x << "," << y;
    padded->drop();
    source->drop();
}

// A non-alpha format gets copied into A8R8G8B8 when it needs padding, opaque.
TEST(TexturePadding, OpaqueFormatsArePaddedIntoA8R8G8B8)
{
    NullDevice device;
    struct Case { video::ECOLOR_FORMAT format; video::SColor white; };
    // 5 and 6 bits per channel come back as 248 and 252.
    const Case cases[] = {{video::ECF_R8G8B8, video::SColor(255, 255, 255, 255)},
                          {video::ECF_R5G6B5, video::SColor(255, 248, 252, 248)}};
    for (const Case& c : cases)
    {
        const video::ECOLOR_FORMAT format = c.format;
        // 4 wide: the engine's fill of 16-bit images misses the last texel of an odd count.
        video::IImage* source = device.driver()->createImage(format, core::dimension2d<u32>(4, 3));
        source->fill(video::SColor(255, 255, 255, 255));
        video::IImage* padded = makePaddedImage(device.driver(), source, Rect16(0, 0, 4, 3));
        ASSERT_NE(padded, nullptr);
        EXPECT_EQ(padded->getColorFormat(), video::ECF_A8R8G8B8);
        EXPECT_TRUE(sameColour(padded->getPixel(3, 2), c.white)) << format;
        // Three rows are padded to four, so row 3 is padding. No bleed has run here, so it holds
        // no edge copy yet.
        EXPECT_TRUE(sameColour(padded->getPixel(0, 3), transparentBlack)) << format;
        padded->drop();
        source->drop();
    }
}

// Every texel of a region reaches the padded image as getPixel reads it, whatever the
// source format and wherever the region starts.
TEST(TexturePadding, RegionCopyMatchesTheSourceTexels)
{
    NullDevice device;
    const video::ECOLOR_FORMAT formats[] = {video::ECF_A8R8G8B8, video::ECF_R8G8B8, video::ECF_R5G6B5};
    for (video::ECOLOR_FORMAT format : formats)
    {
        SCOPED_TRACE(format);
        video::IImage* source = device.driver()->createImage(format, core::dimension2d<u32>(40, 24));
        // Every channel differs from texel to texel yet stays within a byte: at (39, 23) the
        // colour is (216, 234, 230, 232).
        for (u32 y = 0; y < 24; ++y)
            for (u32 x = 0; x < 40; ++x)
                source->setPixel(x, y, video::SColor(255 - x, 6 * x, 10 * y, 3 * x + 5 * y));
        // The region starts at an odd column and ends at (37, 23), inside the 40 x 24 source, so
        // both the start offset and the source's longer rows matter.
        const Rect16 region(7, 3, 30, 20);
        video::IImage* padded = makePaddedImage(device.driver(), source, region);
        ASSERT_NE(padded, nullptr);
        // The expected value is read back from the source instead of computed again, because
        // R8G8B8 loses the alpha and R5G6B5 the low bits of each channel.
        for (u32 y = 0; y < 20; ++y)
            for (u32 x = 0; x < 30; ++x)
                ASSERT_TRUE(sameColour(padded->getPixel(x, y), source->getPixel(x + 7, y + 3))) << x << "," << y;
        padded->drop();
        source->drop();
    }
}

namespace
{
// The bleed written out plainly: every transparent texel with opaque texels among its
// eight neighbours takes their average colour and keeps its alpha.
std::vector<u32> plainBleed(const std::vector<u32>& texels, int32_t stride, int32_t width, int32_t height)
{
    // Sums read the untouched input and results go to the copy, so the order in which texels are
    // visited cannot matter. Texels without opaque neighbours keep their old colour bits.
    std::vector<u32> out = texels;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Opaque here means any alpha above zero, so a texel with alpha 1 is left alone and
            // also feeds its neighbours.
            if (texels[y * stride + x] >> 24)
                continue;
            u32 sum[3] = {0, 0, 0};
            u32 count = 0;
            for (int32_t ny = y - 1; ny <= y + 1; ++ny)
                for (int32_t nx = x - 1; nx <= x + 1; ++nx)
                {
                    // The limits are those of the block, not of the stride, so texels in the
                    // padding never enter an average.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const u32 n = texels[ny * stride + nx];
                    if (!(n >> 24))
                        continue;
                    sum[0] += (n >> 16) & 255;
                    sum[1] += (n >> 8) & 255;
                    sum[2] += n & 255;
                    ++count;
                }
            // The check avoids a division by zero. The division truncates, and the new word has
            // alpha 0, which is what the texel had.
            if (count)
                out[y * stride + x] = ((sum[0] / count) << 16) | ((sum[1] / count) << 8) | (sum[2] / count);
        }
    return out;
}
}

// Scattered shapes of every density, in blocks that do and do not fill the image, against
// the plain bleed (the edge copies into the padding aside).
TEST(TexturePadding, BleedMatchesThePlainNeighbourAverage)
{
    NullDevice device;
    struct Case { const char* name; u32 w, h; int32_t bw, bh; double opaqueShare; };
    const Case cases[] =
    {
        {"sparse dots",            64, 64, 64, 64, 0.02},
        {"half covered",           64, 32, 64, 32, 0.5},
        {"nearly opaque",          32, 32, 32, 32, 0.97},
        {"block inside padding",   64, 64, 50, 37, 0.1},
        {"narrowest block",         8,  8,  2,  2, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The seed is fixed and set anew for each case, so a failing case can be repeated and does
        // not depend on the cases before it.
        std::mt19937 random(7);
        std::bernoulli_distribution opaque(c.opaqueShare);
        video::IImage* image = device.makeImage(c.w, c.h, transparentBlack);
        u32* texels = static_cast<u32*>(image->lock());
        // Transparent texels get random colours too. One that leaked into an average would change
        // the result, and a texel with no opaque neighbour must keep its own.
        for (u32 i = 0; i < c.w * c.h; ++i)
            texels[i] = (opaque(random) ? 0xFF000000u : 0u) | (random() & 0x00FFFFFFu);
        // The bleed works in place, so the reference needs a copy of the texels taken beforehand.
        const std::vector<u32> before(texels, texels + c.w * c.h);
        image->unlock();

        bleedTransparentTexels(image, c.bw, c.bh);
        // The stride is the image's width even where the block is narrower: 64 against 50 in the
        // padding case.
        const std::vector<u32> expected = plainBleed(before, int32_t(c.w), c.bw, c.bh);
        texels = static_cast<u32*>(image->lock());
        for (int32_t y = 0; y < c.bh; ++y)
            for (int32_t x = 0; x < c.bw; ++x)
                ASSERT_TRUE(sameColour(texels[y * c.w + x], expected[y * c.w + x])) << x << "," << y;
        image->unlock();
        image->drop();
    }
}

TEST(TexturePadding, BleedAveragesOpaqueNeighboursOnly)
{
    NullDevice device;
    video::IImage* image = device.makeImage(8, 8, transparentBlack);
    // Texel (1, 1) sees one red and one blue neighbour; (6, 6) sees none.
    image->setPixel(0, 0, opaqueRed);
    image->setPixel(2, 2, opaqueBlue);
    bleedTransparentTexels(image, 8, 8);
    // Two neighbours count, so red and blue are each 255 / 2 = 127; the six transparent ones do
    // not darken the average.
    EXPECT_TRUE(sameColour(image->getPixel(1, 1), video::SColor(0, 127, 0, 127)));   // purple, alpha 0
    EXPECT_TRUE(sameColour(image->getPixel(6, 6), transparentBlack));
    EXPECT_TRUE(sameColour(image->getPixel(0, 0), opaqueRed));                        // opaque stays
    EXPECT_TRUE(sameColour(image->getPixel(1, 0), video::SColor(0, 255, 0, 0)));      // only red in reach
    // (2, 0) sees only (1, 0), which this pass filled a moment ago: alpha 0 keeps it
    // out, so (2, 0) stays black.
    EXPECT_TRUE(sameColour(image->getPixel(2, 0), transparentBlack));
    // Its neighbours include (1, 1), now purple but still at alpha 0, so only the blue at (2, 2)
    // counts.
    EXPECT_TRUE(sameColour(image->getPixel(2, 1), video::SColor(0, 0, 0, 255)));
    image->drop();
}

TEST(TexturePadding, BleedKeepsAlphaAndWorksOn16BitTexels)
{
    NullDevice device;
    video::IImage* image = device.driver()->createImage(video::ECF_A1R5G5B5, core::dimension2d<u32>(4, 4));
    image->fill(video::SColor(0, 0, 0, 0));
    image->setPixel(0, 0, video::SColor(255, 255, 0, 0));
    image->setPixel(2, 0, video::SColor(255, 0, 0, 255));
    bleedTransparentTexels(image, 4, 4);
    // The raw words are read because getPixel would widen the 5-bit channels and hide the exact
    // average.
    const u16* texels = static_cast<const u16*>(image->lock());
    // (1, 0): red 31 and blue 31 averaged to 15 each, alpha bit still clear.
    EXPECT_EQ(texels[1], (15 << 10) | 15);
    image->unlock();
    image->drop();
}

TEST(TexturePadding, BleedLeavesSmallOrOpaqueImagesAlone)
{
    NullDevice device;
    struct Case { const char* name; u32 w, h; int32_t bw, bh; video::ECOLOR_FORMAT format; };
    const Case cases[] =
    {
        {"one column image",  1, 4, 1, 4, video::ECF_A8R8G8B8},
        {"one row block",     4, 4, 4, 1, video::ECF_A8R8G8B8},
        {"block too wide",    4, 4, 5, 4, video::ECF_A8R8G8B8},
        {"no alpha channel",  4, 4, 4, 4, video::ECF_R8G8B8},
    };
    for (const Case& c : cases)
    {
        video::IImage* image = device.driver()->createImage(c.format, core::dimension2d<u32>(c.w, c.h));
        image->fill(transparentBlack);
        // One opaque texel gives the bleed something to spread, so an image that stays unchanged
        // was really skipped.
        image->setPixel(0, 0, opaqueRed);
        // In the one-column image this is (0, 0) itself, so there the red must survive; in the
        // others it is the texel (3, 0).
        const video::SColor before = image->getPixel(c.w - 1, 0);
        bleedTransparentTexels(image, c.bw, c.bh);
        EXPECT_TRUE(sameColour(image->getPixel(c.w - 1, 0), before)) << c.name;
        // R8G8B8 stores no alpha, so its black reads back as opaque.
        EXPECT_TRUE(sameColour(image->getPixel(0, c.h - 1), c.format == video::ECF_R8G8B8
                                                                ? video::SColor(255, 0, 0, 0) : transparentBlack))
            << c.name;
        image->drop();
    }
    // A null image must simply be ignored; returning from the call is the whole check.
    bleedTransparentTexels(nullptr, 4, 4);
}
