// PlayRendererTest.cpp: what the play and splash renderers do to the pointer nodes and
// which of their 2-D parts a frame draws, on the null driver.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/PointerPose.h"
#include "screens/ImageList.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{
class PlayRenderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        GameScene& s = scene();
        s.loadScenario("data/scene1");
        s.state = s.requestedState = GameState::Play;
        s.previousState = GameState::Aim;
        s.hudFade.set(1.0f);
        s.backdropFade.set(1.0f);
        s.stepsLeft = 0;
    }

    GameScene& scene() { return world.scene(); }

    u32 framePrimitives()
    {
        video::IVideoDriver* driver = world.device()->getVideoDriver();
        driver->beginScene(true, true, video::SColor(0));
        scene().drawPlayState(world.device());
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    }

    GameplayWorld world;
};

video::SColor firstColour(scene::IMeshSceneNode* node)
{
    return static_cast<video::S3DVertex*>(node->getMesh()->getMeshBuffer(0)->getVertices())[0].Color;
}
}

// Every frame puts the pointer on the pick, turned against the push, sized and tinted by
// the strength of the moment.
TEST_F(PlayRenderer, PointerFollowsThePickAndTheStrength)
{
    GameScene& s = scene();
    ASSERT_NE(s.pointerRoot, nullptr);
    ASSERT_NE(s.pointerGlow, nullptr);
    ASSERT_NE(s.pointerCursor, nullptr);
    s.pickPoint.set(0.5f, 3.0f, -1.0f);
    s.pushDirection = core::vector3df(1, -1, 0).normalize();
    for (float strength : {0.0f, 1.0f, 0.25f})
    {
        SCOPED_TRACE(strength);
        s.pushStrength = strength;
        framePrimitives();
        const core::matrix4 expected = pointerTransform(s.pickPoint, s.pushDirection);
        EXPECT_TRUE(s.pointerRoot->getRelativeTransformationMatrix().equals(expected, 1e-6f));
        const core::vector3df arrow = pointerArrowScale(strength);
        EXPECT_EQ(s.pointerArrow->getScale(), arrow);
        EXPECT_EQ(s.pointerOutline->getScale(), arrow);
        EXPECT_EQ(s.pointerGlow->getScale(), arrow * 0.5f);
        EXPECT_EQ(s.pointerCursor->getScale(), arrow * 0.5f);
        EXPECT_EQ(firstColour(s.pointerGlow).color, pointerGlowColour(strength).color);
        EXPECT_EQ(firstColour(s.pointerCursor).color, pointerCursorColour(strength).color);
    }
}

// The countdown shows only in the last 180 steps, and neither under the pause menu nor
// while the share screen is up or fading.
TEST_F(PlayRenderer, CountdownShowsInTheLastThreeSeconds)
{
    GameScene& s = scene();
    const u32 without = framePrimitives();
    struct Case
    {
        const char* name;
        int stepsLeft;
        bool pauseOpen;
        float share;
        bool shown;
    };
    const Case cases[] = {
        {"181 left", 181, false, 0.0f, false}, {"180 left", 180, false, 0.0f, true}, {"61 left", 61, false, 0.0f, true},
        {"1 left", 1, false, 0.0f, true},      {"none left", 0, false, 0.0f, false}, {"pause menu", 100, true, 0.0f, false},
        {"share fading", 100, false, 0.01f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.stepsLeft = c.stepsLeft;
        s.pauseMenuOpen = c.pauseOpen;
        s.shareFade.set(c.share);
        const u32 drawn = framePrimitives();
        EXPECT_EQ(drawn, c.shown ? without + 4 : without) << "the dot and one digit";
    }
}

// The combo badge and its pending bonus show only while a chain runs.
TEST_F(PlayRenderer, ComboBadgeShowsWhileAChainRuns)
{
    GameScene& s = scene();
    s.combo = 0;
    s.pendingBonus = 0;
    const u32 without = framePrimitives();
    s.combo = 1;
    s.pendingBonus = 1000;
    EXPECT_EQ(framePrimitives(), without + 2 * (1 + 5)) << "the badge and \"+1000\"";
    s.combo = 8;
    s.pendingBonus = 9000;
    EXPECT_EQ(framePrimitives(), without + 2 * (1 + 5)) << "the badge and \"+9000\"";
}

// The splash picture is one quad while it is loaded; once unloaded the pass draws nothing.
TEST_F(PlayRenderer, SplashDrawsItsPictureWhileLoaded)
{
    video::IVideoDriver* driver = world.device()->getVideoDriver();
    auto splashPrimitives = [&]() {
        driver->beginScene(true, true, video::SColor(0));
        scene().drawSplashState(world.device());
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    };
    scene().splashFade.set(0.5f);
    EXPECT_EQ(splashPrimitives(), 2u);
    world.app().getImageList()->unload(SplashImageId);
    EXPECT_EQ(splashPrimitives(), 0u);
}

// At the end of a run the HUD shows the message and the scenario's stored record, and
// fades them with the message fade.
TEST_F(PlayRenderer, ResultsShowTheMessageAndTheHighScore)
{
    GameScene& s = scene();
    s.state = s.requestedState = GameState::Results;
    s.previousState = GameState::Play;
    s.messageFade.set(0.0f);
    const u32 without = framePrimitives();

    s.owner->getOptions()->highScore("data/scene1") = 4321;
    s.messageText = "";
    s.messageFade.set(1.0f);
    const u32 recordOnly = framePrimitives();
    EXPECT_EQ(recordOnly, without + 2 * (10 + 4)) << "\"High Score:\" and \"4321\"";

    s.messageText = "WAT?!";
    EXPECT_EQ(framePrimitives(), recordOnly + 2 * 5) << "the message";

    screenshotRequested = true;
    const u32 snapshot = framePrimitives();
    screenshotRequested = false;
    EXPECT_LT(snapshot, recordOnly) << "a snapshot leaves the HUD text out";
}
