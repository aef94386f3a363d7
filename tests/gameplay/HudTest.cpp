// HudTest.cpp: the controls of a run played through the game screen's real mouse
// handlers, ticks and frames on the null driver: launch and reset, freeze, replay, the
// breakdown panel, the share screen and its toasts, the pause menu, the hot spots and the
// help hints.
#include "GameplayWorld.h"
#include "FrontEndPlayer.h"
#include "HudButtons.h"
#include "RecordingServices.h"

#include "app/OptionsStore.h"
#include "game/GameApp.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ToastTexts.h"
#include "physics/RagdollModel.h"
#include "screens/DisplayedNumbers.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace irr;

namespace
{
constexpr int32_t launchId = 0xF4701;

class Hud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        sound = recordSounds(world.app());
        services = std::make_unique<RecordingServices>(world.app());
        scene().owner = services.get();
        // The hints took their font when the screen was entered.
        scene().tutorialOverlay.init(services->getFont(2), services->getImageList());
        scene().keyDown(keyPress(KEY_SPACE));   // out of the splash: a run reset leads to Aim
        tick();
        ASSERT_EQ(scene().getState(), GameState::Aim);
        tick(40);                      // the HUD slides in
        frame();
    }

    GameScene& scene() { return world.scene(); }

    // Ticks of 17 ms, each followed by a frame, as the main loop runs them.
    void tick(int n = 1) { player.run(n); }
    // One more whole frame, GameScene::draw.
    void frame() { scene().draw(world.device()); }
    void move(ScreenPoint p) { player.moveTo(p); }
    void press(ScreenPoint p) { player.press(p); }
    void release(ScreenPoint p) { player.release(p); }
    void click(ScreenPoint p) { player.click(p); }

    // Launches from Aim with a click and runs until the second row of Play has slid in.
    void launchAndFly()
    {
        click(buttons.launch());
        ASSERT_EQ(scene().getState(), GameState::Play);
        release({0, 0});
        tick(25);
        frame();
    }
    // Plays the run on to Results, with a short budget so that the test stays quick.
    void flyToResults()
    {
        scene().stepsLeft = std::min(scene().stepsLeft, 90);
        for (int i = 0; i < 200 && scene().getState() != GameState::Results; ++i)
            tick();
        ASSERT_EQ(scene().getState(), GameState::Results);
        tick(35);   // the second row and the breakdown button slide in
        frame();
    }

    // Declared first so that it outlives the game screen, which reaches it as its owner
    // until the application lets go of it.
    std::unique_ptr<RecordingServices> services;
    GameplayWorld world;
    RecordingSoundDevice* sound = nullptr;
    FrontEndPlayer player{world.scene(), world.device()};
    const HudButtons buttons{world.scene()};
};
}

// The launch acts on the press, at the strength of that moment; the button then stays
// under the finger, so its release cannot hit "RESET", which only a later click does.
TEST_F(Hud, LaunchOnThePressAndResetOnlyOnALaterClick)
{
    GameScene& s = scene();
    ASSERT_NE(s.pickedBody, nullptr);
    tick(7);
    const float strength = s.pushStrength;
    press(buttons.launch());
    EXPECT_EQ(s.lastPushStrength, strength);
    EXPECT_EQ(s.getRequestedState(), GameState::Play);
    tick();
    ASSERT_EQ(s.getState(), GameState::Play);
    frame();
    EXPECT_EQ(s.mainGui->getActiveId(), launchId) << "the launch button is still held";

    release(buttons.launch());
    frame();
    tick(3);
    frame();
    EXPECT_FALSE(s.resetRequested);
    EXPECT_EQ(s.getState(), GameState::Play);

    click(buttons.launch());   // now it is "RESET"
    EXPECT_TRUE(s.resetRequested || s.getRequestedState() == GameState::Aim);
    tick();
    EXPECT_EQ(s.getState(), GameState::Aim);
    EXPECT_FALSE(s.simulationPaused);
}

// While the HUD slides in, the bottom buttons do not act; the menu button and the hot
// spots do at any point of the slide.
TEST_F(Hud, BottomButtonsActOnlyOnceTheHudIsMostlyIn)
{
    struct Case
    {
        const char* name;
        float hud;
        bool launches;
    };
    const Case cases[] = {{"just below the threshold", 0.79f, false}, {"at the threshold", 0.8f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScene& s = scene();
        s.hudFade.set(c.hud);
        const bool debugBefore = s.showDebugOverlay;
        click({315, 4});
        EXPECT_NE(s.showDebugOverlay, debugBefore) << "the debug spot acts at any slide";
        press(buttons.launch());
        release(buttons.launch());
        EXPECT_EQ(s.getRequestedState() == GameState::Play, c.launches);
        frame();
        tick();
    }
}

TEST_F(Hud, FreezeHoldsTheRunAndResumesIt)
{
    launchAndFly();
    GameScene& s = scene();
    click(buttons.freeze());
    ASSERT_TRUE(s.simulationPaused);
    const int32_t steps = s.stepsLeft;
    const uint32_t clock = s.sceneClockMs;
    tick(20);
    EXPECT_EQ(s.stepsLeft, steps) << "no physics step while frozen";
    EXPECT_EQ(s.sceneClockMs, clock);
    click(buttons.freeze());
    EXPECT_FALSE(s.simulationPaused);
    tick(5);
    EXPECT_LT(s.stepsLeft, steps);
}

// Replay repeats the last push; afterwards the panel's parts show the replay's damage
// while its total stays the score of the run in Play.
TEST_F(Hud, ReplayRepeatsThePushAndThePanelKeepsTheRunsTotal)
{
    GameScene& s = scene();
    launchAndFly();
    flyToResults();
    const double runScore = s.finalScore;
    const float strength = s.lastPushStrength;
    ModelBody* pushed = s.pickedBody;
    ASSERT_GT(runScore, 0.0);

    click(buttons.replay());
    EXPECT_EQ(s.getState(), GameState::Replay);
    EXPECT_EQ(s.lastPushStrength, strength);
    EXPECT_EQ(s.pickedBody, pushed);
    // A different replay: the head takes extra damage the run did not have.
    world.part("Head").damage += 7.5f;
    tick(25);
    flyToResults();
    EXPECT_EQ(s.finalScore, runScore) << "a replay does not change the run's score";

    click(buttons.breakdown());
    tick(20);
    services->clear();
    frame();
    const std::vector<uitest::TextDraw> totals = services->linesOf(0, std::to_string(displayedScore(runScore)));
    ASSERT_FALSE(totals.empty()) << "the run's total";
    EXPECT_EQ(totals.back().y, 410.0f);
    const int head = int(world.part("Head").damage * 1000.0f + 0.5f);
    const std::vector<uitest::TextDraw> headLabel = services->linesOf(2, std::to_string(head));
    ASSERT_EQ(headLabel.size(), 1u) << "the head's label shows the replay's damage";
    EXPECT_EQ(headLabel[0].x, 67.0f);
    EXPECT_EQ(headLabel[0].y, 78.0f);
}

// After "RESET" the old second row slides out; on its way it acts no more.
TEST_F(Hud, SecondRowSlidingOutDoesNotAct)
{
    GameScene& s = scene();
    launchAndFly();
    flyToResults();
    const ScreenPoint replay = buttons.replay();
    const ScreenPoint share = buttons.share();
    click(buttons.launch());   // "RESET"
    tick();
    ASSERT_EQ(s.getState(), GameState::Aim);
    ASSERT_EQ(s.hudButtonsState, GameState::Results);
    ASSERT_GT(s.secondaryButtonsSlide.getValue(), 0.8f) << "still there";
    click(replay);
    click(share);
    tick(3);
    EXPECT_EQ(s.getState(), GameState::Aim);
    EXPECT_FALSE(s.replayRequested);
    EXPECT_EQ(s.shareFade.getTarget(), 0.0f);
}

// With the panel up a click anywhere only closes it; a click on the menu button closes
// it too and does not open the pause menu.
TEST_F(Hud, BreakdownOpensAndAnyClickClosesIt)
{
    GameScene& s = scene();
    launchAndFly();
    flyToResults();
    struct Case
    {
        const char* name;
        ScreenPoint at;
    };
    const Case cases[] = {
        {"anywhere", {160, 240}},
        {"on the replay button", buttons.replay()},
        {"on the debug spot", {315, 4}},
        {"on the menu button", buttons.menu()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        click(buttons.breakdown());
        EXPECT_EQ(s.breakdownFade.getTarget(), 1.0f);
        tick(20);
        const bool debug = s.showDebugOverlay;
        click(c.at);
        EXPECT_EQ(s.breakdownFade.getTarget(), 0.0f);
        EXPECT_FALSE(s.pauseMenuOpen);
        EXPECT_FALSE(s.dragActive);
        EXPECT_EQ(s.showDebugOverlay, debug);
        tick(3);
        EXPECT_EQ(s.getState(), GameState::Results) << "no replay, no reset";
        tick(20);
    }
}

// The share button freezes the run and brings the grid up; its clicks act only once it is
// mostly up. "TO FACEBOOK" says posting is not available; "SAVE TO PHOTOS" saves the next
// frame and says whether it worked (the null driver has no frame to read: it fails);
// there is no mail on this computer, so its cell stays empty; "CANCEL" just closes.
TEST_F(Hud, ShareScreenAndItsToasts)
{
    GameScene& s = scene();
    launchAndFly();
    flyToResults();
    const ScreenPoint post{85, 315}, save{235, 315}, mail{85, 425}, cancel{235, 425};
    struct Case
    {
        const char* name;
        ScreenPoint at;
        bool closes;
        const char* toast;
    };
    const Case cases[] = {
        {"post", post, true, toastTexts::postingUnavailable},
        {"save", save, true, toastTexts::imageNotSaved},
        {"no mail cell", mail, false, ""},
        {"cancel", cancel, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.toastText = "";
        click(buttons.share());
        EXPECT_TRUE(s.simulationPaused) << "sharing freezes the run, in Results too";
        EXPECT_EQ(s.shareFade.getTarget(), 1.0f);
        EXPECT_EQ(s.hudFade.getTarget(), 0.0f);
        tick(5);
        click(c.at);
        EXPECT_EQ(s.shareFade.getTarget(), 1.0f) << "too early: the grid is still rising";
        tick(30);
        click(c.at);
        frame();
        EXPECT_EQ(s.shareFade.getTarget(), c.closes ? 0.0f : 1.0f);
        EXPECT_STREQ(s.toastText, c.toast);
        EXPECT_TRUE(s.simulationPaused) << "closing does not resume";
        if (*c.toast)
        {
            tick(30);   // the HUD slides back in and shows the toast over the launch button
            services->clear();
            frame();
            // Its lines stack upwards from 30 px above the launch button.
            std::string shown;
            float lowest = 0.0f;
            for (const uitest::TextDraw& line : services->font(3).draws)
                if (line.x == 160.0f && line.y > 250.0f && line.scale == 0.7f && line.colour.a == 255)
                {
                    shown += line.text;
                    lowest = std::max(lowest, line.y);
                }
            EXPECT_EQ(shown, std::string(c.toast));
            EXPECT_FLOAT_EQ(lowest + services->font(3).getScaledLineHeight(0.7f), scene().hudLayout().ly - 30.0f);
        }
        if (!c.closes)
        {
            click(cancel);
            tick(30);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().rfind("QVT_", 0), 0u) << "no file for a failed snapshot";
}

// The pause menu's four controls, in Aim and over a frozen Play: "Resume" only closes it,
// and a frozen run stays frozen; back and "Select Scenario" leave for the scenario list,
// "Exit to Main Menu" for the main menu; all three resume and reset the run.
TEST_F(Hud, PauseMenuControls)
{
    enum Control { Back, SelectScenario, Resume, Exit };
    struct Case
    {
        const char* name;
        bool inPlay;
        Control control;
        GameState leadsTo;
    };
    const Case cases[] = {
        {"aim: back", false, Back, GameState::ScenarioSelect},
        {"aim: select scenario", false, SelectScenario, GameState::ScenarioSelect},
        {"aim: resume", false, Resume, GameState::Aim},
        {"aim: exit", false, Exit, GameState::MainMenu},
        {"frozen play: back", true, Back, GameState::ScenarioSelect},
        {"frozen play: select scenario", true, SelectScenario, GameState::ScenarioSelect},
        {"frozen play: resume", true, Resume, GameState::Play},
        {"frozen play: exit", true, Exit, GameState::MainMenu},
    };
    GameScene& s = scene();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.inPlay)
        {
            launchAndFly();
            click(buttons.freeze());
            ASSERT_TRUE(s.simulationPaused);
        }
        click(buttons.menu());
        ASSERT_TRUE(s.pauseMenuOpen);
        tick(35);   // the menu slides in
        frame();
        const ScreenPoint at = c.control == Back ? buttons.menu() : buttons.pauseRow(int(c.control) - 1);
        click(at);
        EXPECT_FALSE(s.pauseMenuOpen);
        tick();
        EXPECT_EQ(s.getState(), c.leadsTo);
        if (c.control == Resume)
        {
            EXPECT_EQ(s.simulationPaused, c.inPlay) << "a frozen run stays frozen";
            EXPECT_FALSE(s.resetRequested);
        }
        else
        {
            EXPECT_FALSE(s.simulationPaused);
            EXPECT_EQ(s.frontEndFade.getTarget(), 1.0f);
            EXPECT_EQ(s.hudFade.getTarget(), 0.0f);
        }
        // Back to a fresh Aim for the next case.
        s.resumeSimulation();
        tick(35);
        if (s.getState() != GameState::Aim)
            s.keyDown(keyPress(KEY_SPACE));
        tick(45);
        ASSERT_EQ(s.getState(), GameState::Aim);
        frame();
    }
}

// The lighting switch hides at the top of the pause menu: it works while the menu is
// shown, on any frame of its slide, and nowhere else.
TEST_F(Hud, LightingHotSpotLightsTheFace)
{
    GameScene& s = scene();
    ASSERT_NE(s.faceNode, nullptr);
    const video::SColor unlit = s.faceNode->getMaterial(0).EmissiveColor;
    ASSERT_NE(unlit.color, 0xFFFFFFFFu);
    click({160, 7});
    EXPECT_EQ(s.faceNode->getMaterial(0).EmissiveColor.color, unlit.color) << "not without the pause menu";
    click(buttons.menu());
    tick(5);   // the menu is still sliding in
    const int clicks = sound->countPlayed("data/sounds/UIClick.caf");
    click({160, 7});
    EXPECT_EQ(s.faceNode->getMaterial(0).EmissiveColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(sound->countPlayed("data/sounds/UIClick.caf"), clicks + 1);
    EXPECT_TRUE(s.pauseMenuOpen) << "the spot does nothing else";
}

TEST_F(Hud, DebugHotSpotFlipsTheOverlay)
{
    GameScene& s = scene();
    EXPECT_FALSE(s.showDebugOverlay);
    click({315, 4});
    EXPECT_TRUE(s.showDebugOverlay);
    click({315, 4});
    EXPECT_FALSE(s.showDebugOverlay);
    click({305, 4});
    EXPECT_FALSE(s.showDebugOverlay) << "the spot is 10 x 10 from (310, 0)";
}

// The hints play while the player is idle: a change of state cuts a sequence, a press or
// a drag restarts it, a mouse merely moved does not; help off or the pause menu shows none.
TEST_F(Hud, HintsFollowTheClockOfTheLatestStateChange)
{
    GameScene& s = scene();
    const char* const first = "Drag to adjust camera";
    auto hintShown = [&]() {
        services->clear();
        frame();
        return !services->linesOf(2, first).empty();
    };
    auto idle = [&](uint32_t ms) { tick(int(ms / 17) + 1); };

    s.restartHints();
    idle(3900);
    EXPECT_FALSE(hintShown()) << "nothing in the first 4 s";
    idle(2000);
    EXPECT_TRUE(hintShown());
    move({100, 100});
    move({140, 90});
    EXPECT_TRUE(hintShown()) << "hovering does not restart the hints";

    press({20, 300});      // beside the figure: an orbit drag
    EXPECT_FALSE(hintShown()) << "a press restarts them";
    for (int x = 30; x <= 80; x += 10)
    {
        idle(1000);
        move({x, 300});
    }
    idle(3000);
    EXPECT_FALSE(hintShown()) << "and so does every move of the drag";
    release({80, 300});
    idle(2500);
    EXPECT_TRUE(hintShown()) << "timed from the drag's last move";
    EXPECT_TRUE(hintShown());

    s.owner->getOptions()->setting("NoHelp", 0) = 1;
    EXPECT_FALSE(hintShown()) << "help off";
    s.owner->getOptions()->setting("NoHelp", 0) = 0;
    s.pauseMenuOpen = true;
    EXPECT_FALSE(hintShown()) << "under the pause menu";
    s.pauseMenuOpen = false;

    launchAndFly();      // a change of state in the middle of the sequence
    tick();
    s.keyDown(keyPress(KEY_SPACE));
    tick(45);
    ASSERT_EQ(s.getState(), GameState::Aim);
    EXPECT_FALSE(hintShown()) << "back in Aim the sequence starts again";
}

// M leaves for the main menu from under any overlay of a run, also while it is still
// sliding in: the menu is then free of them, and the next run's share screen opens and
// closes as the first one did.
TEST_F(Hud, MainMenuKeyClosesEveryOverlay)
{
    enum Overlay { ShareInPlay, ShareRising, ShareInResults, Breakdown, BreakdownRising, PauseInAim,
                   PauseRisingInPlay, Toast };
    struct Case
    {
        const char* name;
        Overlay overlay;
    };
    const Case cases[] = {
        {"share screen in Play", ShareInPlay},          {"share screen still rising", ShareRising},
        {"share screen in Results", ShareInResults},    {"breakdown panel", Breakdown},
        {"breakdown panel still fading in", BreakdownRising}, {"pause menu in Aim", PauseInAim},
        {"pause menu sliding in over Play", PauseRisingInPlay}, {"toast", Toast},
    };
    const ScreenPoint post{85, 315}, cancel{235, 425};
    GameScene& s = scene();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        switch (c.overlay)
        {
        case ShareInPlay:
        case ShareRising:
            launchAndFly();
            click(buttons.share());
            tick(c.overlay == ShareRising ? 3 : 35);
            break;
        case ShareInResults:
        case Breakdown:
        case BreakdownRising:
            launchAndFly();
            flyToResults();
            click(c.overlay == ShareInResults ? buttons.share() : buttons.breakdown());
            tick(c.overlay == BreakdownRising ? 2 : 35);
            break;
        case PauseInAim:
            click(buttons.menu());
            tick(35);
            break;
        case PauseRisingInPlay:
            launchAndFly();
            click(buttons.menu());
            tick(3);
            break;
        case Toast:
            launchAndFly();
            click(buttons.share());
            tick(35);
            click(post);
            tick(30);   // the HUD is back, with the toast over the launch button
            break;
        }
        frame();
        ASSERT_GT(s.shareFade.getValue() + s.breakdownFade.getValue() + s.pauseMenuSlide.getValue() +
                      (*s.toastText ? s.toastFade.getValue() : 0.0f),
                  0.0f)
            << "the overlay is up";

        EXPECT_TRUE(s.keyDown(keyPress(KEY_KEY_M)));
        ASSERT_TRUE(player.reaches(GameState::MainMenu, 5));
        tick(40);
        services->clear();
        frame();
        EXPECT_EQ(s.shareFade.getValue(), 0.0f);
        EXPECT_EQ(s.breakdownFade.getValue(), 0.0f);
        EXPECT_EQ(s.pauseMenuSlide.getValue(), 0.0f);
        EXPECT_EQ(s.hudFade.getValue(), 0.0f);
        EXPECT_FALSE(s.pauseMenuOpen);
        EXPECT_FALSE(s.isPauseMenuShown());
        EXPECT_FALSE(s.simulationPaused);
        EXPECT_TRUE(services->linesOf(3, toastTexts::postingUnavailable).empty());

        // Quick start, and the next run's share screen opens and closes again.
        click(FrontEndLayout(s).quickStart);
        ASSERT_EQ(s.getState(), GameState::Intro);
        click({160, 240});   // skips the title card
        ASSERT_TRUE(player.reaches(GameState::Aim, 5));
        tick(40);
        frame();
        EXPECT_FALSE(*s.toastText && s.toastFade.getValue() > 0.0f) << "no toast left over from the last run";
        launchAndFly();
        click(buttons.share());
        tick(35);
        services->clear();
        frame();
        EXPECT_EQ(s.shareFade.getValue(), 1.0f);
        click(cancel);
        tick(35);
        EXPECT_EQ(s.shareFade.getValue(), 0.0f);
        EXPECT_EQ(s.hudFade.getValue(), 1.0f);
        s.resumeSimulation();
        s.keyDown(keyPress(KEY_SPACE));
        ASSERT_TRUE(player.reaches(GameState::Aim, 10));
        tick(40);
        frame();
    }
}
