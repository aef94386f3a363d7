// GameFlowTest.cpp: a whole game on the null driver with the generated data, driven as a
// player would through the engine's events: start-up, splash, aim, launch, the run, the
// results with the stored high score, and a replay that leaves the record alone.
#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ScenarioTable.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace irr;

namespace
{
// The application with a clock that moves 9 ms at every reading, so that every pass of
// the main loop runs about one tick and draws one frame, as fast as the machine allows.
class SteppedGame : public GameApp
{
public:
    explicit SteppedGame(IrrlichtDevice* device) : GameApp(device)
    {
        setTimeSource([this] { return fakeMs += 9; });
    }
    void pass() { pumpOnePass(); }

private:
    uint32_t fakeMs = 1000;
};

class GameFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scratch.linkGameData();
        device = testsupport::createNullDevice(testsupport::gameScreenSize());
        game = std::make_unique<SteppedGame>(device);
        ASSERT_TRUE(game->initGame(device, nullptr));
        device->setEventReceiver(game.get());
        game->setState(1);
        scene = static_cast<GameScene*>(game->getState(1));
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override
    {
        if (device)
            device->setEventReceiver(nullptr);
        game.reset();
        if (device)
            device->drop();
    }

    void pressKey(EKEY_CODE code)
    {
        SEvent event{};
        event.EventType = EET_KEY_INPUT_EVENT;
        event.KeyInput.Key = code;
        event.KeyInput.PressedDown = true;
        device->postEventFromUser(event);
        event.KeyInput.PressedDown = false;
        device->postEventFromUser(event);
    }

    // Runs passes until the condition holds or the pass budget is spent.
    bool runUntil(const std::function<bool()>& done, int maxPasses)
    {
        for (int i = 0; i < maxPasses; ++i)
        {
            if (done())
                return true;
            game->pass();
        }
        return done();
    }

    bool reaches(GameState s, int maxPasses)
    {
        return runUntil([&] { return scene->getState() == s; }, maxPasses);
    }

    testsupport::ScratchDir scratch;
    IrrlichtDevice* device = nullptr;
    std::unique_ptr<SteppedGame> game;
    GameScene* scene = nullptr;
};
}

TEST_F(GameFlow, SplashAimLaunchResultsHighScoreAndReplay)
{
    EXPECT_EQ(scene->getState(), GameState::Splash);
    const char* scenePath = currentScenarioDir;
    ASSERT_NE(scenePath, nullptr);
    EXPECT_STREQ(scenePath, ScenarioTable[1].scenePath) << "a fresh options file plays row 1";
    game->pass();

    // Space in the splash resets the run, which asks for Aim.
    pressKey(KEY_SPACE);
    ASSERT_TRUE(reaches(GameState::Aim, 10));
    ASSERT_NE(scene->pickedBody, nullptr) << "the loader's first pick is in place";
    EXPECT_EQ(scene->stepsLeft, 0);
    EXPECT_TRUE(scene->pointerRoot->isVisible());
    runUntil([] { return false; }, 30);   // aim a moment, the push strength pulsing

    const float strength = scene->pushStrength;
    pressKey(KEY_SPACE);
    ASSERT_TRUE(reaches(GameState::Play, 3));
    EXPECT_FLOAT_EQ(scene->lastPushStrength, strength);
    EXPECT_GT(scene->stepsLeft, 3000);
    EXPECT_FALSE(scene->pointerRoot->isVisible());

    ASSERT_TRUE(reaches(GameState::Results, 4000)) << "the run ends within its budget";
    RagdollModel* model = game->getPhysics()->getModel();
    EXPECT_GT(model->totalDamage(), 0.0f) << "a launched figure hits something";
    EXPECT_DOUBLE_EQ(scene->score, double(model->totalDamage()) * 1000.0 + scene->bankedBonus);
    EXPECT_DOUBLE_EQ(scene->finalScore, scene->score);
    EXPECT_EQ(scene->pendingBonus, 0) << "the chain is banked at the end of Play";
    const uint32_t rounded = uint32_t(scene->finalScore + 0.5);
    EXPECT_EQ(game->getOptions()->highScore(scenePath), rounded);
    EXPECT_STREQ(scene->messageText, rounded > 0 ? "NEW HIGH SCORE!" : "WAT?!");
    {
        OptionsStore fresh;
        ASSERT_TRUE(fresh.load()) << "the new record is written at once";
        EXPECT_EQ(fresh.highScore(scenePath), rounded);
    }
    ASSERT_TRUE(testsupport::fileExists(optionsFile));
    const std::string fileAfterRun = testsupport::readFile(optionsFile);
    const double finalAfterRun = scene->finalScore;

    // The replay button's request: the next reset replays the last push.
    scene->replayRequested = true;
    scene->resetRequested = true;
    ASSERT_TRUE(reaches(GameState::Replay, 5));
    ASSERT_TRUE(reaches(GameState::Results, 4000));
    EXPECT_EQ(scene->getPreviousState(), GameState::Replay);
    EXPECT_DOUBLE_EQ(scene->finalScore, finalAfterRun) << "the replay keeps the final score";
    EXPECT_STREQ(scene->messageText, "");
    EXPECT_EQ(game->getOptions()->highScore(scenePath), rounded);
    EXPECT_EQ(testsupport::readFile(optionsFile), fileAfterRun);

    // Space in Results: back to Aim for another go.
    pressKey(KEY_SPACE);
    ASSERT_TRUE(reaches(GameState::Aim, 5));
    EXPECT_EQ(scene->finalScore, 0.0);
}

TEST_F(GameFlow, MDuringARunGoesToTheMainMenuWithTheRunReset)
{
    game->pass();
    pressKey(KEY_SPACE);
    ASSERT_TRUE(reaches(GameState::Aim, 10));
    pressKey(KEY_SPACE);
    ASSERT_TRUE(reaches(GameState::Play, 3));
    runUntil([] { return false; }, 20);
    pressKey(KEY_KEY_M);
    EXPECT_TRUE(scene->resetRequested);
    game->pass();
    // The reset ran first and, a change being pending, asked for no Aim.
    EXPECT_EQ(scene->getState(), GameState::MainMenu);
    EXPECT_EQ(scene->getPreviousState(), GameState::Play);
    EXPECT_FALSE(scene->resetRequested);
    runUntil([] { return false; }, 10);
    EXPECT_EQ(scene->getState(), GameState::MainMenu);
}

TEST_F(GameFlow, QEndsTheMainLoop)
{
    game->pass();
    pressKey(KEY_KEY_Q);
    EXPECT_FALSE(game->isRunning());
}
