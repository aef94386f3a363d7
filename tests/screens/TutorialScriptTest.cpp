// TutorialScriptTest.cpp: every step of both help sequences as it stands fully faded in:
// which text it shows, anchored where, and which markers and arrows go with it, so that no
// hint can change its words, its place or its pictures unnoticed.
#include "screens/TutorialOverlay.h"

#include "screens/ImageList.h"
#include "ui/DrawFlags.h"
#include "ui/GuiTestFakes.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The fake font, also recording each wrapped text as one block on its anchor.
class BlockFont : public uitest::FakeFont
{
public:
    int32_t drawWrapped(float x, float y, const char* text, uint32_t align, float scale, float maxWidth,
                        const ColorRGBA& colour, int32_t maxChars) override
    {
        blocks.push_back({x, y, text ? text : "", align, scale, colour, 0});
        return IFont::drawWrapped(x, y, text, align, scale, maxWidth, colour, maxChars);
    }
    std::vector<uitest::TextDraw> blocks;
};

struct Icon
{
    std::string name;
    float x, y;
    uint32_t align = DF_CENTER_X | DF_BOTTOM;   // most markers stand on their point
};

struct Step
{
    uint32_t t;               // ms into the sequence: the step is fully in
    std::string text;
    float x, y;
    uint32_t align;
    std::vector<Icon> icons;  // in drawing order
};

const uint32_t leftMiddle = DF_CENTER_Y, bottom = DF_BOTTOM, rightBottom = DF_RIGHT | DF_BOTTOM, centreBottom = DF_CENTER_X | DF_BOTTOM;

// Sequence 0 in Aim: the camera, the figure, the zoom, the power bar, the launch, the
// freeze, share and menu buttons.
const std::vector<Step> aimSteps = {
    {6000, "Drag to adjust camera", 270, 240, DF_RIGHT,
     {{"trail", 270, 220}, {"trail", 265, 225}, {"marker", 260, 230}, {"arrow up", 260, 235}}},
    {9500, "Touch & Drag figure to select hit target", 160, 175, DF_CENTER_X,
     {{"marker", 160, 165}, {"arrow up", 160, 170}}},
    {13000, "Turn the wheel to zoom", 160, 270, DF_CENTER_X,
     {{"trail", 70, 260}, {"trail", 75, 260}, {"marker", 80, 260}, {"trail", 250, 260}, {"trail", 245, 260},
      {"marker", 240, 260}, {"arrow up", 80, 265}, {"arrow up", 240, 265}}},
    {16500, "Watch powerbar for timing the Vorpex", 160, 330, centreBottom, {{"arrow down", 160, 340}}},
    {19500, "Start Vorpex", 160, 360, centreBottom, {{"arrow down", 160, 370}}},
    {22000, "Pause/Resume simulation", 36, 416, bottom,
     {{"freeze button", 0, 480, bottom}, {"arrow down", 46, 426}}},
    {25000, "Share a snapshot", 280, 416, rightBottom,
     {{"share button", 320, 480, rightBottom}, {"arrow down", 270, 426}}},
    {27500, "Open menu", 60, 25, leftMiddle, {{"arrow left", 50, 25, leftMiddle}}},
    {31000, "Have fun!", 160, 240, DF_CENTER_X | DF_CENTER_Y, {}},
};

// Sequence 1 in Results: the breakdown, replay, share, reset and menu buttons.
const std::vector<Step> resultsSteps = {
    {6000, "Show details of the last Vorpex", 280, 365, rightBottom, {{"arrow down", 270, 375}}},
    {9000, "Replay", 36, 416, bottom, {{"arrow down", 46, 426}}},
    {12000, "Share a snapshot with score", 280, 416, rightBottom, {{"arrow down", 270, 426}}},
    {15000, "Reset for new Vorpex", 160, 360, centreBottom, {{"arrow down", 160, 370}}},
    {18000, "Open menu", 60, 25, leftMiddle, {{"arrow left", 50, 25, leftMiddle}}},
    {21500, "Have fun!", 160, 240, DF_CENTER_X | DF_CENTER_Y, {}},
};

// What a draw of the help pictures shows, by its picture, part and strength.
std::string iconName(const uitest::DrawCall& d)
{
    auto part = [&](float x, float y, float w, float h) {
        return d.hasRegion && d.region.x == x && d.region.y == y && d.region.w == w && d.region.h == h;
    };
    if (d.sprite == "data/help-items.png")
    {
        if (part(0, 0, 37, 37))
            return d.colour.a == 255 ? "marker" : d.colour.a == 127 ? "trail" : "faint marker";
        if (part(3, 37, 11, 5))
            return "arrow up";
        if (part(3, 49, 11, 5))
            return "arrow down";
        if (part(0, 40, 5, 11))
            return "arrow left";
        return "other part of the help items";
    }
    if (d.sprite == "data/button-pause-up.png" && !d.hasRegion && d.colour.a == 127)
        return "freeze button";
    if (d.sprite == "data/button-camera-up.png" && !d.hasRegion && d.colour.a == 127)
        return "share button";
    return d.sprite;
}

struct Overlay
{
    Overlay()
    {
        for (int id = 0; id < ImageCount; ++id)
            drawer.addImage(imageTable[id].path, 64, 64);
        images.loadAll(&drawer);
        EXPECT_TRUE(overlay.init(&font, &images));
        overlay.startTimeMs = 777;
    }
    uitest::FakeDrawer drawer;
    ImageList images;
    BlockFont font;
    TutorialOverlay overlay;
};

void checkSequence(uint32_t sequence, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "sequence " << sequence << " at " << step.t << " ms: " << step.text);
        Overlay o;
        o.overlay.draw(sequence, o.overlay.startTimeMs + step.t);

        ASSERT_EQ(o.font.blocks.size(), 1u) << "one text at a time";
        const uitest::TextDraw& text = o.font.blocks[0];
        EXPECT_EQ(text.text, step.text);
        EXPECT_EQ(text.x, step.x);
        EXPECT_EQ(text.y, step.y);
        EXPECT_EQ(text.align, step.align);
        EXPECT_EQ(text.colour.a, 255) << "fully in";

        std::vector<uitest::DrawCall> icons;
        size_t lastIcon = 0, firstFrame = o.drawer.draws.size();
        for (size_t i = 0; i < o.drawer.draws.size(); ++i)
        {
            const uitest::DrawCall& d = o.drawer.draws[i];
            if (d.sprite == "data/helpbox-9tile.png")
                firstFrame = std::min(firstFrame, i);
            else
            {
                icons.push_back(d);
                lastIcon = i;
            }
        }
        ASSERT_LT(firstFrame, o.drawer.draws.size()) << "the text sits in its frame";
        if (!icons.empty())
        {
            EXPECT_LT(lastIcon, firstFrame) << "the pictures first, the text's frame on top";
        }
        ASSERT_EQ(icons.size(), step.icons.size());
        for (size_t i = 0; i < icons.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "picture " << i << ": " << step.icons[i].name);
            EXPECT_EQ(iconName(icons[i]), step.icons[i].name);
            EXPECT_EQ(icons[i].x, step.icons[i].x);
            EXPECT_EQ(icons[i].y, step.icons[i].y);
            EXPECT_EQ(icons[i].flags, step.icons[i].align | DF_COLOR | DF_ALPHA);
        }
    }
}
}

TEST(TutorialScript, EveryStepInAimShowsItsTextAndPictures)
{
    checkSequence(0, aimSteps);
}

TEST(TutorialScript, EveryStepInResultsShowsItsTextAndPictures)
{
    checkSequence(1, resultsSteps);
}

// Between two steps the one leaving and the one coming are drawn together, each half
// faded (the last step fades in over a whole second), and the sequences end with their last
// step: nothing is left over.
TEST(TutorialScript, StepsHandOverToTheNextAndTheSequencesEnd)
{
    using Shown = std::vector<std::pair<std::string, int>>;   // text, alpha byte
    struct HandOver
    {
        uint32_t sequence;
        uint32_t t;
        Shown texts;
    };
    const HandOver cases[] = {
        {0, 11250, {{"Touch & Drag figure to select hit target", 127}, {"Turn the wheel to zoom", 127}}},
        {0, 20750, {{"Start Vorpex", 127}, {"Pause/Resume simulation", 127}}},
        {0, 28750, {{"Open menu", 127}, {"Have fun!", 63}}},
        {0, 32750, {{"Have fun!", 127}}},
        {0, 33000, {}},
        {1, 7750, {{"Show details of the last Vorpex", 127}, {"Replay", 127}}},
        {1, 16750, {{"Reset for new Vorpex", 127}, {"Open menu", 127}}},
        {1, 19250, {{"Open menu", 127}, {"Have fun!", 63}}},
        {1, 23250, {{"Have fun!", 127}}},
        {1, 23500, {}},
    };
    for (const HandOver& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "sequence " << c.sequence << " at " << c.t << " ms");
        Overlay o;
        o.overlay.draw(c.sequence, o.overlay.startTimeMs + c.t);
        Shown texts;
        for (const uitest::TextDraw& block : o.font.blocks)
            texts.emplace_back(block.text, block.colour.a);
        EXPECT_EQ(texts, c.texts);
    }
}
