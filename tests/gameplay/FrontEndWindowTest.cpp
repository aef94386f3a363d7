// FrontEndWindowTest.cpp: the front-end pages drawn with OpenGL over the circling scenario,
// reached through the mouse handlers and ticks; each frame is read back and lands beside
// the test as a PNG file for a person to look at.
#include "FrontEndLayout.h"
#include "FrontEndPlayer.h"
#include "GameFrame.h"
#include "GameplayWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace irr;

// Mesa's GL driver leaks a few small blocks per context and is unloaded before the leak
// check runs: the headless tests check the same code for leaks.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
using testsupport::Frame;
using testsupport::distinctColours;

class FrontEndWindow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    void run(int ticks) { player.run(ticks); }
    void settle() { player.settle(); }
    void click(ScreenPoint p) { player.click(p); }

    // The game's frame up to its end, written beside the test.
    Frame shot(const char* file)
    {
        const Frame frame = drawGameFrame(world);
        frame.write(world.device()->getVideoDriver(), std::string(KV_RENDER_DIR) + "/" + file);
        return frame;
    }

    GameScene& scene() { return world.scene(); }

    GameplayWorld world{GameplayWorldOptions::openGl()};
    FrontEndPlayer player{world.scene(), world.device()};
};

// Pixels in the area whose colour is near 0xRRGGBB.
int pixelsNear(const Frame& frame, core::rect<s32> area, u32 rgb, u32 tolerance = 40)
{
    auto near = [&](u32 value, u32 target) { return (value > target ? value - target : target - value) <= tolerance; };
    int n = 0;
    for (s32 y = std::max(0, area.UpperLeftCorner.Y); y < std::min(s32(frame.height), area.LowerRightCorner.Y); ++y)
        for (s32 x = std::max(0, area.UpperLeftCorner.X); x < std::min(s32(frame.width), area.LowerRightCorner.X); ++x)
        {
            const video::SColor c = frame.at(x, y);
            n += near(c.getRed(), (rgb >> 16) & 255) && near(c.getGreen(), (rgb >> 8) & 255) && near(c.getBlue(), rgb & 255)
                     ? 1
                     : 0;
        }
    return n;
}

// The mean of every channel of the area's pixels, 0..255.
double meanLevel(const Frame& frame, core::rect<s32> area)
{
    double sum = 0;
    int n = 0;
    for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
        for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x, ++n)
        {
            const video::SColor c = frame.at(x, y);
            sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
        }
    return n ? sum / n : 0;
}

int differingPixels(const Frame& a, const Frame& b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += (a.pixels[i].color & 0xF0F0F0) != (b.pixels[i].color & 0xF0F0F0) ? 1 : 0;
    return n;
}

constexpr u32 labelBrown = 0x62330D;
constexpr u32 questionYellow = 0xFFC000;
}

// Each page as a player sees it, reached with clicks: the frames are for a person to look
// at; the checks make sure each shows what it should and not a blank or a wrong page.
TEST_F(FrontEndWindow, EveryPageOnScreen)
{
    GameScene& s = scene();
    run(2);
    click(ScreenPoint{160, 240});   // leaves the splash
    run(60);
    ASSERT_EQ(s.getState(), GameState::MainMenu);
    const FrontEndLayout layout(s);
    const Frame menu = shot("front_end_main_menu.png");
    EXPECT_GT(distinctColours(menu), 200u) << "the lit scenario behind the menu";
    EXPECT_GT(pixelsNear(menu, core::rect<s32>(0, layout.options.y - 30, 320, 480), labelBrown), 40)
        << "the brown labels of the lower row";

    click(layout.vorpex);
    settle();
    ASSERT_EQ(s.getState(), GameState::FaceSelect);
    const Frame face = shot("front_end_face.png");
    EXPECT_GT(pixelsNear(face, core::rect<s32>(layout.faceAccept.x - 100, layout.faceAccept.y - 40, 320, 480),
                         labelBrown), 40)
        << "\"I LIKE THIS FACE\"";

    click(layout.faceAccept);
    settle();
    ASSERT_EQ(s.getState(), GameState::ScenarioSelect);
    const Frame list = shot("front_end_scenarios.png");
    EXPECT_GT(pixelsNear(list, core::rect<s32>(0, 0, 320, layout.rows[1].y + 60), labelBrown), 80) << "both titles";
    EXPECT_LT(meanLevel(list, core::rect<s32>(0, 300, 320, 480)), 10.0) << "the scene is dark under the list";

    click(layout.back);
    settle();
    click(layout.back);
    settle();
    ASSERT_EQ(s.getState(), GameState::MainMenu);
    click(layout.options);
    settle();
    ASSERT_EQ(s.getState(), GameState::Options);
    const Frame options = shot("front_end_options.png");
    EXPECT_GT(pixelsNear(options, core::rect<s32>(0, layout.helpOption.y - 15, 320, layout.helpOption.y + 15),
                         questionYellow), 40)
        << "the help option's label";

    click(layout.firstReset);   // only asks
    settle();
    const Frame confirm = shot("front_end_options_confirm.png");
    EXPECT_GT(pixelsNear(confirm, core::rect<s32>(0, 0, 320, layout.secondReset.y), questionYellow), 400)
        << "the question above the second reset button";

    click(layout.back);
    settle();
    click(layout.about);
    run(60 * 5);
    ASSERT_EQ(s.getState(), GameState::About);
    const Frame about = shot("front_end_about.png");
    EXPECT_GT(distinctColours(about), 200u) << "the sky picture behind the page";
    run(60);
    const Frame later = shot("front_end_about_later.png");
    EXPECT_GT(differingPixels(about, later), 2000) << "the sky drifts and the credits rise";
}
