// ScenarioListTest.cpp: the scenario list's reach and its scroll arrows for rows of any
// height, and its preview cells from atlases too narrow for one cell, with pictures of
// chosen sizes standing in for the game's.
#include "ScenarioListKit.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScenarioList, ScrollsOnlyWhenItsRowsOutgrowTheScreen)
{
    struct ArrowCase
    {
        const char* name;
        uint32_t rowHeight;
        float scroll;
        float maxScroll;
        const char* arrows;
    };
    const ArrowCase cases[] =
    {
        {"rows of 200 fit: no arrows",                   200, 0,   0,   ""},
        {"rows of 300 at the top: more below",           300, 0,   120, "down "},
        {"half way down: more both ways",                300, 60,  120, "up down "},
        {"at the end: more above only",                  300, 120, 120, "up "},
        {"pulled past the top: the way down shows",      300, -10, 120, "down "},
    };
    for (const ArrowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScenarioListKit kit(c.rowHeight, 283);
        EXPECT_EQ(kit.scene.getMaxListScroll(), c.maxScroll);
        kit.scene.listScroll = c.scroll;
        EXPECT_EQ(kit.arrowsShown(), c.arrows);
    }
}

TEST(ScenarioList, AnAtlasNarrowerThanOneCellStillGivesEveryRowACell)
{
    for (uint32_t width : {0u, 100u, 283u})
    {
        SCOPED_TRACE(width);
        ScenarioListKit kit(200, width);
        kit.scene.drawFrontEnd(false);
        ISprite* atlas = kit.services.game->getImageList()->get(63);
        ASSERT_TRUE(atlas->hasSourceRect);
        EXPECT_EQ(atlas->sourceRect.x, 0.0f) << "one column: the second row's cell starts at the left edge";
        EXPECT_EQ(atlas->sourceRect.y, 70.0f) << "the second row's cell lies below the first";
    }
}

// Dragged past either end and let go, the list springs back and comes to rest exactly on
// that end, where no arrow points further that way: the spring's quarter of the way each
// tick must not leave it a hair past the end for good.
TEST(ScenarioList, SpringsBackToRestExactlyOnItsEnd)
{
    struct RestCase
    {
        const char* name;
        uint32_t rowHeight;
        float releasedAt;
        float restsAt;
        const char* arrows;
    };
    const RestCase cases[] =
    {
        {"rows fit, pulled up 60 px",           200, 60,   0,   ""},
        {"rows fit, pulled down 60 px",         200, -60,  0,   ""},
        {"tall rows, past the top",             300, -45,  0,   "down "},
        {"tall rows, past the end",             300, 180,  120, "up "},
        {"tall rows, far past the end",         300, 400,  120, "up "},
    };
    for (const RestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScenarioListKit kit(c.rowHeight, 283);
        kit.scene.listScroll = c.releasedAt;
        kit.scene.listScrollVelocity = 0.0f;
        for (int tick = 0; tick < 180; ++tick)   // three seconds
            kit.scene.update(16 + 17 * tick);
        EXPECT_EQ(kit.scene.listScroll, c.restsAt);
        EXPECT_EQ(kit.scene.listScrollVelocity, 0.0f);
        EXPECT_EQ(kit.arrowsShown(), c.arrows);
    }
}
