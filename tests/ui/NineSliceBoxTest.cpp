// NineSliceBoxTest.cpp: the tile arithmetic of nine-slice boxes: where each tile goes,
// how large, from which part of the image; anchors and boxes too small for their borders.
#include "ui/NineSliceBox.h"

#include "ui/DrawFlags.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <vector>

using uitest::DrawCall;

namespace
{
// A recording sprite that also remembers the size each draw was made at.
class SizingSprite : public uitest::RecordingSprite
{
public:
    // The base is constructed before log, so it is given the address of a vector that does not
    // exist yet. That works as long as the base constructor does not use the vector.
    SizingSprite(uint32_t w, uint32_t h) : RecordingSprite("box", w, h, 0, &log) {}
    // Only remembers the size; the next drawColored call files it with that draw.
    void setSize(float w, float h) override { size = Rectf(0, 0, w, h); }
    void drawColored(uint32_t blend, uint32_t drawFlags, float x, float y, const ColorRGBA& c,
                     const Rectf* region) override
    {
        // One size is stored for each recorded draw, so sizes[i] belongs to log[i]. expectTiles
        // relies on the two lists staying in step.
        sizes.push_back(size);
        RecordingSprite::drawColored(blend, drawFlags, x, y, c, region);
    }

    std::vector<DrawCall> log;
    std::vector<Rectf> sizes;
    Rectf size;
};

// One expected draw: the size set on the sprite and its position on screen, then the region cut
// from the image. Stretching shows as w, h differing from sw, sh.
struct Tile
{
    float x, y, w, h;        // on screen
    float sx, sy, sw, sh;    // in the image
};

// Compares draws in order, so the tables must list tiles row by row from the top left. The values
// are whole numbers, which makes exact float comparison sound.
void expectTiles(const SizingSprite& image, const std::vector<Tile>& tiles)
{
    // Must be fatal, since the loop indexes log and sizes by the length of tiles. ASSERT leaves
    // only this helper, and the calling test goes on after it.
    ASSERT_EQ(image.log.size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        SCOPED_TRACE("tile " + std::to_string(i));
        const DrawCall& d = image.log[i];
        const Tile& t = tiles[i];
        EXPECT_EQ(d.x, t.x);
        EXPECT_EQ(d.y, t.y);
        EXPECT_EQ(image.sizes[i].w, t.w);
        EXPECT_EQ(image.sizes[i].h, t.h);
        // Without a region the fields checked below would mean nothing, so the comparison stops
        // here.
        ASSERT_TRUE(d.hasRegion);
        EXPECT_EQ(d.region.x, t.sx);
        EXPECT_EQ(d.region.y, t.sy);
        EXPECT_EQ(d.region.w, t.sw);
        EXPECT_EQ(d.region.h, t.sh);
    }
}

// The given 100 x 20 at (50, 50) is the centre alone. The borders are added outside it, so the
// first tile starts at 50 - 6 = 44 and the right column at 50 + 100 = 150. Corners keep their 6 x
// 6 size, edges stretch along one axis and the centre along both.
TEST(NineSliceBox, CentreSizedBoxPutsTheBordersAroundTheCentre)
{
    // The help hints' frame: 6-pixel corners round a 3 x 3 centre tile.
    SizingSprite image(15, 15);
    // The arguments after the image are the left, middle and right tile widths, then the top,
    // middle and bottom heights. The last one says whether the size given to draw is that of the
    // centre or of the whole box.
    NineSliceBox box(&image, 6, 3, 6, 6, 3, 6, true);
    box.draw(BM_ALPHA, 0, 50, 50, 100, 20, ColorRGBA());
    expectTiles(image, {
        //  screen x, y, w, h        image x, y, w, h
        { 44,  44, 6,   6,           0, 0, 6, 6 },
        { 50,  44, 100, 6,           6, 0, 3, 6 },
        { 150, 44, 6,   6,           9, 0, 6, 6 },
        { 44,  50, 6,   20,          0, 6, 6, 3 },
        { 50,  50, 100, 20,          6, 6, 3, 3 },
        { 150, 50, 6,   20,          9, 6, 6, 3 },
        { 44,  70, 6,   6,           0, 9, 6, 6 },
        { 50,  70, 100, 6,           6, 9, 3, 6 },
        { 150, 70, 6,   6,           9, 9, 6, 6 },
    });
    // It covers (44, 44)-(156, 76).
    EXPECT_EQ(image.log.back().x + image.sizes.back().w, 156.0f);
    // The bottom-right tile is drawn last, so its far corner is the box's: 70 + 6 = 76.
    EXPECT_EQ(image.log.back().y + image.sizes.back().h, 76.0f);
}

// Here the given 30 x 20 includes the borders, so the middle gets what they leave: 30 - 5 - 7 = 18
// by 20 - 4 - 8 = 8. Six different tile sizes make a swapped border or axis show up.
TEST(NineSliceBox, WholeBoxWithUnevenBorders)
{
    SizingSprite image(14, 13);
    NineSliceBox box(&image, 5, 2, 7, 4, 1, 8, false);
    box.draw(BM_ALPHA, 0, 100, 200, 30, 20, ColorRGBA());
    expectTiles(image, {
        { 100, 200, 5,  4,     0, 0, 5, 4 },
        { 105, 200, 18, 4,     5, 0, 2, 4 },
        { 123, 200, 7,  4,     7, 0, 7, 4 },
        { 100, 204, 5,  8,     0, 4, 5, 1 },
        { 105, 204, 18, 8,     5, 4, 2, 1 },
        { 123, 204, 7,  8,     7, 4, 7, 1 },
        { 100, 212, 5,  8,     0, 5, 5, 8 },
        { 105, 212, 18, 8,     5, 5, 2, 8 },
        { 123, 212, 7,  8,     7, 5, 7, 8 },
    });
    // The totals add up the tile sizes in the image, 5 + 2 + 7 and 4 + 1 + 8, and do not depend on
    // the size last drawn.
    EXPECT_EQ(box.getTotalWidth(), 14u);
    EXPECT_EQ(box.getTotalHeight(), 13u);
}

// In the flags 4 centres in x, 8 puts the right edge at x, 16 centres in y and 32 puts the bottom
// at y. The anchor works on the given size, and the border is taken off after that: centred, 50 -
// 100 / 2 - 6 = -6. Truncation comes after the anchor, as 10.7 - 2.5 = 8.2 gives 8, while
// truncating first would give 7.
TEST(NineSliceBox, AnchorBitsPlaceTheGivenSize)
{
    struct AnchorCase
    {
        const char* name;
        bool centreSize;
        uint32_t flags;
        float x, y, w, h;
        float left, top;   // where the top-left tile is drawn
    };
    // Borders 6, 3, 6 by 6, 3, 6.
    const AnchorCase cases[] =
    {
        //  name                                      centre  flags  x      y    w    h     left  top
        { "centre size, top-left",                    true,   0,     50,    50,  100, 20,   44,   44 },
        { "centre size, centred on the point",        true,   20,    50,    50,  100, 20,   -6,   34 },
        { "centre size, right and bottom",            true,   40,    50,    50,  100, 20,   -56,  24 },
        { "right wins over centre x",                 true,   12,    50,    50,  100, 20,   -56,  44 },
        { "bottom wins over centre y",                true,   48,    50,    50,  100, 20,   44,   24 },
        { "whole box, centred",                       false,  20,    50,    50,  100, 20,   0,    40 },
        { "anchored position truncates toward zero",  false,  4,     10.7f, 0.9f, 5,  0,    8,    0 },
        { "negative positions truncate toward zero",  false,  0,     -3.7f, 2.5f, 0,  0,    -3,   2 },
    };
    for (const AnchorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SizingSprite image(15, 15);
        NineSliceBox box(&image, 6, 3, 6, 6, 3, 6, c.centreSize);
        box.draw(BM_ALPHA, c.flags, c.x, c.y, c.w, c.h, ColorRGBA());
        // The last two cases are smaller than their borders, so just one stretched tile is drawn.
        // It starts at the box's own corner, which lets log[0] serve for those cases too.
        ASSERT_FALSE(image.log.empty());
        EXPECT_EQ(image.log[0].x, c.left);
        EXPECT_EQ(image.log[0].y, c.top);
        for (const DrawCall& d : image.log)
            EXPECT_EQ(d.flags & ~static_cast<uint32_t>(DF_COLOR | DF_ALPHA), 0u) << "anchors never reach the tiles";
    }
}

// The borders need 6 + 6 = 12 pixels in each direction. If either is short, the centre tile alone
// is stretched over the whole box. At exactly 12 the nine tiles are still drawn, with a middle of
// size 0.
TEST(NineSliceBox, AWholeBoxTooSmallForItsBordersStretchesTheCentreTile)
{
    struct SmallCase
    {
        const char* name;
        float w, h;
        size_t draws;
    };
    const SmallCase cases[] =
    {
        { "10 x 10 inside 6 + 6 borders",     10, 10, 1 },
        { "wide enough, too low",             40, 11, 1 },
        { "exactly the borders: all tiles",   12, 12, 9 },
    };
    for (const SmallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SizingSprite image(15, 15);
        NineSliceBox box(&image, 6, 3, 6, 6, 3, 6, false);
        // DF_TRANSFORM is passed in so that the flag check below can show it is removed before the
        // sprite is drawn.
        box.draw(BM_ADD, DF_COLOR | DF_ALPHA | DF_TRANSFORM, 20, 30, c.w, c.h, ColorRGBA::fromARGB(0x80FF0000));
        ASSERT_EQ(image.log.size(), c.draws);
        if (c.draws != 1)
            continue;
        // Whatever the box size, the region is the 3 x 3 centre of the image at (6, 6).
        expectTiles(image, {{20, 30, c.w, c.h, 6, 6, 3, 3}});
        EXPECT_EQ(image.log[0].blend, static_cast<uint32_t>(BM_ADD));
        EXPECT_EQ(image.log[0].flags, static_cast<uint32_t>(DF_COLOR | DF_ALPHA));
        EXPECT_EQ(image.log[0].colour, ColorRGBA::fromARGB(0x80FF0000));
    }
}

// Centring and mirroring flags are dropped, while DF_ALPHA passes through alone: DF_COLOR is not
// added when the caller leaves it out.
TEST(NineSliceBox, TilesCarryTheBlendAndColour)
{
    SizingSprite image(15, 15);
    NineSliceBox box(&image, 6, 3, 6, 6, 3, 6, true);
    const ColorRGBA faded = ColorRGBA::fromBytes(255, 255, 255, 100);
    box.draw(BM_MULTIPLY, DF_ALPHA | DF_CENTER_X | DF_MIRROR_U, 0, 0, 10, 10, faded);
    ASSERT_EQ(image.log.size(), 9u);
    for (const DrawCall& d : image.log)
    {
        EXPECT_EQ(d.blend, static_cast<uint32_t>(BM_MULTIPLY));
        EXPECT_EQ(d.flags, static_cast<uint32_t>(DF_ALPHA));
        EXPECT_EQ(d.colour, faded);
    }
}

// The draw must return without touching the null image. The total width is still 6 + 3 + 6 = 15,
// since it comes from the tile sizes and not from the image.
TEST(NineSliceBox, WithoutAnImageItDrawsNothing)
{
    NineSliceBox box(nullptr, 6, 3, 6, 6, 3, 6, true);
    box.draw(BM_ALPHA, 0, 0, 0, 10, 10, ColorRGBA());
    EXPECT_EQ(box.getTotalWidth(), 15u);
}
}
