// FrontEndWindowTest.cpp: the front-end pages drawn with OpenGL over the circling scenario,
// reached through the mouse handlers and ticks; each frame is read back and lands beside
// the test as a PNG file for a person to look at.
#include "GameplayWorld.h"

#include "app/GameApp.h"
#include "scene/EnvironmentSettings.h"
#include "screens/ImageList.h"
#include "support/FrameCapture.h"
#include "ui/ButtonStyle.h"
#include "ui/IDrawer2D.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <set>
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

AppState::MouseInput mouseAt(int x, int y, EMOUSE_INPUT_EVENT kind)
{
    AppState::MouseInput mouse{};
    mouse.X = x;
    mouse.Y = y;
    mouse.Event = kind;
    return mouse;
}

class FrontEndWindow : public ::testing::Test
{
protected:
    static GameplayWorldOptions openGl()
    {
        GameplayWorldOptions options;
        options.driverType = video::EDT_OPENGL;
        return options;
    }

    void SetUp() override { ASSERT_TRUE(world.ready()); }

    // Ticks of 1000/60 ms, each followed by a frame as the main loop draws one.
    void run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            clockMs += 17;
            scene().update(int(clockMs));
            scene().draw(world.device());
        }
    }

    void click(int x, int y)
    {
        scene().mouseMove(mouseAt(x, y, EMIE_MOUSE_MOVED));
        scene().mouseDown(mouseAt(x, y, EMIE_LMOUSE_PRESSED_DOWN));
        run(1);
        scene().mouseUp(mouseAt(x, y, EMIE_LMOUSE_LEFT_UP));
        run(2);
    }

    // A click in the middle of a button laid out at (x, y) with the style of a slot.
    void clickButton(float x, float y, int slot)
    {
        const ButtonStyle* style = scene().buttonStyle(slot);
        click(int(x + style->getWidth() / 2), int(y + style->getHeight() / 2));
    }

    // The game's frame up to its end, with the back buffer read before the scene ends.
    Frame shot(const char* file)
    {
        GameScene& s = scene();
        video::IVideoDriver* driver = world.device()->getVideoDriver();
        driver->setViewPort(core::rect<s32>(0, 0, 320, 480));
        driver->beginScene(false, true, video::SColor(0, 100, 100, 100));
        s.environment->updateAttachedLights();
        s.placeCamera();
        s.overlayCamera->setFOV(s.camera->getFOV());
        s.overlayCamera->setPosition(s.camera->getPosition());
        s.overlayCamera->setTarget(s.camera->getTarget());
        s.drawMenuState(world.device());
        const Frame frame = testsupport::readBackBuffer(driver);
        driver->endScene();
        frame.write(driver, std::string(KV_RENDER_DIR) + "/" + file);
        return frame;
    }

    GameScene& scene() { return world.scene(); }
    float imageHeight(ImageId id) { return world.app().getImageList()->get(id)->getHeight(); }

    GameplayWorld world{openGl()};
    uint32_t clockMs = 1000;
};

size_t distinctColours(const Frame& frame)
{
    std::set<u32> colours;
    for (const video::SColor& c : frame.pixels)
        colours.insert(c.color & 0xF8F8F8);
    return colours.size();
}

// Pixels in the area whose colour is near (r, g, b).
int pixelsNear(const Frame& frame, core::rect<s32> area, u32 r, u32 g, u32 b, u32 tolerance = 24)
{
    int n = 0;
    for (s32 y = std::max(0, area.UpperLeftCorner.Y); y < std::min(s32(frame.height), area.LowerRightCorner.Y); ++y)
        for (s32 x = std::max(0, area.UpperLeftCorner.X); x < std::min(s32(frame.width), area.LowerRightCorner.X); ++x)
        {
            const video::SColor c = frame.at(x, y);
            auto near = [&](u32 value, u32 target) { return (value > target ? value - target : target - value) <= tolerance; };
            n += near(c.getRed(), r) && near(c.getGreen(), g) && near(c.getBlue(), b) ? 1 : 0;
        }
    return n;
}
}

TEST_F(FrontEndWindow, EveryPageOnScreen)
{
    GameScene& s = scene();
    run(2);
    click(160, 240);   // leaves the splash
    run(60);
    ASSERT_EQ(s.getState(), GameState::MainMenu);
    const Frame menu = shot("front_end_main_menu.png");
    EXPECT_GT(distinctColours(menu), 200u);

    // "VORPEX": the second button of the first row.
    const float W = 320, H = 480;
    const float x1 = std::trunc((W - s.buttonStyle(StyleQuickStart)->getWidth() - s.buttonStyle(StyleMainVorpex)->getWidth()) / 2);
    const float M = std::trunc(H - s.buttonStyle(StyleMainVorpex)->getHeight() - s.buttonStyle(StyleMainMaker)->getHeight());
    clickButton(x1 + s.buttonStyle(StyleQuickStart)->getWidth(), M, StyleMainVorpex);
    run(60);
    ASSERT_EQ(s.getState(), GameState::FaceSelect);
    shot("front_end_face.png");

    clickButton(W - s.buttonStyle(StyleFaceSelect)->getWidth(), H - s.buttonStyle(StyleFaceAccept)->getHeight(),
                StyleFaceAccept);
    run(60);
    ASSERT_EQ(s.getState(), GameState::ScenarioSelect);
    shot("front_end_scenarios.png");

    // Back twice to the main menu, then "OPTIONS" and the first reset press.
    clickButton(0, 0, StyleBack);
    run(40);
    clickButton(0, 0, StyleBack);
    run(60);
    ASSERT_EQ(s.getState(), GameState::MainMenu);
    clickButton(2, M + s.buttonStyle(StyleMainVorpex)->getHeight(), StyleMainOptions);
    run(60);
    ASSERT_EQ(s.getState(), GameState::Options);
    shot("front_end_options.png");

    // The first reset press only asks.
    const float K = std::trunc(W / 2 - s.buttonStyle(StyleMenuButton)->getWidth() / 2);
    const float L = std::trunc(imageHeight(4)) + 3;
    const float O = std::trunc(H - s.helpOptionHeight - L - 2);
    clickButton(K, O + s.helpOptionHeight, StyleMenuButton);
    run(60);
    const Frame confirm = shot("front_end_options_confirm.png");
    EXPECT_GT(pixelsNear(confirm, core::rect<s32>(0, 0, 320, 480), 0xFF, 0xC0, 0x00), 100) << "the question";

    clickButton(0, 0, StyleBack);
    run(60);
    ASSERT_EQ(s.getState(), GameState::MainMenu);
    clickButton(2 + s.buttonStyle(StyleMainOptions)->getWidth() + 1, M + s.buttonStyle(StyleMainVorpex)->getHeight(),
                StyleMainAbout);
    run(60 * 6);
    ASSERT_EQ(s.getState(), GameState::About);
    shot("front_end_about.png");
}
