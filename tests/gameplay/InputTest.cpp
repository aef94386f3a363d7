// InputTest.cpp: keys and mouse as the game screen reads them: orbit drags, the list
// drag, the keys Q, M and Space, the wheel, and what reaches the GUI contexts.
#include "FrontEndPlayer.h"

#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "ui/GuiContext.h"

#include <gtest/gtest.h>

using irr::EMOUSE_INPUT_EVENT;

namespace
{
// Builds engine input events by hand, passes them straight to a GameScene's handlers and checks
// the fields the handlers leave behind. No test ticks the scene or draws a frame, so a state
// change shows up only as a requested state and a fade only as a new target. A test first puts the
// scene into a state with enter, then sends a press, move, release, key or wheel event. The rows
// of a table share one scene, so a row has to set the fields it depends on and let go of the
// button it pressed.
class Input : public ::testing::Test
{
protected:
    Input() { scene.owner = services.game.get(); }

    // Sets the current and the requested state together, so no change is pending; a different
    // requested state afterwards can only come from the handler under test.
    void enter(GameState s) { scene.state = scene.requestedState = s; }

    // Press at (x, y), move by (dx, dy) in one step; the button stays down.
    void drag(int x, int y, int dx, int dy)
    {
        scene.mouseDown(mouseEvent(x, y, irr::EMIE_LMOUSE_PRESSED_DOWN));
        scene.mouseMove(mouseEvent(x + dx, y + dy));
    }

    // Must stay declared before scene: members are destroyed in reverse order, so the game that
    // scene.owner points to outlives the scene.
    ServicesOnly services;
    GameScene scene;
};
}

// Yaw falls by 0.01 for each px to the right and wraps at a full turn: 10 px left from 6.28 gives
// 6.38, less 2 pi is about 0.0968. Height rises by 0.02 for each px down and is held within -2 to
// 7: 6.5 plus 100 px would be 8.5 and stops at 7.
TEST_F(Input, OrbitDragTurnsWrapsAndRaises)
{
    struct DragCase
    {
        const char* name;
        float yaw, height;
        int dx, dy;
        float yawAfter, heightAfter;
    };
    const DragCase cases[] = {
        {"10 px right", 6.28f, 0.0f, 10, 0, 6.18f, 0.0f},
        {"10 px left wraps", 6.28f, 0.0f, -10, 0, 0.0968145f, 0.0f},
        {"down raises", 1.0f, 0.0f, 0, 50, 1.0f, 1.0f},
        {"stops at 7", 1.0f, 6.5f, 0, 100, 1.0f, 7.0f},
        {"stops at -2", 1.0f, -1.5f, 0, -100, 1.0f, -2.0f},
    };
    for (const DragCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        enter(GameState::FaceSelect);
        scene.orbitYaw = c.yaw;
        scene.orbitHeight = c.height;
        drag(100, 200, c.dx, c.dy);
        EXPECT_TRUE(scene.dragActive);
        EXPECT_EQ(scene.dragMode, DragOrbit);
        EXPECT_NEAR(scene.orbitYaw, c.yawAfter, 1e-4f);
        EXPECT_NEAR(scene.orbitHeight, c.heightAfter, 1e-5f);
        EXPECT_TRUE(scene.mouseUp(mouseEvent(100 + c.dx, 200 + c.dy, irr::EMIE_LMOUSE_LEFT_UP)));
        EXPECT_FALSE(scene.dragActive);
        // A release puts the press position back to (-1, -1), the value that stands for no press.
        EXPECT_EQ(scene.pressPos, irr::core::position2di(-1, -1));
    }
}

TEST_F(Input, OrbitDragsOnlyWhereTheViewIsFree)
{
    struct Blocked
    {
        const char* name;
        GameState state;
        bool pauseMenuOpen;
        float share;
        bool turns;
    };
    // The share screen blocks the drag from a fade of 0.2 upwards, so 0.19 already lets the view
    // turn although the screen has not quite faded out.
    const Blocked cases[] = {
        {"main menu", GameState::MainMenu, false, 0.0f, false},
        {"scenario list", GameState::ScenarioSelect, false, 0.0f, false},
        {"loading", GameState::LoadingScenario, false, 0.0f, false},
        {"about", GameState::About, false, 0.0f, false},
        {"options", GameState::Options, false, 0.0f, false},
        {"intro", GameState::Intro, false, 0.0f, false},
        {"pause menu open", GameState::Play, true, 0.0f, false},
        {"share screen up", GameState::Results, false, 0.2f, false},
        {"share screen nearly gone", GameState::Results, false, 0.19f, true},
        {"play", GameState::Play, false, 0.0f, true},
        {"results", GameState::Results, false, 0.0f, true},
        {"replay", GameState::Replay, false, 0.0f, true},
    };
    for (const Blocked& c : cases)
    {
        SCOPED_TRACE(c.name);
        enter(c.state);
        scene.pauseMenuOpen = c.pauseMenuOpen;
        scene.shareFade.set(c.share);
        scene.orbitYaw = 1.0f;
        drag(100, 200, 30, 0);
        // The exact comparison is sound because a blocked drag never writes the yaw, while 30 px
        // would move it by 0.3.
        EXPECT_EQ(scene.orbitYaw != 1.0f, c.turns);
        // Without this release the next row would begin with the button and the drag of this one.
        scene.mouseUp(mouseEvent(130, 200, irr::EMIE_LMOUSE_LEFT_UP));
    }
}

// The right and middle buttons are used here to show that skipping a page is not tied to the left
// one. The Intro press does two things at once: it asks for Aim and starts a drag.
TEST_F(Input, PressesInSplashAndIntro)
{
    enter(GameState::Splash);
    EXPECT_TRUE(scene.mouseDown(mouseEvent(5, 5, irr::EMIE_RMOUSE_PRESSED_DOWN)));
    EXPECT_EQ(scene.getRequestedState(), GameState::MainMenu);
    EXPECT_FALSE(scene.dragActive) << "a press in Splash starts no drag";
    scene.mouseUp(mouseEvent(5, 5, irr::EMIE_RMOUSE_LEFT_UP));

    enter(GameState::Intro);
    EXPECT_TRUE(scene.mouseDown(mouseEvent(5, 5, irr::EMIE_MMOUSE_PRESSED_DOWN)));
    EXPECT_EQ(scene.getRequestedState(), GameState::Aim);
    EXPECT_TRUE(scene.dragActive);
}

TEST_F(Input, PinchHoldsPressesAfterTheirFirstSteps)
{
    enter(GameState::Intro);
    scene.pinchActive = true;
    // Gives the shown scroll a value of its own, so that the check on listScroll proves the press
    // copied it across. That copy comes before the pinch test in the handler, as do storing the
    // position and skipping the intro; the drag and the GUI press come after it.
    scene.listScrollShown = 12.0f;
    scene.mouseDown(mouseEvent(40, 50, irr::EMIE_LMOUSE_PRESSED_DOWN));
    EXPECT_EQ(scene.pressPos, irr::core::position2di(40, 50));
    EXPECT_EQ(scene.listScroll, 12.0f);
    EXPECT_EQ(scene.getRequestedState(), GameState::Aim);
    EXPECT_FALSE(scene.dragActive);
    EXPECT_FALSE(scene.mainGui->isButtonDown());
    // No touches on the desktop: the release ends the pinch.
    scene.mouseUp(mouseEvent(40, 50, irr::EMIE_LMOUSE_LEFT_UP));
    EXPECT_FALSE(scene.pinchActive);
}

TEST_F(Input, ScenarioListDrag)
{
    enter(GameState::ScenarioSelect);
    scene.mouseDown(mouseEvent(160, 300, irr::EMIE_LMOUSE_PRESSED_DOWN));
    scene.mouseMove(mouseEvent(160, 281));
    EXPECT_FALSE(scene.listDragging) << "19 px keeps the row pressed";
    EXPECT_TRUE(scene.mainGui->isButtonDown());
    // The distance counts from the press at y 300, not from the previous move: 300 - 280 is 20,
    // though this move alone is 1 px.
    scene.mouseMove(mouseEvent(160, 280));
    EXPECT_TRUE(scene.listDragging) << "20 px makes it a list drag";
    EXPECT_FALSE(scene.mainGui->isButtonDown()) << "the row is let go: no click follows";
    // Zeroed so that the next moves can be read off directly: from y 280 to 230 the list scrolls
    // by 50.
    scene.listScroll = 0.0f;
    scene.mouseMove(mouseEvent(160, 230));
    EXPECT_FLOAT_EQ(scene.listScroll, 50.0f);
    // The speed is the last move's travel capped at 15, so 50 px gives 15; the scroll itself is
    // not capped. The 10 px back down fit under the cap and give -10.
    EXPECT_FLOAT_EQ(scene.listScrollVelocity, 15.0f);
    scene.mouseMove(mouseEvent(160, 240));
    EXPECT_FLOAT_EQ(scene.listScroll, 40.0f);
    EXPECT_FLOAT_EQ(scene.listScrollVelocity, -10.0f);
    scene.mouseUp(mouseEvent(160, 240, irr::EMIE_LMOUSE_LEFT_UP));
    EXPECT_FALSE(scene.listDragging);

    // Moves without a button down never drag the list.
    scene.mouseMove(mouseEvent(160, 100));
    EXPECT_FALSE(scene.listDragging);
}

TEST_F(Input, KeysQMAndSpace)
{
    enter(GameState::Aim);
    EXPECT_FALSE(scene.keyDown(keyPress(irr::KEY_SPACE)));
    EXPECT_FALSE(scene.resetRequested) << "Space in Aim launches";

    for (GameState s : {GameState::Results, GameState::Play, GameState::MainMenu, GameState::Splash})
    {
        SCOPED_TRACE(int(s));
        enter(s);
        // Cleared for each state, or the flag set by the first row would satisfy all the later
        // ones.
        scene.resetRequested = false;
        EXPECT_FALSE(scene.keyDown(keyPress(irr::KEY_SPACE)));
        EXPECT_TRUE(scene.resetRequested);
    }

    // M in Play with the pause menu open: closed, unpaused, reset due, main menu asked for.
    enter(GameState::Play);
    // These four fields start out opposite to what M must leave, so each check below needs a real
    // change.
    scene.pauseMenuOpen = true;
    scene.simulationPaused = true;
    scene.resetRequested = false;
    scene.hudFade.set(1.0f);
    EXPECT_TRUE(scene.keyDown(keyPress(irr::KEY_KEY_M)));
    EXPECT_FALSE(scene.pauseMenuOpen);
    EXPECT_FALSE(scene.simulationPaused);
    EXPECT_TRUE(scene.resetRequested);
    EXPECT_EQ(scene.getRequestedState(), GameState::MainMenu);
    EXPECT_EQ(scene.frontEndFade.getTarget(), 1.0f);
    EXPECT_EQ(scene.hudFade.getTarget(), 0.0f);

    EXPECT_TRUE(services.game->isRunning());
    // Q comes after the other running checks because it stops the game for the rest of the test.
    EXPECT_TRUE(scene.keyDown(keyPress(irr::KEY_KEY_Q)));
    EXPECT_FALSE(services.game->isRunning());

    EXPECT_FALSE(scene.keyDown(keyPress(irr::KEY_KEY_A)));
    EXPECT_FALSE(scene.keyUp(keyPress(irr::KEY_KEY_Q)));
}

TEST_F(Input, KeysReachTheMainContextUnlessThePauseMenuIsOpen)
{
    struct KeyCase
    {
        const char* name;
        irr::EKEY_CODE code;
        bool shift;
        uint32_t guiCode;
    };
    // The letter follows Down so that a code carried over from the previous key would fail its
    // row: an unmapped key must overwrite the record with GK_NONE.
    const KeyCase cases[] = {
        {"Tab", irr::KEY_TAB, false, GK_NEXT},       {"Shift+Tab", irr::KEY_TAB, true, GK_PREV},
        {"Return", irr::KEY_RETURN, false, GK_ACTIVATE}, {"Left", irr::KEY_LEFT, false, GK_LEFT},
        {"Right", irr::KEY_RIGHT, false, GK_RIGHT},   {"Up", irr::KEY_UP, false, GK_UP},
        {"Down", irr::KEY_DOWN, false, GK_DOWN},      {"a letter", irr::KEY_KEY_X, false, GK_NONE},
    };
    enter(GameState::MainMenu);
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene.keyDown(keyPress(c.code, c.shift));
        EXPECT_EQ(scene.mainGui->getKeyEvent().code, c.guiCode);
        EXPECT_EQ(scene.mainGui->getKeyEvent().shift, c.shift ? 1 : 0);
        EXPECT_EQ(scene.mainGui->getKeyEvent().source, nullptr) << "the engine's record is not kept";
    }
    scene.pauseMenuOpen = true;
    scene.keyDown(keyPress(irr::KEY_RETURN));
    EXPECT_EQ(scene.mainGui->getKeyEvent().code, GK_NONE);
    // The key is dropped, not redirected: unlike pointer input, it does not reach the pause
    // context either.
    EXPECT_EQ(scene.pauseGui->getKeyEvent().code, GK_NONE);
}

TEST_F(Input, PointerInputGoesToThePauseContextWhileItIsOpen)
{
    enter(GameState::Play);
    scene.pauseMenuOpen = true;
    scene.mouseDown(mouseEvent(10, 10, irr::EMIE_LMOUSE_PRESSED_DOWN));
    EXPECT_TRUE(scene.pauseGui->isButtonDown());
    EXPECT_FALSE(scene.mainGui->isButtonDown());
    scene.mouseUp(mouseEvent(10, 10, irr::EMIE_LMOUSE_LEFT_UP));
    EXPECT_FALSE(scene.pauseGui->isButtonDown());
}

TEST_F(Input, WheelZoomsInEveryState)
{
    // The wheel handler starts from the camera's field of view, so the scene needs one; the scene
    // manager owns the node.
    scene.camera = services.device->getSceneManager()->addCameraSceneNode();
    struct WheelCase
    {
        const char* name;
        GameState state;
        float fov, wheel, expected;
    };
    // One wheel step is 0.1 radians, forward being narrower: -2 steps from 1.0 give 1.2. At the
    // limits, 0.5 - 0.1 = 0.4 is raised to 0.436 and 1.9 + 0.1 = 2.0 is lowered to 1.920.
    const WheelCase cases[] = {
        {"forward narrows", GameState::Aim, 1.0f, 1.0f, 0.9f},
        {"back widens", GameState::MainMenu, 1.0f, -2.0f, 1.2f},
        {"clamped at 25 degrees", GameState::Play, 0.5f, 1.0f, 0.43633232f},
        {"clamped at 110 degrees", GameState::Splash, 1.9f, -1.0f, 1.9198622f},
    };
    for (const WheelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        enter(c.state);
        scene.camera->setFOV(c.fov);
        EXPECT_FALSE(scene.mouseWheel(mouseEvent(0, 0, irr::EMIE_MOUSE_WHEEL, c.wheel)));
        // The result lands in targetFov and is reckoned from the camera, not from the previous
        // target: the second row expects 1.0 + 0.2, not 0.9 + 0.2.
        EXPECT_FLOAT_EQ(scene.targetFov, c.expected);
    }
}
