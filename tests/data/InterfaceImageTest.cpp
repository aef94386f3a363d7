// InterfaceImageTest.cpp: the 74 generated pictures load by their game paths, pair up as
// pressed and normal faces, and have the sizes the screens' layout formulas need: every
// control at rest inside the 320 x 480 screen and apart from the others on its page.
#include "InterfaceTestSupport.h"

#include "screens/BodyPartDiagram.h"
#include "screens/ImageList.h"
#include "screens/ImageTable.h"
#include "ui/Drawer2D.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using interfacetest::font;
using interfacetest::imageCount;
using interfacetest::imageFile;

namespace
{
constexpr float W = 320, H = 480;

struct Box
{
    const char* name;
    float x, y, w, h;
    int image = -1;   // the picture drawn there, when its last row may hang off the screen
};

bool overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Page
{
    const char* name;
    std::vector<Box> boxes;
    // Pairs the layout puts on top of each other on purpose, with the reason.
    std::vector<std::pair<std::string, std::string>> allowedOverlaps;
};

class InterfaceImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.ok());
        sizes = interfacetest::decodeImageSizes(engine);
    }
    float w(int id) const { return sizes.w(id); }
    float h(int id) const { return sizes.h(id); }
    // True when the bottom row of a picture is fully transparent.
    bool lastRowClear(int id) const
    {
        irr::video::IImage* image = engine.loadImage(imageFile(id));
        if (!image)
            return false;
        bool clear = true;
        const irr::u32 y = image->getDimension().Height - 1;
        for (irr::u32 x = 0; x < image->getDimension().Width; ++x)
            clear = clear && image->getPixel(x, y).getAlpha() == 0;
        image->drop();
        return clear;
    }
    std::vector<Page> pages() const;

    interfacetest::Engine engine;
    interfacetest::ImageSizes sizes;
};

// The pages at rest, laid out with the screens' formulas from the decoded sizes and the
// fonts' line heights.
std::vector<Page> InterfaceImages::pages() const
{
    const float l3 = float(font(3).lineHeight);
    const FntFile& f3 = font(3);
    const Box back = {"back button", 0, 0, w(13), h(13)};

    // Help option: checkbox, then its label wrapped to a menu button's width.
    auto helpOption = [&](float x, float y, std::vector<Box>& boxes)
    {
        const float textX = x + w(8) + 6, wrap = (x + w(4)) - textX;
        int lines = 0;
        const float textW = interfacetest::gameWrappedWidth(3, "Disable help messages", 0.7f, wrap, lines);
        const float textH = lines * l3 * 0.7f;
        boxes.push_back({"help checkbox", x, y, w(8), h(8)});
        boxes.push_back({"help label", textX, y + h(8) / 2 - textH / 2, textW, textH});
        return std::max(std::trunc(h(8)) + 6, textH);
    };

    std::vector<Page> result;
    {
        Page p{"main menu", {}, {}};
        const float m = std::trunc(H - h(15) - h(23));
        const float x1 = std::trunc((W - w(17) - w(15)) * 0.5f);
        const float g = std::trunc(h(0) / 2) + 5;
        p.boxes = {
            {"logo", 5, g - h(0) / 2, w(0), h(0)},
            {"quick start", x1, m, w(17), h(17)},
            {"VORPEX", x1 + w(17), m, w(15), h(15)},
            {"OPTIONS", 2, m + h(15), w(19), h(19)},
            {"ABOUT", 2 + w(19) + 1, m + h(15), w(21), h(21)},
            {"ZEMBRIO", 2 + w(19) + 1 + w(21) + 1, m + h(15), w(23), h(23)},
        };
        result.push_back(p);
    }
    const float lineStep = std::trunc(h(4)) + 3;
    const float k = std::trunc(W * 0.5f - w(4) / 2);
    {
        Page p{"options", {back}, {}};
        std::vector<Box> probe;
        const float helpHeight = helpOption(0, 0, probe);
        const float o = std::trunc(H - helpHeight - lineStep - 2);
        p.boxes.push_back({"web site", k, o - (h(4) + 5), w(4), h(4)});
        helpOption(k, o, p.boxes);
        p.boxes.push_back({"reset", k, o + helpHeight, w(4), h(4)});
        result.push_back(p);

        Page c{"options, confirming", {back}, {}};
        float y = o - 1.45f * lineStep;
        y += helpOption(k, y, c.boxes);
        c.boxes.push_back({"Are you sure?", (W - f3.measure("Are you sure?", 1)) / 2, y,
                           f3.measure("Are you sure?", 1), l3});
        y += l3;
        const float hintW = f3.measure("Press again to reset local high scores", 0.6f);
        c.boxes.push_back({"Press again...", (W - hintW) / 2, y, hintW, l3 * 0.6f});
        y += l3 * 0.6f + 3;
        c.boxes.push_back({"second reset", k, y, w(4), h(4)});
        result.push_back(c);
    }
    result.push_back({"face page", {back, {"I LIKE THIS FACE", W - w(27), H - h(25), w(25), h(25)}}, {}});
    {
        Page p{"scenario list", {back}, {}};
        for (int row = 0; row < 2; ++row)
            p.boxes.push_back({row ? "row 1" : "row 0", (W - w(33)) / 2, row * h(33), w(33), h(33)});
        // Rows start at the top of the screen; the back button is tested before the list
        // and so keeps the corner.
        p.allowedOverlaps.push_back({"back button", "row 0"});
        result.push_back(p);
    }
    {
        const float hl = h(39) * 1.7f;
        result.push_back({"about", {back, {"community link", W * 2 / 9, H - hl, W / 3, hl},
                                    {"news link", W * 6 / 10, H - hl, W / 3, hl}}, {}});
    }
    const float lx = W / 2 - w(44) / 2, ly = H - h(44) + 1;
    const float ry = H - h(46) + 1;
    const Box menu = {"menu button", 0, 0, w(13), h(13)};
    const Box debugSpot = {"debug hot spot", 310, 0, 10, 10};
    const Box launch = {"launch", lx, ly, w(44), h(44), 44};
    result.push_back({"HUD, aiming", {menu, debugSpot, launch}, {}});
    result.push_back({"HUD, flying", {menu, debugSpot, launch, {"freeze", 0, ry, w(46), h(46), 46},
                                      {"resume", 0, ry, w(50), h(50), 50},
                                      {"share", W - w(42), ry, w(42), h(42), 42}},
                      {{"freeze", "resume"}}});   // one toggle, two pictures
    result.push_back({"HUD, results", {menu, debugSpot, launch, {"replay", 0, ry, w(48), h(48), 48},
                                       {"share", W - w(42), ry, w(42), h(42), 42},
                                       {"breakdown", W - w(54), ry - 56, w(54), h(54)}}, {}});
    {
        Page p{"pause menu", {back, {"lighting hot spot", 152, 0, 16, 15}}, {}};
        const float xm = std::trunc(W / 2 - w(4) / 2), step = h(4) + 6;
        const float y1 = 40 + helpOption(xm, 40, p.boxes);
        p.boxes.push_back({"Select Scenario", xm, y1, w(4), h(4)});
        p.boxes.push_back({"Resume", xm, y1 + step, w(4), h(4)});
        p.boxes.push_back({"Exit to Main Menu", xm, y1 + 2 * step, w(4), h(4)});
        result.push_back(p);
    }
    {
        const float cw = std::trunc(w(62)), ch = std::trunc(h(62)), top = H - 2 * ch;
        result.push_back({"share screen", {{"TO FACEBOOK", W / 2 - cw, top, w(58), h(58)},
                                           {"SAVE TO PHOTOS", W / 2, top, w(62), h(62)},
                                           {"SEND EMAIL", W / 2 - cw, top + ch, w(60), h(60)},
                                           {"CANCEL", W / 2, top + ch, w(56), h(56)}}, {}});
    }
    return result;
}
}

TEST_F(InterfaceImages, TheArchiveHoldsTheSeventyFourPicturesByTheirGamePaths)
{
    // The game mounts data/images.zip with paths kept and asks for "data/<file>".
    std::set<std::string> expected;
    for (int id = 0; id < imageCount; ++id)
        expected.insert(imageFile(id));
    EXPECT_EQ(expected.size(), size_t(imageCount));
    const std::vector<std::string> entries = engine.archiveEntries();
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), expected);
    EXPECT_EQ(entries.size(), size_t(imageCount));
    for (int id = 0; id < imageCount; ++id)
    {
        SCOPED_TRACE(imageFile(id));
        EXPECT_GT(w(id), 0.0f) << "does not load";
        EXPECT_GT(h(id), 0.0f);
    }
}

TEST_F(InterfaceImages, PressedPicturesPartnerTheirNormalOnes)
{
    for (int id = 0; id + 1 < imageCount; ++id)
    {
        const std::string down = imageFile(id);
        if (down.find("-down.png") == std::string::npos)
            continue;
        SCOPED_TRACE(down);
        const std::string up = imageFile(id + 1);
        ASSERT_EQ(up, down.substr(0, down.size() - 9) + "-up.png") << "the pressed picture comes first";
        EXPECT_EQ(w(id), w(id + 1));
        EXPECT_EQ(h(id), h(id + 1));
        // Visibly pressed: a good share of the pixels changes.
        irr::video::IImage* a = engine.loadImage(down);
        irr::video::IImage* b = engine.loadImage(up);
        ASSERT_TRUE(a && b);
        int changed = 0, total = 0;
        for (irr::u32 y = 0; y < a->getDimension().Height; ++y)
            for (irr::u32 x = 0; x < a->getDimension().Width; ++x)
            {
                const irr::video::SColor p = a->getPixel(x, y), q = b->getPixel(x, y);
                ++total;
                const int d = std::abs(int(p.getRed()) - int(q.getRed())) + std::abs(int(p.getGreen()) - int(q.getGreen())) +
                              std::abs(int(p.getBlue()) - int(q.getBlue())) + std::abs(int(p.getAlpha()) - int(q.getAlpha()));
                if (d > 24)
                    ++changed;
            }
        a->drop();
        b->drop();
        EXPECT_GT(changed * 5, total) << changed << " of " << total << " pixels differ";
    }
}

TEST_F(InterfaceImages, EveryControlAtRestIsOnTheScreenAndApartFromItsNeighbours)
{
    for (const Page& page : pages())
    {
        SCOPED_TRACE(page.name);
        for (const Box& box : page.boxes)
        {
            SCOPED_TRACE(box.name);
            float height = box.h;
            // The HUD's bottom controls sit 1 px low by their formula; their pictures keep
            // that last row empty so nothing visible leaves the screen.
            if (box.image >= 0 && box.y + box.h > H)
            {
                EXPECT_TRUE(lastRowClear(box.image));
                height -= 1;
            }
            EXPECT_GT(box.w, 0.0f);
            EXPECT_GE(box.x, 0.0f);
            EXPECT_GE(box.y, 0.0f);
            EXPECT_LE(box.x + box.w, W);
            EXPECT_LE(box.y + height, H);
        }
        for (size_t i = 0; i < page.boxes.size(); ++i)
            for (size_t j = i + 1; j < page.boxes.size(); ++j)
            {
                const Box& a = page.boxes[i];
                const Box& b = page.boxes[j];
                const bool allowed = std::any_of(page.allowedOverlaps.begin(), page.allowedOverlaps.end(),
                    [&](const auto& pair) { return (pair.first == a.name && pair.second == b.name) ||
                                                   (pair.first == b.name && pair.second == a.name); });
                EXPECT_TRUE(allowed || !overlap(a, b)) << a.name << " overlaps " << b.name;
            }
    }
}

TEST_F(InterfaceImages, PicturesReadByGeometryHaveTheShapeTheirReadersAssume)
{
    auto isPowerOfTwo = [](float n) { const int i = int(n); return i > 0 && (i & (i - 1)) == 0 && float(i) == n; };
    // The fade overlay maps the whole texture over the screen: no padding allowed.
    EXPECT_TRUE(isPowerOfTwo(w(1)) && isPowerOfTwo(h(1)));
    // The splash zooms from 1.5 to 2.5 times (320 / width - 0.3): it must be drawn at a
    // positive size and be no wider than the screen once it starts to fade out (at 2.25).
    EXPECT_LT(0.3f * w(73), 320.0f);
    EXPECT_LE(2.25f * (320.0f - 0.3f * w(73)), 320.0f);
    // Power bar: the ring band of radii 56..79 about (w / 2, 13 h / 12) between 188 and 352
    // degrees lies inside the picture.
    for (int degrees = 188; degrees <= 352; degrees += 2)
        for (float radius : {56.0f, 79.0f})
        {
            const float a = degrees * 3.14159265f / 180;
            const float x = w(69) / 2 + radius * std::cos(a), y = h(69) * 13 / 12 + radius * std::sin(a);
            EXPECT_TRUE(x >= 0 && x <= w(69) && y >= 0 && y <= h(69)) << degrees << " degrees, radius " << radius;
        }
    // Combo badges: two rows of square cells of side trunc(h) / 2, eight badges in all.
    const int side = int(h(66)) / 2;
    EXPECT_GE((int(w(66)) / side) * 2, 8);
    // Event icons: one row of eight 48 x 48 cells.
    EXPECT_GE(w(65), 8 * 48.0f);
    EXPECT_GE(h(65), 48.0f);
    // Scenario previews: one 283 x 70 cell per scenario row.
    EXPECT_GE(w(63), 283.0f);
    EXPECT_GE(int(w(63) / 283) * int(h(63) / 70), 2);
    // Hint frame: nine tiles of 6 / 3 / 6; hint marks: the touch marker and four tails.
    EXPECT_EQ(w(71), 15.0f);
    EXPECT_EQ(h(71), 15.0f);
    EXPECT_GE(w(72), 17.0f);
    EXPECT_GE(h(72), 54.0f);
    // The results atlas holds the diagram's regions.
    EXPECT_GE(w(64), 503.0f);
    EXPECT_GE(h(64), 511.0f);
}

TEST_F(InterfaceImages, TheResultsAtlasHasEveryDiagramPieceInItsOwnRegion)
{
    // Regions of the diagram's layout table: parts and their severe overlays, the two
    // background pieces and the leader lines.
    struct Region { std::string name; int x, y, w, h; };
    std::vector<Region> regions;
    for (const BodyPartDiagramRow& row : BodyPartDiagramTable)
    {
        const Rectf& part = row.partSource;
        regions.push_back({row.name, int(part.x), int(part.y), int(part.w), int(part.h)});
        const Rectf& severe = row.severeSource;
        if (severe.w > 0.0f)
            regions.push_back({std::string(row.name) + " severe", int(severe.x), int(severe.y), int(severe.w),
                               int(severe.h)});
    }
    ASSERT_EQ(regions.size(), 33u);
    irr::video::IImage* atlas = engine.loadImage(imageFile(64));
    ASSERT_NE(atlas, nullptr);
    for (const Region& r : regions)
    {
        SCOPED_TRACE(r.name);
        EXPECT_LE(r.x + r.w, int(atlas->getDimension().Width));
        EXPECT_LE(r.y + r.h, int(atlas->getDimension().Height));
        int inked = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                inked += atlas->getPixel(irr::u32(x), irr::u32(y)).getAlpha() > 0;
        if (r.name == "MergedLines")
        {
            EXPECT_GT(inked, 0);
        }
        else
        {
            EXPECT_GT(inked * 4, r.w * r.h) << "a piece fills its region";
        }
    }
    atlas->drop();
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j)
        {
            const Region& a = regions[i];
            const Region& b = regions[j];
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " share pixels";
        }
}


TEST_F(InterfaceImages, AllSeventyFourLoadThroughTheImageList)
{
    // As at start-up: the archive is mounted, then the image list loads its table.
    Drawer2D drawer(engine.getDevice());
    ImageList list;
    ASSERT_TRUE(list.loadAll(&drawer));
    for (int id = 0; id < imageCount; ++id)
    {
        SCOPED_TRACE(imageFile(id));
        ISprite* sprite = list.get(id);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getWidth(), w(id));
        EXPECT_EQ(sprite->getHeight(), h(id));
    }
}
