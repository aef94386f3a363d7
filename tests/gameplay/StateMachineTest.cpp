// StateMachineTest.cpp: what entering a state does: the end-of-run messages and the
// high score, the camera's yaw mirror, the field-of-view clamp, the music, the pointer.
#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ScenarioTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The limits of the field of view in radians: 25 degrees here and 110 degrees below.
constexpr float narrowest = 0.43633232f;
constexpr float widest = 1.9198622f;

// One entry into Results: the state being left, the score and the stored record, followed by what
// must come out of it.
struct ResultsCase
{
    const char* name;
    GameState old;
    double score;
    uint32_t storedRecord;
    const char* message;
    uint32_t recordAfter;
    bool fileWritten;
    bool flashed;
};

// Scores are rounded before they are compared: 499.6 becomes 500 and only equals its record. Read
// as signed, 0x90000000 would be negative and a score of 5 would beat it; 3.0e9 likewise does not
// fit a signed 32-bit value.
const ResultsCase resultsCases[] = {
    //  name                              old               score         record       message             after        written flashed
    {"a first score beats no record",     GameState::Play,  1234.4,       0,           "NEW HIGH SCORE!",  1234,        true,  true},
    {"0.4 rounds to 0",                   GameState::Play,  0.4,          0,           "WAT?!",            0,           false, true},
    {"0.5 rounds to 1",                   GameState::Play,  0.5,          0,           "NEW HIGH SCORE!",  1,           true,  true},
    {"equal to the record",               GameState::Play,  499.6,        500,         "",                 500,         false, true},
    {"below the record",                  GameState::Play,  100.0,        200,         "",                 200,         false, true},
    {"records compare unsigned",          GameState::Play,  5.0,          0x90000000u, "",                 0x90000000u, false, true},
    {"above the signed range",            GameState::Play,  3.0e9,        2000000000u, "NEW HIGH SCORE!",  3000000000u, true,  true},
    {"a replay stores nothing",           GameState::Replay, 5000.0,      0,           "",                 0,           false, false},
    {"a reset from Aim is no run",        GameState::Aim,   5000.0,       0,           "",                 0,           false, false},
};

class StateMachine : public ::testing::Test
{
protected:
    StateMachine() { scene.owner = services.game.get(); }

    // Declared before the scene, so the services are destroyed after it and the scene's owner
    // pointer stays valid for the scene's whole life.
    ServicesOnly services;
    GameScene scene;
};
}

TEST_F(StateMachine, ResultsMessageRecordAndOptionsFile)
{
    for (const ResultsCase& c : resultsCases)
    {
        SCOPED_TRACE(c.name);
        // Each row needs new services: rows that expect no options file and no sound come after
        // rows that produced both.
        ServicesOnly fresh;
        GameScene results;
        results.owner = fresh.game.get();
        // The record is looked up under the current scenario's folder, so this must match the key
        // used on the next line.
        currentScenarioDir = "data/scene1";
        fresh.game->getOptions()->highScore("data/scene1") = c.storedRecord;
        results.state = c.old;
        results.previousState = GameState::Aim;
        results.score = c.score;
        // Starts the flash at 0, so that a value of 1 afterwards can only come from this entry.
        results.resultsFlash.set(0.0f);

        // Called directly, while `state` still holds the state being left; that is how the entry
        // code tells a finished run from a replay or a reset.
        results.onStateChange(GameState::Results);

        EXPECT_STREQ(results.messageText, c.message);
        EXPECT_EQ(fresh.game->getOptions()->highScore("data/scene1"), c.recordAfter);
        EXPECT_EQ(testsupport::fileExists(optionsFile), c.fileWritten);
        EXPECT_FALSE(results.optionsDirty);
        EXPECT_EQ(results.resultsFlash.getValue(), c.flashed ? 1.0f : 0.0f);
        EXPECT_EQ(results.messageFade.getTarget(), isRunState(c.old) ? 1.0f : 0.0f);
        EXPECT_EQ(fresh.sound->countPlayed("data/sounds/Result.caf"), c.fileWritten ? 1 : 0);
        if (c.fileWritten)
        {
            // A second store reads the file back, which proves that the record reached the disk
            // and not just memory. The 3000000000 row also shows that large values survive the
            // trip.
            OptionsStore reread;
            ASSERT_TRUE(reread.load());
            EXPECT_EQ(reread.highScore("data/scene1"), c.recordAfter);
        }
    }
}

TEST_F(StateMachine, EveryChangeWritesPendingOptionsAndClearsTheMessage)
{
    scene.state = GameState::Aim;
    // The flag stands for a change not yet saved. Entering any state is expected to write the file
    // and clear the flag, even when no record is involved.
    scene.optionsDirty = true;
    scene.messageText = "NEW HIGH SCORE!";
    scene.dragActive = true;
    scene.listDragging = true;
    scene.onStateChange(GameState::MainMenu);
    EXPECT_TRUE(testsupport::fileExists(optionsFile));
    EXPECT_FALSE(scene.optionsDirty);
    EXPECT_STREQ(scene.messageText, "");
    EXPECT_FALSE(scene.dragActive);
    EXPECT_FALSE(scene.listDragging);
}

TEST_F(StateMachine, EnteringARunMirrorsAYawBelowPi)
{
    struct YawCase
    {
        const char* name;
        GameState next;
        float yaw;
        float expected;
    };
    // A yaw below pi becomes 2 pi minus itself, so 1 gives 5.2831855. The comparison is strict,
    // which leaves pi alone, and only Play and Replay mirror.
    const YawCase cases[] = {
        {"0 becomes 2 pi", GameState::Play, 0.0f, 6.2831855f},
        {"1 becomes 2 pi - 1", GameState::Play, 1.0f, 5.2831855f},
        {"pi itself stays", GameState::Play, 3.1415927f, 3.1415927f},
        {"above pi stays", GameState::Replay, 4.0f, 4.0f},
        {"a replay mirrors too", GameState::Replay, 0.5f, 5.7831855f},
        {"Results does not mirror", GameState::Results, 1.0f, 1.0f},
    };
    for (const YawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share one scene, so the old state and the yaw are set again before each entry.
        scene.state = GameState::Aim;
        scene.orbitYaw = c.yaw;
        scene.onStateChange(c.next);
        EXPECT_FLOAT_EQ(scene.orbitYaw, c.expected);
    }
}

TEST_F(StateMachine, EnteringARunClearsTheChainAndWidensTheView)
{
    scene.state = GameState::Aim;
    scene.combo = 3;
    scene.ticksSinceBonus = 12;
    scene.pendingBonus = 6000;
    scene.bankedBonus = 1000;
    scene.defaultFov = 1.2f;
    // Narrower than the default of 1.2, so entering the run must raise it. The target ends up as
    // the larger of the two, as the 1.5 below confirms.
    scene.targetFov = 0.8f;
    scene.onStateChange(GameState::Play);
    EXPECT_EQ(scene.combo, 0);
    EXPECT_EQ(scene.ticksSinceBonus, 0);
    EXPECT_EQ(scene.pendingBonus, 0);
    EXPECT_EQ(scene.bankedBonus, 0);
    EXPECT_FLOAT_EQ(scene.targetFov, 1.2f);
    EXPECT_EQ(services.sound->countPlayed("data/sounds/Push.caf"), 1);

    scene.targetFov = 1.5f;   // wider than the default: kept
    scene.onStateChange(GameState::Replay);
    EXPECT_FLOAT_EQ(scene.targetFov, 1.5f);
}

TEST_F(StateMachine, FieldOfViewTargetsStayWithinTheClamp)
{
    struct FovCase
    {
        const char* name;
        float asked;
        float expected;
    };
    const FovCase cases[] = {
        {"inside", 1.0f, 1.0f},
        {"below the narrowest", 0.2f, narrowest},
        {"above the widest", 2.5f, widest},
        {"negative", -1.0f, narrowest},
        {"exactly the widest", widest, widest},
    };
    for (const FovCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene.setTargetFov(c.asked);
        EXPECT_FLOAT_EQ(scene.targetFov, c.expected);
    }

    // FaceSelect asks for (50 degrees + default) / 6, which lies below the clamp.
    scene.defaultFov = 0.9f;
    // 50 degrees is about 0.873 radians, so (0.873 + 0.9) / 6 gives about 0.295. That is below
    // 0.436, and the clamp must apply to targets set on entry too.
    scene.state = GameState::MainMenu;
    scene.onStateChange(GameState::FaceSelect);
    EXPECT_FLOAT_EQ(scene.targetFov, narrowest);
    EXPECT_FLOAT_EQ(scene.orbitYaw, -1.5707964f);
    EXPECT_FLOAT_EQ(scene.orbitHeight, 0.0f);

    // ScenarioSelect eases halfway between the camera's view and the default.
    scene.camera = services.device->getSceneManager()->addCameraSceneNode();
    scene.camera->setFOV(1.5f);
    scene.listScroll = scene.listScrollShown = scene.listScrollVelocity = 9.0f;
    scene.onStateChange(GameState::ScenarioSelect);
    EXPECT_FLOAT_EQ(scene.targetFov, (1.5f + 0.9f) / 2.0f);
    EXPECT_EQ(scene.listScroll, 0.0f);
    EXPECT_EQ(scene.listScrollShown, 0.0f);
    EXPECT_EQ(scene.listScrollVelocity, 0.0f);
}

TEST_F(StateMachine, MusicStartsOnTheFirstAimOnly)
{
    scene.state = GameState::Intro;
    scene.onStateChange(GameState::Aim);
    EXPECT_EQ(services.sound->musicStarts, 1);
    EXPECT_TRUE(scene.musicStarted);

    // The music turned off meanwhile (volume 0) is not turned on again by a later Aim.
    services.game->getSoundManager()->setMusic(0);
    scene.state = GameState::Results;
    scene.onStateChange(GameState::Aim);
    scene.state = GameState::MainMenu;
    scene.onStateChange(GameState::Aim);
    EXPECT_EQ(services.sound->musicStarts, 1);
    EXPECT_EQ(services.game->getSoundManager()->getMusicType(), 0);
}

TEST_F(StateMachine, AimEntrySettings)
{
    struct AimCase
    {
        const char* name;
        GameState old;
        GameState before;
        float hudBefore;      // hudFade's target when Aim is entered
        bool heightReset;
        bool frontEndHidden;  // Aim takes the front end away and brings the HUD itself
    };
    // The height is reset only when Aim follows the intro, whatever came before that. The front
    // end is hidden only when leaving the main menu or the splash, and stays as it was in the
    // other rows.
    const AimCase cases[] = {
        {"after loading and the intro", GameState::Intro, GameState::LoadingScenario, 0.0f, true, false},
        {"quick start from the main menu", GameState::Intro, GameState::MainMenu, 0.0f, true, false},
        {"run reset from Results", GameState::Results, GameState::Play, 1.0f, false, false},
        {"reset from the main menu", GameState::MainMenu, GameState::Aim, 0.0f, false, true},
        {"reset from the splash", GameState::Splash, GameState::None, 0.0f, false, true},
    };
    irr::scene::ISceneManager* smgr = services.device->getSceneManager();
    irr::scene::IDummyTransformationSceneNode* pointer = smgr->addDummyTransformationSceneNode();
    for (const AimCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScene aim;
        aim.owner = services.game.get();
        aim.pointerRoot = pointer;
        // The pointer node is shared by all rows and was shown by the previous one, so it is
        // hidden again to make each row prove that Aim shows it.
        pointer->setVisible(false);
        aim.state = c.old;
        aim.previousState = c.before;
        aim.orbitHeight = 3.0f;
        aim.stepsLeft = 99;
        aim.defaultFov = 1.1f;
        aim.loadingFade.set(1.0f);
        aim.frontEndFade.set(1.0f);
        aim.hudFade.set(c.hudBefore);
        aim.eventFeed.setup(nullptr, 48, 48, 2000, 8);
        aim.eventFeed.add(1);
        aim.onStateChange(GameState::Aim);
        EXPECT_EQ(aim.orbitHeight, c.heightReset ? 0.0f : 3.0f);
        EXPECT_EQ(aim.hudFade.getTarget(), 1.0f) << "every way into Aim shows the HUD";
        EXPECT_EQ(aim.backdropFade.getTarget(), 1.0f) << "and the scene";
        EXPECT_EQ(aim.introCardFade.getTarget(), 0.0f);
        EXPECT_EQ(aim.frontEndFade.getTarget(), c.frontEndHidden ? 0.0f : 1.0f);
        // Aim keeps the buttons of the state it came from, whereas the other states record
        // themselves, as the pointer test below checks.
        EXPECT_EQ(aim.hudButtonsState, c.old);
        EXPECT_EQ(aim.stepsLeft, 0);
        EXPECT_EQ(aim.loadingFade.getValue(), 0.0f);
        EXPECT_EQ(aim.eventFeed.count(), 0);
        EXPECT_FLOAT_EQ(aim.targetFov, 1.1f);
        EXPECT_TRUE(pointer->isVisible());
    }
}

TEST_F(StateMachine, ThePointerShowsOnlyInAim)
{
    scene.pointerRoot = services.device->getSceneManager()->addDummyTransformationSceneNode();
    // Walks the states by their numeric values, so it covers whatever lies between MainMenu and
    // Replay in the enum.
    for (int s = int(GameState::MainMenu); s <= int(GameState::Replay); ++s)
    {
        const GameState next = GameState(s);
        SCOPED_TRACE(s);
        // The entry code runs before the state is moved on, because it reads `state` as the old
        // one. The two assignments after it do the step that a real change would do.
        scene.onStateChange(next);
        scene.previousState = scene.state;
        scene.state = next;
        EXPECT_EQ(scene.pointerRoot->isVisible(), next == GameState::Aim);
        if (next != GameState::Aim)
        {
            EXPECT_EQ(scene.hudButtonsState, next);
            EXPECT_EQ(scene.secondaryButtonsSlide.getTarget(), 1.0f);
        }
    }
}

TEST_F(StateMachine, SplashOnlyRestartsItsFade)
{
    scene.splashFade.set(0.7f);
    // Setting a value also sets its target, so targets still at 0.3 and 0.6 afterwards show that
    // the shared entry actions were skipped.
    scene.secondaryButtonsSlide.set(0.3f);
    scene.breakdownButtonSlide.set(0.6f);
    scene.forceState(GameState::Splash);
    EXPECT_EQ(scene.getState(), GameState::Splash);
    EXPECT_EQ(scene.getRequestedState(), GameState::Splash);
    EXPECT_EQ(scene.getPreviousState(), GameState::None);
    EXPECT_EQ(scene.splashFade.getValue(), 0.0f);
    EXPECT_EQ(scene.splashFade.getTarget(), 1.0f);
    // Nothing else of the entry actions runs.
    EXPECT_EQ(scene.secondaryButtonsSlide.getTarget(), 0.3f);
    EXPECT_EQ(scene.breakdownButtonSlide.getTarget(), 0.6f);
}

TEST_F(StateMachine, MainMenuFromSplashStartsTheOnlineScoresOnceInOneTick)
{
    // These are globals that an earlier test may have changed. Starting the index at -1 makes the
    // later 0 a visible effect.
    onlineScoresStarted = false;
    onlineFetchIndex = -1;
    scene.forceState(GameState::Splash);
    scene.update(16);
    // A press on nothing and the end of the splash fade ask for the main menu in one tick.
    scene.splashFade.set(1.0f);
    scene.requestState(GameState::MainMenu);
    scene.update(33);
    EXPECT_EQ(scene.getState(), GameState::MainMenu);
    EXPECT_EQ(scene.getPreviousState(), GameState::Splash);
    EXPECT_TRUE(onlineScoresStarted);
    EXPECT_EQ(onlineFetchIndex, 0);
    EXPECT_EQ(scene.frontEndFade.getTarget(), 1.0f);
    EXPECT_EQ(scene.backdropFade.getTarget(), 1.0f);
    scene.update(50);
    // Entering the main menu twice would have made MainMenu its own previous state, so Splash here
    // proves that the two requests led to a single change.
    EXPECT_EQ(scene.getPreviousState(), GameState::Splash);   // not entered a second time
}

TEST_F(StateMachine, APauseMenuShowsWhileOpenOrSliding)
{
    EXPECT_FALSE(scene.isPauseMenuShown());
    scene.pauseMenuOpen = true;
    EXPECT_TRUE(scene.isPauseMenuShown());
    scene.pauseMenuOpen = false;
    // A closed menu that has not finished sliding out still counts as shown, even at 0.01.
    scene.pauseMenuSlide.set(0.01f);
    EXPECT_TRUE(scene.isPauseMenuShown());
}
