// TickTest.cpp: the clock step of a tick (pause, deferred reset, ageing), the per-tick
// values that follow the clock, and the loading sequence.
#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ScenarioTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
struct TickRow
{
    const char* name;
    uint32_t timeMs;
    bool paused;
    bool resetDue;
    uint32_t clockAfter;
    bool aged;          // advanceTime's result: the effects aged this tick
    bool resetPending;  // resetRequested after the tick
    int32_t feedAgeMs;  // age of the feed entry laid before the first tick
};

// One scene ticked row after row: the clock starts at the first tick, stands still while
// paused, goes on from its reading afterwards, and a reset waits for an unpaused tick.
const TickRow tickRows[] = {
    //  name                              time   paused reset  clock  aged   pending feed age
    {"the first tick starts the clock",   16,    false, false, 0,     true,  false,  0},
    {"running",                           33,    false, false, 17,    true,  false,  17},
    {"running again",                     50,    false, false, 34,    true,  false,  34},
    {"paused: the clock stands",          66,    true,  false, 34,    false, false,  34},
    {"a reset waits while paused",        10066, true,  true,  34,    false, true,   34},
    {"unpaused: the reset runs first",    10083, false, true,  51,    false, false,  34},
    {"no 10 s jump after the pause",      10100, false, false, 68,    true,  false,  51},
    {"a reset tick does not age",         10116, false, true,  84,    false, false,  51},
    {"and ageing resumes",                10133, false, false, 101,   true,  false,  68},
};
}

TEST(Tick, ClockPauseResetAndAgeing)
{
    GameScene scene;
    scene.eventFeed.setup(nullptr, 48, 48, 1000000, 8);
    scene.eventFeed.add(0);
    scene.hudFade.setTarget(1.0f);   // 500 ms smoothstep from time 0
    float hudBefore = -1.0f;
    for (const TickRow& row : tickRows)
    {
        SCOPED_TRACE(row.name);
        scene.simulationPaused = row.paused;
        if (row.resetDue)
            scene.resetRequested = true;
        const bool aged = scene.advanceTime(row.timeMs);
        EXPECT_EQ(scene.sceneClockMs, row.clockAfter);
        EXPECT_EQ(aged, row.aged);
        EXPECT_EQ(scene.resetRequested, row.resetPending);
        EXPECT_EQ(scene.lastTickMs, row.timeMs);
        ASSERT_EQ(scene.eventFeed.count(), 1);
        EXPECT_EQ(scene.eventFeed.entryAt(0).ageMs, row.feedAgeMs);
        // Tweened values follow the tick time, paused or not.
        if (row.timeMs < 500)
        {
            EXPECT_GT(scene.hudFade.getValue(), hudBefore);
        }
        hudBefore = scene.hudFade.getValue();
    }
    EXPECT_EQ(scene.hudFade.getValue(), 1.0f);
}

TEST(Tick, ATweenMovesDuringAPause)
{
    GameScene scene;
    scene.advanceTime(16);
    scene.simulationPaused = true;
    scene.frontEndFade.setTarget(1.0f);
    scene.advanceTime(266);
    EXPECT_GT(scene.frontEndFade.getValue(), 0.0f);
    EXPECT_EQ(scene.sceneClockMs, 0u);
}

TEST(Tick, PushStrengthPulsesWithTheGameClock)
{
    struct PulseCase
    {
        const char* name;
        uint32_t clockMs;
        float expected;
        float tolerance;
    };
    const PulseCase cases[] = {
        {"full at clock 0", 0, 1.0f, 0.0f},
        {"near 0 at 524", 524, 0.0f, 0.001f},
        {"near 1 again at 1047", 1047, 1.0f, 0.001f},
    };
    for (const PulseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScene scene;
        scene.update(16);                  // the clock starts at 16
        scene.update(int(16 + c.clockMs));
        ASSERT_EQ(scene.sceneClockMs, c.clockMs);
        EXPECT_NEAR(scene.pushStrength, c.expected, c.tolerance);
    }
}

TEST(Tick, IntroEndsAfterFiveSecondsOfGameClock)
{
    GameScene scene;
    scene.state = scene.requestedState = GameState::Intro;
    scene.update(16);
    scene.introStartTime = 0;
    scene.update(16 + 4999);
    EXPECT_EQ(scene.getState(), GameState::Intro);
    scene.update(16 + 5000);
    EXPECT_EQ(scene.getState(), GameState::Aim);
    EXPECT_EQ(scene.getPreviousState(), GameState::Intro);
}

TEST(Tick, ScenarioListSpringsBackAtTheTop)
{
    GameScene scene;
    scene.state = scene.requestedState = GameState::ScenarioSelect;
    scene.listScroll = -40.0f;
    scene.update(16);
    EXPECT_FLOAT_EQ(scene.listScrollVelocity, 10.0f);   // a quarter of the way, at most 15
    scene.update(33);
    EXPECT_FLOAT_EQ(scene.listScroll, -30.0f);
    EXPECT_FLOAT_EQ(scene.listScrollVelocity, 7.5f);
    scene.update(50);
    EXPECT_FLOAT_EQ(scene.listScroll, -22.5f);
    for (int i = 0; i < 200; ++i)
        scene.update(66 + 17 * i);
    EXPECT_NEAR(scene.listScroll, 0.0f, 2.0f);

    // Far beyond the end the speed is limited to 15 px a tick.
    scene.listScroll = 200.0f;
    scene.listScrollVelocity = 0.0f;
    scene.update(5000);
    EXPECT_FLOAT_EQ(scene.listScrollVelocity, -15.0f);
}

TEST(Tick, VolumeCommandsReachSoundAndOptions)
{
    ServicesOnly services;
    GameScene scene;
    scene.owner = services.game.get();
    OptionsStore* options = services.game->getOptions();
    options->getMusicVolume() = 0;
    scene.volumeCommand = 2;
    scene.volumeCommandValue = 5;
    scene.update(16);
    EXPECT_EQ(scene.volumeCommand, 0);
    EXPECT_EQ(options->getMusicVolume(), 5u);
    EXPECT_EQ(services.sound->musicStarts, 1);   // the stored volume was 0: the music starts
    EXPECT_TRUE(scene.optionsDirty);

    scene.volumeCommand = 2;
    scene.volumeCommandValue = 0;
    scene.update(33);
    EXPECT_EQ(services.game->getSoundManager()->getMusicType(), 0);
    EXPECT_EQ(options->getMusicVolume(), 0u);

    scene.volumeCommand = 1;
    scene.volumeCommandValue = 7;
    const size_t before = services.sound->played.size();
    scene.update(50);
    EXPECT_EQ(options->getEffectsVolume(), 7u);
    EXPECT_GT(services.sound->played.size(), before);   // a sample impact
}

TEST(Tick, LoadingSequencePausesLoadsCountsFramesAndEndsInIntro)
{
    GameScene scene;
    scene.state = scene.requestedState = GameState::LoadingScenario;
    currentScenarioIndex = 0;
    scene.loadingCounter = 0;
    scene.update(16);
    EXPECT_EQ(scene.loadingCounter, 0) << "waits for the fade to black";

    scene.loadingFade.set(1.0f);
    scene.update(33);
    EXPECT_TRUE(scene.simulationPaused);
    EXPECT_EQ(scene.loadingCounter, 1);

    // Only frames count on: ticks alone never reach Intro.
    for (int i = 0; i < 10; ++i)
        scene.update(50 + 17 * i);
    EXPECT_EQ(scene.loadingCounter, 1);
    EXPECT_EQ(scene.getState(), GameState::LoadingScenario);

    scene.loadingCounter = 4;   // as three frames drawn in the state would leave it
    scene.update(300);
    EXPECT_EQ(scene.getState(), GameState::LoadingScenario);
    scene.loadingCounter = 5;
    scene.update(316);
    EXPECT_FALSE(scene.simulationPaused);
    EXPECT_EQ(scene.loadingCounter, 6);
    EXPECT_EQ(scene.introCardFade.getTarget(), 1.0f);
    EXPECT_EQ(scene.getState(), GameState::Intro);
}

TEST(Frame, AStateWithoutARendererIsReportedAndTheSceneStillEnds)
{
    ServicesOnly services;
    testsupport::MessageCapture capture;
    GameScene scene;
    scene.owner = services.game.get();
    scene.driver = services.game->getDriver();
    scene.state = GameState(0);
    scene.draw(services.device);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "render() error");
    EXPECT_EQ(capture.messages()[0].text, "Unknown state to be rendered: 0");
    // A second frame can begin: the first one was ended.
    scene.state = GameState(13);
    scene.draw(services.device);
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[1].text, "Unknown state to be rendered: 13");
}

TEST(Frame, ASnapshotRequestIsUsedUpEvenWithoutAnImage)
{
    ServicesOnly services;
    GameScene scene;
    scene.owner = services.game.get();
    scene.driver = services.game->getDriver();
    scene.state = GameState(0);
    testsupport::MessageCapture quiet;
    screenshotRequested = true;
    scene.draw(services.device);   // the null driver gives no screenshot
    EXPECT_FALSE(screenshotRequested);
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().rfind("QVT_", 0), 0u) << entry.path();
}

// The figure's scene manager draws through the overlay camera, which takes the main
// camera's view each frame, after the main camera has been placed.
TEST(Frame, TheOverlayCameraTakesTheMainCamerasView)
{
    ServicesOnly services;
    testsupport::MessageCapture quiet;   // state 0 has no renderer
    irr::scene::ISceneManager* level = services.device->getSceneManager();
    irr::scene::ISceneManager* figure = level->createNewSceneManager(false);
    GameScene scene;
    scene.owner = services.game.get();
    scene.driver = services.game->getDriver();
    scene.camera = level->addCameraSceneNode();
    scene.camera->setFOV(0.9f);
    scene.overlayCamera = figure->addCameraSceneNode();
    scene.smoothedCameraPos = irr::core::vector3df(3, 4, 5);
    scene.smoothedFocus = irr::core::vector3df(1, 2, -3);
    scene.state = GameState(0);   // places the orbit camera
    scene.draw(services.device);
    EXPECT_FLOAT_EQ(scene.overlayCamera->getFOV(), 0.9f);
    EXPECT_EQ(scene.overlayCamera->getPosition(), irr::core::vector3df(3, 4, 5));
    EXPECT_EQ(scene.overlayCamera->getTarget(), irr::core::vector3df(1, 2, -3));
    scene.camera = scene.overlayCamera = nullptr;
    figure->drop();
}
