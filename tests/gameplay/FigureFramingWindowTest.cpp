// FigureFramingWindowTest.cpp: the views a player gets of the figure, drawn with OpenGL: the
// first aiming view, the aiming view after RESET, the face page and the results of a few
// runs of each scenario. What the figure adds to a frame must stay off the frame's edges
// where the whole of it belongs in the picture (the head alone on the face page). The frames
// land beside the test as PNG files, for a person to look at.
#include "FrontEndLayout.h"
#include "GameFrame.h"
#include "GameSceneFixture.h"
#include "ScenarioPlayer.h"

#include "gameplay/ScenarioTable.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace irr;

// Mesa's GL driver leaks a few small blocks per context and is unloaded before the leak
// check runs: leak checking is left to the headless tests, which run the same code.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
using testsupport::Frame;

// Ticks a view is given before it is drawn: the camera has come to rest.
constexpr int settleTicks = 60;
constexpr int faceSettleTicks = 120;
// A figure a player can make out covers at least this many pixels of the frame.
constexpr int figurePixelFloor = 400;

// The pixels a set of parts adds to the frame: where they differ from the frame drawn
// without those parts.
struct PartsInFrame
{
    int pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;   // their bounding box, inclusive

    bool touchesEdge(const Frame& frame) const
    {
        return pixels > 0 &&
               (left == 0 || top == 0 || right == int(frame.width) - 1 || bottom == int(frame.height) - 1);
    }
};

class FigureFramingWindow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    void settle(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            player.tick();
    }
    bool reach(GameState state, int maxTicks)
    {
        for (int i = 0; i < maxTicks && world.scene().getState() != state; ++i)
            player.tick();
        return world.scene().getState() == state;
    }

    // Draws the frame with and without the parts (all of them when none are named), writes
    // the first to a PNG and returns where the parts show.
    PartsInFrame look(const std::string& file, const std::vector<std::string>& parts = {})
    {
        const Frame bare = drawGameFrameWithoutParts(world, parts);
        const Frame shown = drawGameFrame(world);
        shown.write(world.device()->getVideoDriver(), std::string(KV_RENDER_DIR) + "/" + file);
        PartsInFrame in;
        in.left = int(shown.width);
        in.top = int(shown.height);
        for (u32 y = 0; y < shown.height; ++y)
            for (u32 x = 0; x < shown.width; ++x)
                if (shown.at(int(x), int(y)) != bare.at(int(x), int(y)))
                {
                    ++in.pixels;
                    in.left = std::min(in.left, int(x));
                    in.right = std::max(in.right, int(x));
                    in.top = std::min(in.top, int(y));
                    in.bottom = std::max(in.bottom, int(y));
                }
        std::printf("%s: %d pixels in x %d..%d, y %d..%d%s\n", file.c_str(), in.pixels, in.left, in.right, in.top,
                    in.bottom, in.touchesEdge(shown) ? ", AT THE EDGE" : "");
        lastFrame = shown;
        return in;
    }

    // An aiming view: the whole figure in the picture.
    void lookAtAim(const std::string& file)
    {
        const PartsInFrame figure = look(file);
        EXPECT_GT(figure.pixels, figurePixelFloor) << file;
        EXPECT_FALSE(figure.touchesEdge(lastFrame)) << file << ": the view cuts the figure";
    }

    GameplayWorld world{GameplayWorldOptions::openGl()};
    ScenarioPlayer player{world, false};
    Frame lastFrame;
};
}

TEST_F(FigureFramingWindow, TheViewsOfAPlayerShowTheFigure)
{
    struct RunCase
    {
        const char* part;   // clicked as the first aiming view shows it
        float strength;
    };
    const RunCase runs[] = {
        //  part            strength
        {"Thorax",        0.5f},
        {"Head",          1.0f},
        {"LeftForearm",   0.25f},
        {"LeftFoot",      0.75f},
    };
    GameScene& s = world.scene();
    for (int row = 0; row < scenarioCount; ++row)
    {
        SCOPED_TRACE(ScenarioTable[row].scenePath);
        const std::string name = sceneStem(row);
        player.enterFirstAim(ScenarioTable[row]);
        s.backdropFade.set(1.0f);   // the front end faded the scene in before
        settle(settleTicks);
        lookAtAim("framing_" + name + "_aim_first.png");
        for (const RunCase& run : runs)
        {
            SCOPED_TRACE(run.part);
            player.enterFirstAim(ScenarioTable[row]);
            ASSERT_TRUE(player.clickPart(run.part));
            player.playRun(run.strength);
            char file[96];
            std::snprintf(file, sizeof(file), "framing_%s_results_%s_%.0f.png", name.c_str(), run.part,
                          double(run.strength) * 100.0);
            const PartsInFrame results = look(file);
            EXPECT_GT(results.pixels, figurePixelFloor / 4) << "the results do not show the figure";
        }

        // RESET after the last run: Space does what the button does.
        s.keyDown(keyPress(KEY_SPACE));
        ASSERT_TRUE(reach(GameState::Aim, 10));
        settle(settleTicks);
        lookAtAim("framing_" + name + "_aim_reset.png");

        // The face page, from the main menu.
        s.keyDown(keyPress(KEY_KEY_M));
        ASSERT_TRUE(reach(GameState::MainMenu, 10));
        settle(settleTicks);
        player.click(FrontEndLayout(s).vorpex);
        ASSERT_TRUE(reach(GameState::FaceSelect, 10));
        settle(faceSettleTicks);
        const PartsInFrame head = look("framing_" + name + "_face.png", {"Head"});
        EXPECT_GT(head.pixels, figurePixelFloor);
        EXPECT_FALSE(head.touchesEdge(lastFrame)) << "the face page cuts the head";
    }
}
