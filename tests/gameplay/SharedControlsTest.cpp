// SharedControlsTest.cpp: the help option (the "NoHelp" checkbox and the height it
// reports) and the pause-menu toggle, on the game screen with the generated data.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/ImageList.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
class SharedControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        sound = recordSounds(world.app());
    }

    // One pass of the main context with only the help option at (x, y); its height.
    float helpPass(float x, float y)
    {
        GuiContext& gui = *scene.mainGui;
        gui.begin(0, 0, false);
        const float height = scene.drawHelpOption(&gui, x, y, false);
        gui.end();
        return height;
    }

    // A click at (x, y) on a help option placed at (ox, oy): press, pass, release, pass.
    void clickHelpOption(float ox, float oy, int x, int y)
    {
        GuiContext& gui = *scene.mainGui;
        gui.setMousePos(x, y);
        helpPass(ox, oy);
        gui.mouseDown();
        helpPass(ox, oy);
        gui.mouseUp();
        helpPass(ox, oy);
    }

    int32_t storedNoHelp()
    {
        OptionsStore fresh;
        fresh.load();   // a missing file leaves the defaults
        return fresh.setting("NoHelp", 0);
    }

    GameplayWorld world;
    GameScene& scene = world.scene();
    RecordingSoundDevice* sound = nullptr;
};
}

TEST_F(SharedControls, TheHelpOptionIsAsHighAsItsCheckboxOrItsLabel)
{
    EXPECT_EQ(scene.helpOptionHeight, 0.0f) << "not measured before the first pass";
    ImageList& images = *world.app().getImageList();
    IFont& font = *world.app().getFont(3);
    const float checkbox = std::trunc(images.get(8)->getHeight()) + 6.0f;
    // The label shares the row with the checkbox: a menu button's width less the box and a
    // 6-px gap. The generated font fits it on one line.
    const float room = images.get(4)->getWidth() - images.get(8)->getWidth() - 6.0f;
    ASSERT_LE(font.measure("Disable help messages", 0.7f, -1), room);
    const float expected = std::max(checkbox, font.getScaledLineHeight(0.7f));
    EXPECT_EQ(helpPass(0, 0), expected);
    EXPECT_EQ(scene.helpOptionHeight, expected);
    EXPECT_EQ(helpPass(37, 91), expected) << "the place does not change the height";
}

TEST_F(SharedControls, CheckingTheHelpOptionStoresNoHelpAtOnceAndTheFileAtTheSavePoint)
{
    const float x = 40, y = 100;
    ASSERT_EQ(world.app().getOptions()->setting("NoHelp", 0), 0);
    clickHelpOption(x, y, int(x) + 5, int(y) + 5);
    EXPECT_EQ(world.app().getOptions()->setting("NoHelp", 0), 1);
    EXPECT_TRUE(scene.optionsDirty);
    EXPECT_EQ(sound->countPlayed("data/sounds/UIClick.caf"), 1);
    EXPECT_EQ(storedNoHelp(), 0) << "nothing is written before the save point";

    scene.saveOptionsIfDirty();
    EXPECT_EQ(storedNoHelp(), 1);

    clickHelpOption(x, y, int(x) + 5, int(y) + 5);
    EXPECT_EQ(world.app().getOptions()->setting("NoHelp", 0), 0) << "a second click clears it";

    // Beside the box (on the label) nothing toggles: only the checkbox takes the press.
    const float labelX = x + world.app().getImageList()->get(8)->getWidth() + 10;
    clickHelpOption(x, y, int(labelX), int(y) + 5);
    EXPECT_EQ(world.app().getOptions()->setting("NoHelp", 0), 0);
}

TEST_F(SharedControls, ThePauseToggleOpensOnlyInGameAndFreezesOnlyARun)
{
    struct ToggleCase
    {
        GameState state;
        bool opens;
        bool freezes;
    };
    const ToggleCase cases[] =
    {
        {GameState::MainMenu,       false, false},
        {GameState::ScenarioSelect, false, false},
        {GameState::Intro,          false, false},
        {GameState::Aim,            true,  false},
        {GameState::Play,           true,  true },
        {GameState::Results,        true,  false},
        {GameState::Replay,         true,  true },
    };
    for (const ToggleCase& c : cases)
    {
        SCOPED_TRACE(int(c.state));
        scene.state = scene.requestedState = c.state;
        scene.pauseMenuOpen = !c.opens;   // outside the game an open flag is cleared
        scene.resumeSimulation();
        scene.pauseMenuSlide.set(0.0f);
        if (!c.opens)
        {
            scene.togglePauseMenu();
            EXPECT_FALSE(scene.pauseMenuOpen);
            EXPECT_EQ(scene.pauseMenuSlide.getTarget(), 0.0f);
            continue;
        }
        scene.togglePauseMenu();
        EXPECT_TRUE(scene.pauseMenuOpen);
        EXPECT_EQ(scene.pauseMenuSlide.getTarget(), 1.0f);
        EXPECT_EQ(scene.simulationPaused, c.freezes);
        scene.togglePauseMenu();
        EXPECT_FALSE(scene.pauseMenuOpen);
        EXPECT_EQ(scene.pauseMenuSlide.getTarget(), 0.0f);
        EXPECT_EQ(scene.simulationPaused, c.freezes) << "closing leaves a frozen run frozen";
    }
}

TEST_F(SharedControls, ThePauseToggleForgetsHeldWidgetsAndClosingWritesTheOptions)
{
    scene.state = scene.requestedState = GameState::Aim;
    for (GuiContext* gui : {scene.mainGui.get(), scene.pauseGui.get()})
    {
        gui->setMousePos(10, 10);
        gui->mouseDown();
        gui->begin(0, 0, false);
        gui->button(0, 0, 42, nullptr, 50, 50);
        gui->end();
        ASSERT_EQ(gui->getActiveId(), 42);
    }
    scene.togglePauseMenu();
    EXPECT_EQ(scene.mainGui->getActiveId(), -1);
    EXPECT_EQ(scene.pauseGui->getActiveId(), -1);
    EXPECT_FALSE(scene.pauseGui->isButtonDown()) << "the press that opened the menu clicks nothing in it";

    // A setting changed while the menu is open is written when it closes.
    world.app().getOptions()->setting("NoHelp", 0) = 1;
    scene.optionsDirty = true;
    scene.togglePauseMenu();
    EXPECT_FALSE(scene.optionsDirty);
    EXPECT_EQ(storedNoHelp(), 1);
}

TEST_F(SharedControls, OpeningThePauseMenuKeepsAWriteThatIsStillDue)
{
    // A change whose write has not happened yet (a failed write keeps the flag) must not
    // be dropped by opening the menu: closing it writes the change.
    scene.state = scene.requestedState = GameState::Results;
    world.app().getOptions()->setting("NoHelp", 0) = 1;
    scene.optionsDirty = true;
    scene.togglePauseMenu();
    EXPECT_TRUE(scene.optionsDirty);
    scene.togglePauseMenu();
    EXPECT_EQ(storedNoHelp(), 1);
}
