// TutorialOverlayTest.cpp: which help hints show at which moment of a sequence, with
// which alpha, and how texts and icons are drawn.
#include "screens/TutorialOverlay.h"

#include "screens/ImageList.h"
#include "screens/LinearPulse.h"
#include "screens/TutorialHints.h"
#include "ui/DrawFlags.h"
#include "ui/GuiTestFakes.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The overlay over recording sprites (every interface image 64 x 64) and a fake font.
struct Hints
{
    uitest::FakeDrawer drawer;
    ImageList images;
    uitest::FakeFont font;
    TutorialOverlay overlay;

    Hints()
    {
        for (int id = 0; id < ImageCount; ++id)
            drawer.addImage(imageTable[id].path, 64, 64);
        images.loadAll(&drawer);
        EXPECT_TRUE(overlay.init(&font, &images));
    }
    void drawAt(uint32_t sequence, uint32_t t)
    {
        drawer.draws.clear();
        font.draws.clear();
        overlay.draw(sequence, overlay.startTimeMs + t);
    }
    // Texts drawn, and icon draws of image 72 / 46 / 42 (the frame's tiles are image 71).
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const uitest::TextDraw& t : font.draws)
            out.push_back(t.text);
        return out;
    }
    int iconDraws() const
    {
        int n = 0;
        for (const uitest::DrawCall& d : drawer.draws)
            n += d.sprite != "data/helpbox-9tile.png" ? 1 : 0;
        return n;
    }
    int frameDraws() const
    {
        int n = 0;
        for (const uitest::DrawCall& d : drawer.draws)
            n += d.sprite == "data/helpbox-9tile.png" ? 1 : 0;
        return n;
    }
};
}

TEST(LinearPulse, RisesHoldsAndFalls)
{
    const float cases[][2] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {15.0f, 0.5f}, {20.0f, 1.0f},
                              {30.0f, 1.0f}, {35.0f, 0.5f}, {40.0f, 0.0f}, {90.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(linearPulse(c[0], 10.0f, 20.0f, 30.0f, 40.0f), c[1]) << c[0];
}

// Times within a sequence against the hints drawn and their alpha bytes, the strict ends
// included: at fadeInStart and at fadeOutEnd nothing.
TEST(TutorialOverlay, HintsShowBetweenTheirTimes)
{
    struct Case
    {
        const char* name;
        uint32_t sequence;
        uint32_t t;
        std::vector<std::string> texts;
        int alpha;   // of the first text, -1 when none
    };
    const Case cases[] = {
        {"before the first step", 0, 3999, {}, -1},
        {"at the first fade-in start", 0, 4000, {}, -1},
        {"just after it: drawn, transparent", 0, 4001, {"Drag to adjust camera"}, 0},
        {"half faded in", 0, 4250, {"Drag to adjust camera"}, 127},
        {"fully in", 0, 6000, {"Drag to adjust camera"}, 255},
        {"cross-fade of two steps, the long text wrapped at 300", 0, 7750,
         {"Drag to adjust camera", "Touch & Drag figure to select ", "hit target"}, 127},
        {"the wheel zooms on the desktop", 0, 12000, {"Turn the wheel to zoom"}, 255},
        {"last step fades in over a second", 0, 29000, {"Have fun!"}, 127},
        {"last step about to end", 0, 32999, {"Have fun!"}, 0},
        {"sequence 0 over at 33000", 0, 33000, {}, -1},
        {"results: details first", 1, 5000, {"Show details of the last ", "Vorpex"}, 255},
        {"results: replay", 1, 9000, {"Replay"}, 255},
        {"sequence 1 over at 23500", 1, 23500, {}, -1},
        {"no third sequence", 2, 6000, {}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hints h;
        h.overlay.startTimeMs = 1000;
        h.drawAt(c.sequence, c.t);
        EXPECT_EQ(h.texts(), c.texts);
        if (c.alpha >= 0)
        {
            ASSERT_FALSE(h.font.draws.empty());
            EXPECT_EQ(h.font.draws[0].colour.a, c.alpha);
            EXPECT_EQ(h.font.draws[0].colour.r, 0x5D) << "dark brown";
        }
        EXPECT_EQ(h.frameDraws() > 0, !c.texts.empty()) << "texts sit in frames";
    }
}

// A text's frame covers its wrapped block: both anchored alike on the hint's point, the
// text at scale 1 wrapped at 300.
TEST(TutorialOverlay, TextSitsInItsFrame)
{
    Hints h;
    h.drawAt(0, 6000);
    ASSERT_EQ(h.font.draws.size(), 1u);
    const uitest::TextDraw& text = h.font.draws[0];
    EXPECT_EQ(text.x, 270.0f);
    EXPECT_EQ(text.y, 240.0f);
    EXPECT_EQ(text.align, uint32_t(DF_RIGHT));
    EXPECT_EQ(text.scale, 1.0f);
    // "Drag to adjust camera": 21 characters of 10 px, one line of 20. The centre tile
    // spans the text, the borders of 6 lie outside it.
    float left = 1e9f, right = -1e9f;
    for (const uitest::DrawCall& d : h.drawer.draws)
        if (d.sprite == "data/helpbox-9tile.png")
        {
            left = std::min(left, d.x);
            right = std::max(right, d.x);
            EXPECT_EQ(d.colour.a, 255);
        }
    EXPECT_EQ(left, 270.0f - 210.0f - 6.0f);
    EXPECT_EQ(right, 270.0f);
}

// Icons: a source rectangle of the help items, or the whole button picture at half
// opacity; the trail markers at half opacity too.
TEST(TutorialOverlay, IconsTakeTheirSourceAndOpacity)
{
    Hints h;
    h.drawAt(0, 22000);   // the freeze button step, fully in
    bool sawButton = false;
    for (const uitest::DrawCall& d : h.drawer.draws)
    {
        if (d.sprite == "data/button-pause-up.png")
        {
            sawButton = true;
            EXPECT_FALSE(d.hasRegion) << "drawn whole";
            EXPECT_EQ(d.colour.a, 127);
            EXPECT_EQ(d.x, 0.0f);
            EXPECT_EQ(d.y, 480.0f);
            EXPECT_EQ(d.flags, DF_BOTTOM | DF_COLOR | DF_ALPHA);
        }
        else if (d.sprite == "data/help-items.png")
        {
            ASSERT_TRUE(d.hasRegion);
            EXPECT_EQ(d.region.y, 49.0f) << "the arrow under the text";
            EXPECT_EQ(d.colour.a, 255);
        }
    }
    EXPECT_TRUE(sawButton);

    h.drawAt(0, 6000);   // the camera drag: two trail markers, the marker, the arrow
    std::vector<int> alphas;
    for (const uitest::DrawCall& d : h.drawer.draws)
        if (d.sprite == "data/help-items.png")
            alphas.push_back(d.colour.a);
    EXPECT_EQ(alphas, (std::vector<int>{127, 127, 255, 255}));
}

TEST(TutorialOverlay, NeedsItsFontAndFrame)
{
    uitest::FakeDrawer drawer;
    ImageList images;
    images.loadAll(&drawer);   // no image loads
    uitest::FakeFont font;
    TutorialOverlay withoutFrame;
    EXPECT_FALSE(withoutFrame.init(&font, &images));
    withoutFrame.draw(0, 6000);   // the text alone, no frame, no crash
    EXPECT_EQ(font.draws.size(), 1u);
    TutorialOverlay withoutFont;
    EXPECT_FALSE(withoutFont.init(nullptr, &images));
}
