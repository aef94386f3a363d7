// FadeOverlayTest.cpp: the grey levels of the fade overlay by state, pause menu and share
// screen, and which of its layers a frame draws.
#include "GameplayWorld.h"

#include "gameplay/FadeLevels.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{
class FadeOverlay : public ::testing::Test
{
protected:
    // A full backdrop keeps the black fade-in from being drawn; the layer test lowers it where it
    // wants that layer. A world that is not ready ends the test here.
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        scene().backdropFade.set(1.0f);
    }
    GameScene& scene() { return world.scene(); }

    // Primitives of one frame that draws only the overlay.
    u32 overlayPrimitives()
    {
        // beginScene() starts the driver's count from zero, which keeps out whatever was drawn
        // earlier, and the driver publishes the total when the frame ends, so it is read after
        // endScene().
        video::IVideoDriver* driver = world.device()->getVideoDriver();
        driver->beginScene(true, true, video::SColor(0));
        scene().drawFadeOverlay();
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    }

    GameplayWorld world;
};
}

TEST_F(FadeOverlay, LevelsFollowStatePauseMenuAndShareScreen)
{
    // One moment of the scene and the grey levels expected for it, from 0 for black to 156 at
    // rest. The previous state belongs to it because some fades depend on where the scene came
    // from.
    struct Case
    {
        const char* name;
        GameState state;
        GameState previous;
        float introCard;
        float subPage;
        float scenarioPage;
        float loading;
        bool pauseOpen;
        float pauseSlide;
        float share;
        int top;
        int bottom;
    };
    using S = GameState;
    // A fade scales the resting 156 down. Options slid in by 0.3 leave 156 * 0.7 = 109.2 at the
    // bottom, cut to 109, and do not touch the top. The scenario list and the loading fade darken
    // both ends alike. The pause menu and the share screen take their full amount from the top and
    // half of it from the bottom: at 0.5 that gives 156 * 0.5 = 78 and 156 * 0.75 = 117.
    const Case cases[] = {
        //  name                              state              previous            intro sub   scen  load  open   pause share  T    B
        {"main menu",                         S::MainMenu,       S::Splash,          0,    0,    0,    0,    false, 0,    0,     156, 156},
        {"aim",                               S::Aim,            S::Intro,           0,    0,    0,    0,    false, 0,    0,     156, 156},
        {"play",                              S::Play,           S::Aim,             0,    0,    0,    0,    false, 0,    0,     156, 156},
        {"results",                           S::Results,        S::Play,            0,    0,    0,    0,    false, 0,    0,     156, 156},
        {"options fully slid in",             S::Options,        S::MainMenu,        0,    1,    0,    0,    false, 0,    0,     156, 0},
        {"options, truncated",                S::Options,        S::MainMenu,        0,    0.3f, 0,    0,    false, 0,    0,     156, 109},
        {"leaving options",                   S::MainMenu,       S::Options,         0,    0.5f, 0,    0,    false, 0,    0,     156, 78},
        {"about fully slid in",               S::About,          S::MainMenu,        0,    1,    0,    0,    false, 0,    0,     0,   0},
        {"scenario list half way",            S::ScenarioSelect, S::FaceSelect,      0,    0,    0.5f, 0,    false, 0,    0,     78,  78},
        {"back from the list to faces",       S::FaceSelect,     S::ScenarioSelect,  0,    0,    0.5f, 0,    false, 0,    0,     78,  78},
        {"list left for the main menu",       S::MainMenu,       S::ScenarioSelect,  0,    0,    0.5f, 0,    false, 0,    0,     156, 156},
        {"loading",                           S::LoadingScenario, S::ScenarioSelect, 0,    0,    0,    1,    false, 0,    0,     0,   0},
        {"loading under the pause menu",      S::LoadingScenario, S::ScenarioSelect, 0,    0,    0,    1,    true,  0.5f, 0.5f,  0,   0},
        {"intro after loading, black",        S::Intro,          S::LoadingScenario, 0,    0,    0,    0,    false, 0,    0,     0,   0},
        {"intro after loading, half",         S::Intro,          S::LoadingScenario, 0.5f, 0,    0,    0,    false, 0,    0,     78,  78},
        {"intro after loading, done",         S::Intro,          S::LoadingScenario, 1,    0,    0,    0,    false, 0,    0,     156, 156},
        {"quick start skips the fade",        S::Intro,          S::MainMenu,        0,    0,    0,    0,    false, 0,    0,     156, 156},
        {"pause menu fully open",             S::Play,           S::Aim,             0,    0,    0,    0,    true,  1,    0,     0,   78},
        {"pause menu half open",              S::Play,           S::Aim,             0,    0,    0,    0,    true,  0.5f, 0,     78,  117},
        {"pause menu closing",                S::Play,           S::Aim,             0,    0,    0,    0,    false, 0.5f, 0,     78,  117},
        {"pause menu just opened",            S::Play,           S::Aim,             0,    0,    0,    0,    true,  0,    0,     156, 156},
        {"pause menu over the list",          S::ScenarioSelect, S::Results,         0,    0,    0,    1,    true,  1,    0,     0,   78},
        {"share screen up",                   S::Results,        S::Play,            0,    0,    0,    0,    false, 0,    1,     0,   78},
        {"share screen half",                 S::Results,        S::Play,            0,    0,    0,    0,    false, 0,    0.5f,  78,  117},
    };
    // Several rows hold a fade value that must count in one state and not in another. A scenario
    // page at 0.5 gives 78 on the way back to the faces but changes nothing on the way to the main
    // menu, and an intro card at 0 is black after loading but ignored after a quick start. A pause
    // menu that is closing still darkens by its slide, although it is no longer open.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScene& s = scene();
        // The rows share one scene, so each writes all of these fields; one left out would carry
        // over from the row before.
        s.state = c.state;
        s.previousState = c.previous;
        s.introCardFade.set(c.introCard);
        s.subPageSlide.set(c.subPage);
        s.scenarioPageSlide.set(c.scenarioPage);
        s.loadingFade.set(c.loading);
        s.pauseMenuOpen = c.pauseOpen;
        s.pauseMenuSlide.set(c.pauseSlide);
        s.shareFade.set(c.share);
        const FadeLevels levels = fadeOverlayLevels(s);
        EXPECT_EQ(levels.top, c.top);
        EXPECT_EQ(levels.bottom, c.bottom);
        // The draw sets screenCovered, so the flag is read after it. Black at one end is not
        // enough: the fully open pause menu gives 0 and 78, and the screen does not count as
        // covered.
        s.drawFadeOverlay();
        EXPECT_EQ(s.screenCovered, c.top == 0 && c.bottom == 0);
    }
}

// The snapshot that the share screen asks for is taken while the screen is still up: it
// shows the scene, not the share screen's dimming.
TEST_F(FadeOverlay, SnapshotIsNotDimmedByTheShareScreen)
{
    GameScene& s = scene();
    s.state = GameState::Results;
    s.previousState = GameState::Play;
    // Without the request this state gives 0 and 78, as the table above has it for the share
    // screen, so 156 at both ends comes from the request alone.
    s.shareFade.set(1.0f);
    // The flag lives outside the scene, so it is raised just round the call that reads it.
    screenshotRequested = true;
    const FadeLevels levels = fadeOverlayLevels(s);
    screenshotRequested = false;
    EXPECT_EQ(levels.top, 156);
    EXPECT_EQ(levels.bottom, 156);
}

// One main layer always; the black fade-in while the backdrop is below 1; the white flash
// while it is above 0, except in a frame captured for a snapshot.
TEST_F(FadeOverlay, LayersDrawnPerFrame)
{
    struct Case
    {
        const char* name;
        float backdrop;
        float flash;
        bool snapshot;
        u32 quads;
    };
    // The fade-in ends at exactly 1, so 0.99 still draws it. The last row repeats the flash of 0.3
    // with the snapshot flag raised, which brings the count from 2 back to 1.
    const Case cases[] = {
        {"main layer only", 1.0f, 0.0f, false, 1},
        {"with the fade-in", 0.0f, 0.0f, false, 2},
        {"fade-in nearly done", 0.99f, 0.0f, false, 2},
        {"with the flash", 1.0f, 0.3f, false, 2},
        {"all three", 0.5f, 0.3f, false, 3},
        {"no flash into a snapshot", 1.0f, 0.3f, true, 1},
    };
    scene().state = GameState::Aim;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene().backdropFade.set(c.backdrop);
        scene().shareFlash.set(c.flash);
        screenshotRequested = c.snapshot;
        // Each layer is a quad of two triangles, so all three layers together count 6 primitives.
        EXPECT_EQ(overlayPrimitives(), 2 * c.quads);
    }
    // The last row leaves the flag raised, and it would carry over into the tests that run after
    // this one in the same program.
    screenshotRequested = false;
}
