// PlayFrameWindowTest.cpp: frames of a loaded scenario with the figure, the pointer and the
// score, drawn with OpenGL and read back; the frames land beside the test as PNG files.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "scene/EnvironmentSettings.h"
#include "support/FrameCapture.h"

#include <gtest/gtest.h>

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
constexpr u32 width = 320;
constexpr u32 height = 480;

using testsupport::Frame;
using testsupport::distinctColours;

class PlayFrameWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        GameScene& s = scene();
        selectScenario(1);
        s.loadScenario(ScenarioTable[1].scenePath);
        s.onStateChange(GameState::Aim);   // shows the pointer
        s.state = s.requestedState = GameState::Aim;
        s.previousState = GameState::Intro;
        s.hudFade.set(1.0f);
        s.backdropFade.set(1.0f);
    }

    // The game's frame order around the renderer: the overlay camera copies the level's,
    // the attached lights follow, then the play renderer; the back buffer is read before
    // the frame ends.
    Frame draw(const char* file)
    {
        GameScene& s = scene();
        video::IVideoDriver* driver = world.device()->getVideoDriver();
        driver->setViewPort(core::rect<s32>(0, 0, s32(width), s32(height)));
        driver->beginScene(true, true, video::SColor(0, 100, 100, 100));
        s.environment->updateAttachedLights();
        s.overlayCamera->setFOV(s.camera->getFOV());
        s.overlayCamera->setPosition(s.camera->getPosition());
        s.overlayCamera->setTarget(s.camera->getTarget());
        s.drawPlayState(world.device());
        const Frame frame = testsupport::readBackBuffer(driver);
        driver->endScene();
        frame.write(driver, std::string(KV_RENDER_DIR) + "/" + file);
        return frame;
    }

    core::position2di onScreen(const core::vector3df& point)
    {
        return world.level()->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point, scene().camera);
    }

    // Looks at the figure from the front, a little above, as the orbit camera would.
    void lookAtFigure(float distance, float height, float yaw)
    {
        const core::vector3df focus = world.part("Thorax").getPosition();
        scene().camera->setPosition(focus + core::vector3df(std::cos(yaw) * distance, height, std::sin(yaw) * distance));
        scene().camera->setTarget(focus);
    }

    GameScene& scene() { return world.scene(); }
    GameplayWorld world{GameplayWorldOptions::openGl()};
};

bool anyPixel(const Frame& frame, core::rect<s32> area, bool (*test)(video::SColor))
{
    for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
        for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x)
            if (x >= 0 && y >= 0 && x < s32(width) && y < s32(height) && test(frame.at(x, y)))
                return true;
    return false;
}

bool isWhite(video::SColor c)
{
    return c.getRed() > 235 && c.getGreen() > 235 && c.getBlue() > 235;
}

bool isStrongRed(video::SColor c)
{
    return c.getRed() > 180 && c.getRed() > c.getGreen() + 80 && c.getRed() > c.getBlue() + 80;
}
}

// Aiming: the lit level, the figure, the pointer at the pick glowing red at full strength,
// and the score in the corner.
TEST_F(PlayFrameWindow, AimShowsLevelFigurePointerAndScore)
{
    GameScene& s = scene();
    ASSERT_NE(s.pickedBody, nullptr);
    lookAtFigure(9.0f, 2.0f, 1.5f * core::PI);
    world.level()->drawAll();   // the camera's matrices, for the pick below
    const core::vector3df thorax = world.part("Thorax").getPosition();
    ASSERT_NE(s.placePointer(core::line3df(thorax + core::vector3df(0, 0, -10), thorax + core::vector3df(0, 0, 10))),
              nullptr);
    s.pushStrength = 1.0f;
    s.shownScore = 12345.0;

    const Frame frame = draw("gameplay_aim.png");
    EXPECT_GT(distinctColours(frame), 200u) << "a lit scene, not a flat frame";
    const core::position2di pointer = onScreen(s.pickPoint);
    EXPECT_TRUE(anyPixel(frame, core::rect<s32>(pointer.X - 25, pointer.Y - 40, pointer.X + 25, pointer.Y + 25),
                         isStrongRed))
        << "the red glow of the pointer near " << pointer.X << ", " << pointer.Y;
    EXPECT_TRUE(anyPixel(frame, core::rect<s32>(200, 0, 320, 50), isWhite)) << "the score";
}

// The run: the figure tumbled, a chain with its badge and bonus, the countdown.
TEST_F(PlayFrameWindow, PlayShowsScoreComboAndCountdown)
{
    GameScene& s = scene();
    const core::vector3df thorax = world.part("Thorax").getPosition();
    ASSERT_NE(s.placePointer(core::line3df(thorax + core::vector3df(0, 0, -10), thorax + core::vector3df(0, 0, 10))),
              nullptr);
    s.launch(1.0f, GameState::Play);
    s.state = GameState::Play;
    s.previousState = GameState::Aim;
    s.pointerRoot->setVisible(false);
    for (int i = 0; i < 240 && s.stepsLeft > 0; ++i)
        s.updatePlayStates();
    s.combo = 3;
    s.pendingBonus = 6000;
    s.stepsLeft = 150;
    s.shownScore = s.score;
    lookAtFigure(10.0f, 3.0f, 1.4f * core::PI);

    const Frame frame = draw("gameplay_play.png");
    EXPECT_GT(distinctColours(frame), 200u);
    EXPECT_TRUE(anyPixel(frame, core::rect<s32>(200, 0, 320, 50), isWhite)) << "the score";
    EXPECT_TRUE(anyPixel(frame, core::rect<s32>(130, 110, 190, 190), isWhite)) << "the countdown digit";
}

// The intro: the title card with the scenario's name and its local record over the
// panorama, risen from the bottom edge.
TEST_F(PlayFrameWindow, IntroShowsTheTitleCard)
{
    GameScene& s = scene();
    s.state = s.requestedState = GameState::Intro;
    s.previousState = GameState::LoadingScenario;
    s.introCardFade.set(1.0f);
    s.hudFade.set(0.0f);
    s.pointerRoot->setVisible(false);
    world.app().getOptions()->highScore(ScenarioTable[getScenarioIndex()].scenePath) = 23456;
    s.camera->setPosition(s.panoramaPos);
    s.camera->setTarget(s.panoramaTarget);
    s.camera->setFOV(s.panoramaFov);

    const Frame frame = draw("gameplay_intro.png");
    EXPECT_GT(distinctColours(frame), 200u);
    EXPECT_TRUE(anyPixel(frame, core::rect<s32>(20, 330, 300, 480), isWhite)) << "the card's text";
}


// The splash clears to a warm grey, (128, 100, 84), that darkens to black over the first
// sixth of its fade. Without its picture the splash shows nothing else. The game's own
// frame ends the scene, so the frame is read after it is shown: this server keeps the
// back buffer's contents then.
TEST_F(PlayFrameWindow, TheSplashClearsToAWarmGreyThatDarkens)
{
    GameScene& s = scene();
    world.app().getImageList()->unload(SplashImageId);
    s.state = s.requestedState = GameState::Splash;
    struct Case { float fade; u32 red, green, blue; };
    const Case cases[] = { {0.0f, 128, 100, 84}, {0.125f, 32, 25, 21}, {0.5f, 0, 0, 0} };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fade);
        s.splashFade.set(c.fade);
        s.draw(world.device());
        const Frame frame = testsupport::readBackBuffer(world.device()->getVideoDriver());
        for (const core::position2di& at : {core::position2di(0, 0), core::position2di(160, 240), core::position2di(319, 479)})
        {
            const video::SColor pixel = frame.at(at.X, at.Y);
            EXPECT_EQ(pixel.getRed(), c.red) << at.X << ", " << at.Y;
            EXPECT_EQ(pixel.getGreen(), c.green) << at.X << ", " << at.Y;
            EXPECT_EQ(pixel.getBlue(), c.blue) << at.X << ", " << at.Y;
        }
    }
}
