// GameSceneInput.cpp: keys and the mouse (any button is a finger): the GUI contexts get
// them first, and what the widgets leave turns the camera, moves the push point or
// drags the scenario list.
#include "gameplay/GameScene.h"

#include "app/NumericHelpers.h"
#include "app/TouchTracker.h"
#include "gameplay/GameServices.h"
#include "ui/GuiContext.h"

#include <irrlicht.h>

#include <cmath>

using namespace irr;

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float orbitYawPerPixel = -0.01f;
constexpr float orbitHeightPerPixel = 0.02f;
constexpr float lowestOrbit = -2.0f;
constexpr float highestOrbit = 7.0f;
constexpr int32_t listDragThreshold = 20;     // px of vertical travel before the list follows
constexpr float maxListReleaseSpeed = 15.0f;  // px per tick

uint32_t guiKeyCode(const AppState::KeyInput& key)
{
    switch (key.Key)
    {
    case KEY_TAB:
        return key.Shift ? GK_PREV : GK_NEXT;
    case KEY_RETURN:
        return GK_ACTIVATE;
    case KEY_LEFT:
        return GK_LEFT;
    case KEY_RIGHT:
        return GK_RIGHT;
    case KEY_UP:
        return GK_UP;
    case KEY_DOWN:
        return GK_DOWN;
    default:
        return GK_NONE;
    }
}
}

bool GameScene::keyDown(const KeyInput& key)
{
    if (!pauseMenuOpen)
    {
        GuiKeyEvent event;
        event.code = guiKeyCode(key);
        event.character = uint32_t(key.Char);
        event.shift = key.Shift ? 1 : 0;
        event.control = key.Control ? 1 : 0;
        event.source = &key;
        mainGui->setKeyEvent(event);
    }

    switch (key.Key)
    {
    case KEY_KEY_Q:
        if (owner)
            owner->setRunning(false);
        return true;
    case KEY_KEY_M:
        // Back to the main menu from anywhere, with the run reset on the way.
        frontEndFade.setTarget(1.0f);
        hudFade.setTarget(0.0f);
        introCardFade.setTarget(0.0f);
        subPageSlide.setTarget(0.0f);
        scenarioPageSlide.setTarget(0.0f);
        resetConfirmFade.setTarget(0.0f);
        secondaryButtonsSlide.setTarget(0.0f);
        pauseMenuSlide.setTarget(0.0f);
        // The share screen goes too, or it stays drawn over the menu and every later page
        // with none of its buttons answering; and a toast would come back with the next run.
        shareFade.setTarget(0.0f);
        toastFade.set(0.0f);
        simulationPaused = false;
        pauseMenuOpen = false;
        resetRequested = true;
        requestState(GameState::MainMenu);
        return true;
    case KEY_SPACE:
        if (state == GameState::Aim)
            launch(pushStrength, GameState::Play);
        else
            resetRequested = true;
        return false;
    default:
        return false;
    }
}

bool GameScene::keyUp(const KeyInput& key)
{
    (void)key;
    return false;
}

bool GameScene::mouseDown(const MouseInput& mouse)
{
    restartHints();
    lastMousePos.set(mouse.X, mouse.Y);
    pressPos.set(mouse.X, mouse.Y);
    listScroll = listScrollShown;   // a press stops the list where it is shown
    if (state == GameState::Intro)
        requestState(GameState::Aim);
    if (pinchActive)
        return true;

    (pauseMenuOpen ? pauseGui : mainGui)->mouseDown();
    drawMenus(false);
    // The main context is asked even while the pause menu has the mouse.
    if (mainGui->getActiveId() >= 0)
        return true;
    if (state == GameState::Splash)
    {
        requestState(GameState::MainMenu);
        return true;
    }
    dragActive = true;
    dragMode = DragOrbit;
    if (state == GameState::Aim && pickAtScreen(mouse.X, mouse.Y))
        dragMode = DragPointer;
    return true;
}

bool GameScene::mouseUp(const MouseInput& mouse)
{
    pressPos.set(-1, -1);
    listDragging = false;
    if (pinchActive)
    {
        TouchTracker* touches = owner ? owner->getTouchTracker() : nullptr;
        if (!touches || touches->touchCount() == 0)
        {
            pinchActive = false;
            dragActive = false;
        }
        if (pinchActive)
            return true;
    }
    (pauseMenuOpen ? pauseGui : mainGui)->mouseUp();
    dragActive = false;
    lastMousePos.set(mouse.X, mouse.Y);
    return true;
}

bool GameScene::mouseMove(const MouseInput& mouse)
{
    const int32_t x = mouse.X;
    const int32_t y = mouse.Y;
    // Only a drag restarts the hints: a mouse merely moved over the game must not keep
    // them from ever showing.
    const bool buttonHeld = pressPos.X >= 0 && pressPos.Y >= 0;
    if (buttonHeld)
        restartHints();
    if (state == GameState::ScenarioSelect && buttonHeld)
    {
        if (listDragging)
        {
            // The list follows the finger exactly; only the release speed is limited.
            listScrollVelocity = float(lastMousePos.Y - y);
            listScroll += listScrollVelocity;
            listScrollVelocity = clampFloat(listScrollVelocity, -maxListReleaseSpeed, maxListReleaseSpeed);
        }
        else if (std::abs(y - pressPos.Y) >= listDragThreshold)
        {
            mainGui->reset();   // the row under the press is no longer pressed
            listDragging = true;
        }
    }

    (pauseMenuOpen ? pauseGui : mainGui)->setMousePos(x, y);
    drawMenus(false);
    const bool onWidget = mainGui->getActiveId() >= 0;

    const bool dragState = state == GameState::Aim || state == GameState::Play || state == GameState::Results ||
                           state == GameState::Replay || state == GameState::FaceSelect;
    if (dragState && !pauseMenuOpen && !onWidget && shareFade.getValue() < 0.2f && dragActive)
    {
        if (dragMode == DragOrbit)
        {
            const int32_t dx = x - lastMousePos.X;
            const int32_t dy = y - lastMousePos.Y;
            orbitYaw += float(dx) * orbitYawPerPixel;
            orbitHeight = clampFloat(orbitHeight + float(dy) * orbitHeightPerPixel, lowestOrbit, highestOrbit);
            orbitYaw = std::fmod(orbitYaw + twoPi, twoPi);
        }
        else
        {
            pickAtScreen(x, y);   // a miss keeps the previous pick
        }
    }
    lastMousePos.set(x, y);
    return true;
}

bool GameScene::mouseWheel(const MouseInput& mouse)
{
    // A step forward narrows the view.
    const float current = camera ? camera->getFOV() : targetFov;
    setTargetFov(current - mouse.Wheel * 0.1f);
    return false;
}
