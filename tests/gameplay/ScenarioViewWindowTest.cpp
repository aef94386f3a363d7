// ScenarioViewWindowTest.cpp: the generated scenarios as a player sees them in a window: the
// first aiming view and the results of runs show the figure, and its colour holds under every
// lighting the game has. The frames land beside the test as PNG files.
#include "GameFrame.h"
#include "ScenarioPlayer.h"

#include "gameplay/ScenarioTable.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace irr;

// Mesa's GL driver leaks a few small blocks per context and is unloaded before the leak
// check runs, so no suppression can name it: this program leaves leak checking to the
// headless tests, which run the same game screen code on the null driver.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
using testsupport::Frame;

// Ticks of the first Aim before its picture is taken: the intro's card has slid away.
constexpr int aimTicks = 40;
// A figure a player can make out covers at least this many pixels of the 320 x 480 frame.
constexpr size_t figurePixelFloor = 400;
// Of the figure's pixels, at most this share may be washed out to white.
constexpr double whiteShareCeiling = 0.02;

// What the figure adds to a frame: the pixels that change when its nodes are drawn.
struct FigureInFrame
{
    size_t pixels = 0;
    size_t white = 0;
    double whiteShare() const { return pixels ? double(white) / double(pixels) : 1.0; }
};

bool washedOut(video::SColor c)
{
    return c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() > 240;
}

class ScenarioViewWindow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    void enterFirstAim(int row)
    {
        selectScenario(row);
        player.enterFirstAim(ScenarioTable[row]);
        world.scene().backdropFade.set(1.0f);   // the front end faded the scene in before
        for (int i = 0; i < aimTicks; ++i)
            player.tick();
    }

    // Draws the frame with and without the figure and writes the first to a PNG.
    FigureInFrame look(const std::string& file)
    {
        const Frame bare = drawGameFrameWithoutParts(world);
        const Frame shown = drawGameFrame(world);
        shown.write(world.device()->getVideoDriver(), std::string(KV_RENDER_DIR) + "/" + file);
        FigureInFrame figure;
        for (size_t i = 0; i < shown.pixels.size(); ++i)
            if (shown.pixels[i] != bare.pixels[i])
            {
                ++figure.pixels;
                figure.white += washedOut(shown.pixels[i]) ? 1 : 0;
            }
        std::printf("%s: the figure covers %zu pixels, %.1f%% of them white\n", file.c_str(), figure.pixels,
                    100.0 * figure.whiteShare());
        return figure;
    }

    GameplayWorld world{GameplayWorldOptions::openGl()};
    ScenarioPlayer player{world, false};
};

}

// The first Aim and the results of a few runs of each scenario: the figure is in the picture
// and not washed out.
TEST_F(ScenarioViewWindow, TheFirstAimAndTheResultsShowTheFigure)
{
    struct ResultsCase
    {
        const char* part;   // clicked as the aiming view shows it
        float strength;
    };
    const ResultsCase runs[] = {
        //  part        strength
        {"Thorax",      0.5f},
        {"Head",        1.0f},
    };
    for (int row = 0; row < scenarioCount; ++row)
    {
        SCOPED_TRACE(ScenarioTable[row].scenePath);
        enterFirstAim(row);
        const FigureInFrame aim = look("view_" + sceneStem(row) + "_aim.png");
        EXPECT_GT(aim.pixels, figurePixelFloor);
        EXPECT_LT(aim.whiteShare(), whiteShareCeiling);
        for (const ResultsCase& run : runs)
        {
            SCOPED_TRACE(run.part);
            enterFirstAim(row);
            ASSERT_TRUE(player.clickPart(run.part));
            player.playRun(run.strength);
            char file[96];
            std::snprintf(file, sizeof(file), "view_%s_results_%s_%.0f.png", sceneStem(row).c_str(), run.part,
                          run.strength * 100.0f);
            const FigureInFrame results = look(file);
            EXPECT_GT(results.pixels, figurePixelFloor / 4) << "the results do not show the figure";
            EXPECT_LT(results.whiteShare(), whiteShareCeiling);
        }
    }
}

// The figure lit by each of the game's lighting files, the hidden one included: lit from any
// side it keeps its colour and its shading.
TEST_F(ScenarioViewWindow, TheFigureKeepsItsColourUnderEveryLighting)
{
    const char* const lightings[] = {"lighting_day.xml", "lighting_evening.xml", "lighting_easteregg.xml"};
    enterFirstAim(1);
    GameScene& s = world.scene();
    for (const char* lighting : lightings)
    {
        SCOPED_TRACE(lighting);
        s.loadLighting((std::string("data/") + lighting).c_str());
        // Round the figure: from behind, from its side and from its front.
        for (float yaw : {1.5708f, 0.0f, 4.7124f})
        {
            s.orbitYaw = yaw;
            for (int i = 0; i < 60; ++i)
                player.tick();
            char file[96];
            std::snprintf(file, sizeof(file), "view_figure_%s_%.0f.png", lighting, yaw * 100.0f);
            const FigureInFrame figure = look(file);
            EXPECT_GT(figure.pixels, figurePixelFloor);
            EXPECT_LT(figure.whiteShare(), whiteShareCeiling) << "the figure washes out at yaw " << yaw;
        }
    }
}
