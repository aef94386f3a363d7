// FrontEndTest.cpp: the front end played with the mouse alone on the null driver with the
// generated data: through the real mouse handlers, ticks and frames, from the splash to
// every page and back, into a run of a chosen scenario, the list's drag, the two-press
// reset, the links, and the pass that takes input without drawing.
#include "FrontEndLayout.h"
#include "FrontEndPlayer.h"
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "app/WebLinks.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ScenarioTable.h"
#include "scene/EnvironmentSettings.h"
#include "ui/GuiContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace irr;

namespace
{
std::vector<std::string> openedPages;
void recordPage(const char* url)
{
    openedPages.push_back(url);
}

// The main menu's buttons that lead to a page of their own.
struct MenuPage
{
    const char* name;
    ScreenPoint FrontEndLayout::*button;
    GameState page;
};
const MenuPage menuPages[] = {
    {"VORPEX",  &FrontEndLayout::vorpex,  GameState::FaceSelect},
    {"OPTIONS", &FrontEndLayout::options, GameState::Options},
    {"ABOUT",   &FrontEndLayout::about,   GameState::About},
};

class FrontEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        sound = recordSounds(world.app());
        openedPages.clear();
        setWebPageOpener(recordPage);
    }
    void TearDown() override { setWebPageOpener(nullptr); }

    void run(int ticks) { player.run(ticks); }
    void settle() { player.settle(); }
    bool reaches(GameState s, int maxTicks) { return player.reaches(s, maxTicks); }
    void press(ScreenPoint p) { player.press(p); }
    void moveTo(ScreenPoint p) { player.moveTo(p); }
    void release(ScreenPoint p) { player.release(p); }
    void click(ScreenPoint p) { player.click(p); }

    // From the splash, by a press on nothing, to the settled main menu; the layout is
    // taken once the menu's first frame has measured the help option.
    void toMainMenu()
    {
        run(2);
        ASSERT_EQ(scene.getState(), GameState::Splash);
        click(ScreenPoint{160, 240});
        ASSERT_EQ(scene.getState(), GameState::MainMenu);
        settle();
        layout = std::make_unique<FrontEndLayout>(scene);
    }

    void toScenarioList()
    {
        click(layout->vorpex);
        settle();
        ASSERT_EQ(scene.getState(), GameState::FaceSelect);
        click(layout->faceAccept);
        settle();
        ASSERT_EQ(scene.getState(), GameState::ScenarioSelect);
    }

    int played(const char* name) const { return sound->countPlayed(std::string("data/sounds/") + name + ".caf"); }

    uint32_t storedHighScore(const char* scenePath) const
    {
        OptionsStore fresh;
        fresh.load();
        return fresh.highScore(scenePath);
    }

    GameplayWorld world;
    GameScene& scene = world.scene();
    RecordingSoundDevice* sound = nullptr;
    FrontEndPlayer player{scene, world.device()};
    std::unique_ptr<FrontEndLayout> layout;
};
}

TEST_F(FrontEnd, EveryMainMenuButtonLeadsToItsPageAndBackComesHome)
{
    EXPECT_EQ(scene.helpOptionHeight, 0.0f);
    toMainMenu();
    EXPECT_GT(scene.helpOptionHeight, 0.0f) << "the first front-end frame measures the help option";
    for (const MenuPage& c : menuPages)
    {
        SCOPED_TRACE(c.name);
        const int forward = played("ClickFwd"), backward = played("ClickBack");
        click((*layout).*c.button);
        EXPECT_EQ(scene.getState(), c.page);
        EXPECT_EQ(played("ClickFwd"), forward + 1);
        settle();
        EXPECT_EQ(scene.subPageSlide.getValue(), 1.0f);
        click(layout->back);
        EXPECT_EQ(scene.getState(), GameState::MainMenu);
        EXPECT_EQ(played("ClickBack"), backward + 1);
        settle();
        EXPECT_EQ(scene.subPageSlide.getValue(), 0.0f);
    }

    // The back button lies outside the screen on the main menu: its corner is empty space.
    click(layout->back);
    EXPECT_EQ(scene.getState(), GameState::MainMenu);

    // The maker's link opens the forum and stays on the menu.
    click(layout->maker);
    EXPECT_EQ(scene.getState(), GameState::MainMenu);
    ASSERT_EQ(openedPages.size(), 1u);
    EXPECT_EQ(openedPages[0], "http://forum.zembrio.example/forums/");

    // Quick start plays the loaded scenario at once.
    const char* loaded = currentScenarioDir;
    click(layout->quickStart);
    EXPECT_EQ(scene.getState(), GameState::Intro);
    EXPECT_EQ(scene.frontEndFade.getTarget(), 0.0f);
    ASSERT_TRUE(reaches(GameState::Aim, 400)) << "the intro ends by itself";
    EXPECT_EQ(currentScenarioDir, loaded);
    EXPECT_EQ(scene.hudFade.getTarget(), 1.0f);
}

TEST_F(FrontEnd, APressInTheVeryFirstFrontEndPassIsNotLost)
{
    // The first front-end pass also measures the help option. When that pass is a press
    // (the menu came in without a frame drawn and the pointer has not moved since the
    // splash), the measuring must not take the press from the menu.
    run(2);
    const FrontEndLayout places(scene);   // the main menu's buttons need no measuring
    press(places.vorpex);                 // leaves the splash
    release(places.vorpex);
    for (int i = 0; i < 40; ++i)
        scene.update(int(player.clockMs += 17));   // ticks without frames
    ASSERT_EQ(scene.getState(), GameState::MainMenu);
    ASSERT_EQ(scene.helpOptionHeight, 0.0f);
    scene.mouseDown(mouseEvent(places.vorpex.x, places.vorpex.y, EMIE_LMOUSE_PRESSED_DOWN));
    EXPECT_GT(scene.helpOptionHeight, 0.0f);
    release(places.vorpex);
    run(2);
    EXPECT_EQ(scene.getState(), GameState::FaceSelect);
}

TEST_F(FrontEnd, ThePlayerChoosesAScenarioFromTheListAndPlaysIt)
{
    toMainMenu();
    ASSERT_STREQ(currentScenarioDir, ScenarioTable[1].scenePath) << "a fresh install plays row 1";
    toScenarioList();
    // Back to the face page and in again.
    click(layout->back);
    EXPECT_EQ(scene.getState(), GameState::FaceSelect);
    settle();
    EXPECT_EQ(scene.scenarioPageSlide.getValue(), 0.0f);
    click(layout->faceAccept);
    settle();
    ASSERT_EQ(scene.getState(), GameState::ScenarioSelect);

    click(layout->rows[0]);
    EXPECT_EQ(scene.getState(), GameState::LoadingScenario);
    EXPECT_EQ(getScenarioIndex(), 0);
    ASSERT_TRUE(reaches(GameState::Intro, 200));
    EXPECT_STREQ(currentScenarioDir, ScenarioTable[0].scenePath) << "the chosen row is loaded";
    {
        OptionsStore fresh;
        ASSERT_TRUE(fresh.load()) << "the choice is written at the next change of state";
        EXPECT_EQ(fresh.setting("LastScen", 1), 0) << "the next launch opens on the chosen row";
    }
    press(ScreenPoint{160, 240});   // a press skips the intro
    release(ScreenPoint{160, 240});
    ASSERT_TRUE(reaches(GameState::Aim, 3));
    settle();
    EXPECT_EQ(scene.frontEndFade.getValue(), 0.0f);
    EXPECT_EQ(scene.hudFade.getValue(), 1.0f);
    EXPECT_NE(scene.pickedBody, nullptr) << "a usable Aim: the figure is there to push";
}

TEST_F(FrontEnd, ARowChosenWhileTheListSlidesOutDoesNothing)
{
    toMainMenu();
    toScenarioList();
    // The back press starts the slide; the row under the pointer is still drawn and
    // pressed while the list leaves, and its click comes too late.
    click(layout->back);
    ASSERT_EQ(scene.getState(), GameState::FaceSelect);
    ASSERT_GT(scene.scenarioPageSlide.getValue(), 0.9f);
    click(layout->rows[1]);
    settle();
    EXPECT_EQ(scene.getState(), GameState::FaceSelect);
    EXPECT_EQ(scene.loadingFade.getTarget(), 0.0f);
    EXPECT_EQ(getScenarioIndex(), 1) << "nothing chosen";
}

TEST_F(FrontEnd, ADragOfTheListScrollsItAndChoosesNoRow)
{
    toMainMenu();
    toScenarioList();
    ScreenPoint p = layout->rows[0];
    press(p);
    run(1);
    for (int step = 0; step < 8; ++step)
    {
        p.y += 5;
        moveTo(p);
        run(1);
    }
    EXPECT_TRUE(scene.listDragging);
    EXPECT_LT(scene.listScroll, -10.0f) << "dragged down, the list follows the pointer";
    release(p);
    run(2);
    EXPECT_EQ(scene.getState(), GameState::ScenarioSelect) << "a drag is no click";
    run(60);
    EXPECT_NEAR(scene.listScroll, 0.0f, 1.0f) << "the list springs back to its top";
    EXPECT_EQ(scene.getState(), GameState::ScenarioSelect);
}

TEST_F(FrontEnd, ResettingTheHighScoresTakesTwoPresses)
{
    toMainMenu();
    OptionsStore& options = *world.app().getOptions();
    options.highScore(ScenarioTable[0].scenePath) = 1234;
    options.highScore(ScenarioTable[1].scenePath) = 5678;
    ASSERT_TRUE(options.save());

    click(layout->options);
    settle();
    click(layout->firstReset);
    settle();
    EXPECT_EQ(scene.resetConfirmFade.getValue(), 1.0f) << "the first press only asks";
    EXPECT_EQ(options.highScore(ScenarioTable[0].scenePath), 1234u);

    // Leaving in between resets nothing, and the next visit asks afresh.
    click(layout->back);
    settle();
    EXPECT_EQ(scene.resetConfirmFade.getValue(), 0.0f);
    click(layout->options);
    settle();
    EXPECT_EQ(scene.resetConfirmFade.getValue(), 0.0f);
    EXPECT_EQ(storedHighScore(ScenarioTable[0].scenePath), 1234u);
    EXPECT_EQ(storedHighScore(ScenarioTable[1].scenePath), 5678u);

    click(layout->secondReset);
    EXPECT_EQ(options.highScore(ScenarioTable[0].scenePath), 1234u) << "the second button shows only when asked";
    click(layout->firstReset);
    settle();
    const int pushes = played("Push");
    click(layout->secondReset);
    EXPECT_EQ(played("Push"), pushes + 1);
    EXPECT_EQ(options.highScore(ScenarioTable[0].scenePath), 0u);
    EXPECT_EQ(options.highScore(ScenarioTable[1].scenePath), 0u);
    EXPECT_EQ(scene.getState(), GameState::Options);
    EXPECT_EQ(storedHighScore(ScenarioTable[0].scenePath), 0u) << "written at once, still on the page";
    EXPECT_EQ(storedHighScore(ScenarioTable[1].scenePath), 0u);
    settle();
    EXPECT_EQ(scene.resetConfirmFade.getValue(), 0.0f);
}

TEST_F(FrontEnd, APassWithDrawingOffDrawsNothingYetTakesThePress)
{
    // The pass after the release completes the click, drawing or not.
    struct PassCase
    {
        const char* name;
        bool drawing;
    };
    const PassCase cases[] = {{"a pass without drawing", false}, {"a drawing pass", true}};
    toMainMenu();
    video::IVideoDriver* driver = world.device()->getVideoDriver();
    for (const PassCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(scene.getState(), GameState::MainMenu);
        // The engine counts what a frame drew when the frame ends.
        driver->beginScene(false, true);
        press(layout->options);
        driver->endScene();
        EXPECT_EQ(driver->getPrimitiveCountDrawn(), 0u) << "the handlers' passes draw nothing";
        EXPECT_EQ(scene.mainGui->getActiveId(), 0x4D03) << "OPTIONS, the front end's third automatic id, is held";
        driver->beginScene(false, true);
        scene.drawMenus(true);
        driver->endScene();
        EXPECT_GT(driver->getPrimitiveCountDrawn(), 0u) << "the same pass with drawing on draws the menu";
        EXPECT_EQ(scene.getRequestedState(), GameState::MainMenu) << "a click is a release";

        release(layout->options);
        scene.drawMenus(c.drawing);
        EXPECT_EQ(scene.getRequestedState(), GameState::Options);
        run(1);
        settle();
        click(layout->back);
        settle();
    }
}

TEST_F(FrontEnd, TheLinksOpenTheirPagesWithoutLeavingThem)
{
    toMainMenu();
    struct LinkCase
    {
        const char* name;
        ScreenPoint FrontEndLayout::*page;   // the main-menu button that leads to it
        ScreenPoint FrontEndLayout::*link;
        const char* url;
        GameState state;
    };
    const LinkCase cases[] =
    {
        {"the web site",         &FrontEndLayout::options, &FrontEndLayout::webSite,       "http://www.kelvarro.example/",                           GameState::Options},
        {"the community page",   &FrontEndLayout::about,   &FrontEndLayout::communityLink, "http://www.friendface.example/pages/Mr-Vorpex/104729",   GameState::About},
        {"the news feed",        &FrontEndLayout::about,   &FrontEndLayout::newsLink,      "http://www.chirrup.example/zembrio",                     GameState::About},
    };
    for (const LinkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        click((*layout).*c.page);
        settle();
        openedPages.clear();
        const int clicks = int(sound->played.size());
        click((*layout).*c.link);
        ASSERT_EQ(openedPages.size(), 1u);
        EXPECT_EQ(openedPages[0], c.url);
        EXPECT_EQ(scene.getState(), c.state);
        EXPECT_EQ(int(sound->played.size()), clicks) << "links play no sound";
        click(layout->back);
        settle();
    }
}

TEST_F(FrontEnd, TheKeysKeepWorkingOnEveryPage)
{
    toMainMenu();
    for (const MenuPage& c : menuPages)
    {
        SCOPED_TRACE(c.name);
        click((*layout).*c.button);
        settle();
        ASSERT_EQ(scene.getState(), c.page);
        // Space: a run reset, into a usable Aim with the front end gone and the HUD in.
        scene.keyDown(keyPress(KEY_SPACE));
        ASSERT_TRUE(reaches(GameState::Aim, 3));
        settle();
        EXPECT_EQ(scene.frontEndFade.getValue(), 0.0f);
        EXPECT_EQ(scene.hudFade.getValue(), 1.0f);
        // M: the main menu again, every page slid home, ready for the mouse.
        scene.keyDown(keyPress(KEY_KEY_M));
        ASSERT_TRUE(reaches(GameState::MainMenu, 3));
        settle();
        EXPECT_EQ(scene.subPageSlide.getValue(), 0.0f);
        EXPECT_EQ(scene.frontEndFade.getValue(), 1.0f);
    }
    click(layout->options);
    EXPECT_EQ(scene.getState(), GameState::Options) << "the menu takes clicks after the keys";
}

TEST_F(FrontEnd, TheAboutPageKeepsItsLinesAndRestartsItsScrollOnEveryVisit)
{
    toMainMenu();
    click(layout->about);
    settle();
    ASSERT_GT(scene.aboutLines.count(), 10) << "the credits are wrapped on the first visit";
    const CreditLine first = scene.aboutLines.get(0);
    const int32_t lines = scene.aboutLines.count();
    EXPECT_EQ(scene.aboutStartTime + 40 * 17, scene.sceneClockMs);
    click(layout->back);
    settle();
    click(layout->about);
    EXPECT_EQ(scene.aboutStartTime, scene.sceneClockMs) << "a new visit starts at the bottom";
    settle();
    EXPECT_EQ(scene.aboutLines.count(), lines) << "the lines are kept";
    EXPECT_EQ(scene.aboutLines.get(0).start, first.start);

    // The null driver's textures report no size: the sky is left out, not divided by.
    ASSERT_NE(scene.environment->getSkyTexture(), nullptr);
    video::IVideoDriver* driver = world.device()->getVideoDriver();
    driver->beginScene(false, true);
    scene.drawAboutBackground();
    driver->endScene();
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 0u);
}
