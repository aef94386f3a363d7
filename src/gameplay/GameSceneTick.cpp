// GameSceneTick.cpp: one tick and one frame of the game screen, in their fixed order.
#include "gameplay/GameScene.h"

#include "app/CasualRandom.h"
#include "app/NumericHelpers.h"
#include "app/OnlineScores.h"
#include "app/OptionsStore.h"
#include "app/Platform.h"
#include "app/SoundManager.h"
#include "app/Version.h"
#include "app/WebLinks.h"
#include "gameplay/GameServices.h"
#include "gameplay/ScenarioTable.h"
#include "gameplay/Snapshot.h"
#include "gameplay/ToastTexts.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "scene/DecalSceneNode.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/PuffSceneNode.h"
#include "screens/ImageList.h"
#include "ui/IDrawer2D.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <irrlicht.h>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace irr;

// Runs the game screen's tick and frame. In a tick, the clock and animated values move first, then
// the list, camera and state code, and only after these does a requested state replace the current
// one. A frame places the cameras, draws the current state and, if asked, saves the picture before
// reporting it in a toast. The two halves meet while a scenario loads: the tick does the loading,
// and the frames drawn afterwards are counted until the tick may go on. The flag declared here is
// raised for a single frame, and toast drawing reads it to stay out of the picture.
bool screenshotRequested = false;

namespace
{
// The scenario list's rows are image 33 high.
constexpr ImageId scenarioRowImage = 33;
// px per tick: a spring step below this would not move a pixel in many ticks.
constexpr float restingListStep = 0.05f;
}

// The list scrolls when its rows are taller than the fixed 480-pixel layout.
float GameScene::getMaxListScroll() const
{
    ISprite* row = owner ? owner->getImageList()->get(scenarioRowImage) : nullptr;
    const float height = row ? row->getHeight() : 0.0f;
    // With ten rows of 60 pixels this gives 600 - 480 = 120. With six rows it gives -120, which
    // becomes 0, as it does when the row image is missing.
    const float scroll = float(scenarioCount) * height - 480.0f;
    return scroll > 0.0f ? scroll : 0.0f;
}

bool GameScene::update(int timeMs)
{
    // The result is ignored on purpose of flow: a paused or resetting tick still moves the list,
    // the camera and the states below.
    advanceTime(uint32_t(timeMs));

    // Online scores: on the desktop no request ever finishes, so this never fires.
    int32_t row = -1;
    const int32_t onlineScore = onlineScoresPoll(&row);
    if (onlineScore >= 0 && row >= 0 && row < scenarioCount && owner)
    {
        owner->getOptions()->setting(ScenarioTable[row].onlineScoreKey, 0) = onlineScore;
        if (row == onlineFetchIndex)
        {
            // Rows are fetched one after another: the next request goes out only when the awaited
            // row has answered, and the options are saved once, after the last row.
            ++onlineFetchIndex;
            if (onlineFetchIndex < scenarioCount)
            {
                onlineScoresRequest(onlineFetchIndex, int32_t(ScenarioTable[onlineFetchIndex].leaderboardNumber));
            }
            else
            {
                optionsDirty = true;
                saveOptionsIfDirty();
            }
        }
    }

    // The scenario list eases towards its scroll and springs back at either end.
    listScrollShown = 0.25f * listScroll + 0.75f * listScrollShown;
    if (!listDragging)
    {
        listScroll += listScrollVelocity;
        listScrollVelocity *= 0.95f;
        // This cut-off comes before the springs below, so their steps under 0.3 survive and are
        // applied on the next tick.
        if (std::fabs(listScrollVelocity) < 0.3f)
            listScrollVelocity = 0.0f;
        if (state == GameState::ScenarioSelect)
        {
            // At -40 the spring sets a speed of 10, so the next tick reaches -30 and sets 7.5; at
            // -100 the speed is capped at 15. Exactly at the maximum it gives 0, which stops a
            // fling there.
            const float maximum = getMaxListScroll();
            if (listScroll < 0.0f)
                listScrollVelocity = std::fmin(-listScroll / 4.0f, 15.0f);
            else if (listScroll >= maximum)
                listScrollVelocity = std::fmax((maximum - listScroll) / 4.0f, -15.0f);
            // A quarter of the way each tick never arrives: once the step is too small to
            // see, the list rests on its end, and the arrow for that way goes.
            const bool pastAnEnd = listScroll < 0.0f || listScroll > maximum;
            // A step under 0.05 means less than 0.2 pixels of overshoot, as the spring takes a
            // quarter of it.
            if (pastAnEnd && std::fabs(listScrollVelocity) < restingListStep)
            {
                listScroll = listScroll < 0.0f ? 0.0f : maximum;
                listScrollVelocity = 0.0f;
            }
        }
    }

    updateCamera();

    // Swings from 1 down to 0 and back in about 1047 ms (pi / 0.003). It follows the scene clock,
    // so it holds still during a pause.
    pushStrength = float(1.0 - std::fabs(std::sin(double(sceneClockMs) * 0.003)));

    if (state == GameState::Splash)
    {
        if (splashFade.getValue() >= 1.0f)
            requestState(GameState::MainMenu);
    }
    else if (isFrontEndState(state))
    {
        updateMenuStates();
    }
    else if (isPlayState(state))
    {
        updatePlayStates();
    }

    // Measured on the scene clock, so paused time does not shorten the intro.
    if (state == GameState::Intro && sceneClockMs >= introStartTime + 5000u)
        requestState(GameState::Aim);

    if (requestedState != state)
    {
        const GameState next = requestedState;
        // Must run before the assignments below, because it reads state as the state being left
        // and previousState as the one before that. A request made inside it stays in
        // requestedState for the next tick.
        onStateChange(next);
        previousState = state;
        state = next;
    }

    if (webLinkRequested)
    {
        webLinkRequested = false;
        openWebPage(nullptr, nullptr);
    }
    reapWebPageOpeners();

    if (volumeCommand != 0 && owner)
    {
        const uint32_t value = uint32_t(clampValue<int32_t>(volumeCommandValue, 0, 9));
        SoundManager* sound = owner->getSoundManager();
        OptionsStore* options = owner->getOptions();
        if (volumeCommand == 1)
        {
            sound->setEffectsVolume(float(value) / 9.0f);
            // Drawn in separate statements because C++ leaves the evaluation order of function
            // arguments open.
            const int r1 = casualRand();
            const int r2 = casualRand();
            sound->playImpact(0.3f + 0.7f * float(r2 & 255) / 256.0f, r1 % 3, std::nullopt);
            options->getEffectsVolume() = value;
            optionsDirty = true;
        }
        else if (volumeCommand == 2)
        {
            if (value == 0)
            {
                sound->setMusic(0);
            }
            else
            {
                // Reads the stored volume before it is overwritten below: music is started again
                // only when coming up from 0.
                if (options->getMusicVolume() == 0)
                    sound->setMusic(1);
                sound->setMusicVolume(float(value) / 9.0f);
            }
            options->getMusicVolume() = value;
            optionsDirty = true;
        }
        volumeCommand = 0;
    }
    return true;
}

bool GameScene::advanceTime(uint32_t timeMs)
{
    lastTickMs = timeMs;
    // Updated before the pause check, so menus and toasts keep moving while the simulation stands
    // still.
    AnimatedValueRegistry::instance().updateAll(int32_t(timeMs));
    // If the clock reads 3000 at tick time 10000, the start becomes 7000; resuming at 10016 then
    // reads 3016, without a jump.
    if (simulationPaused)
    {
        // The clock keeps its reading: its start moves along with the tick time.
        clockStartMs += timeMs - clockStartMs - sceneClockMs;
        return false;
    }
    if (clockStartMs == 0)
        clockStartMs = timeMs;
    const uint32_t previousClock = sceneClockMs;
    sceneClockMs = timeMs - clockStartMs;
    const int32_t dtMs = int32_t(sceneClockMs - previousClock);
    if (resetRequested)
    {
        resetRun();
        return false;
    }
    eventFeed.update(dtMs);
    const float seconds = float(dtMs) / 1000.0f;
    if (puffNode)
        puffNode->update(seconds);
    if (decalNode)
        decalNode->ageHitDecals(seconds);
    return true;
}

void GameScene::updateMenuStates()
{
    if (state != GameState::LoadingScenario)
        return;
    // Loading sets the counter to 1 and each drawn menu frame adds one, so four frames pass before
    // the intro is requested.
    if (loadingCounter >= 5)
    {
        resumeSimulation();
        introCardFade.setTarget(1.0f);
        ++loadingCounter;
        requestState(GameState::Intro);
    }
    else if (loadingFade.getValue() >= 0.999f && loadingCounter == 0)
    {
        pauseSimulation();
        loadScenario(ScenarioTable[getScenarioIndex()].scenePath);
        loadingCounter = 1;
    }
}

void GameScene::draw(IrrlichtDevice* device)
{
    // The share screen asked in the middle of a frame that already shows it: the snapshot
    // is this next frame, drawn without the menus.
    if (snapshotPending)
    {
        snapshotPending = false;
        screenshotRequested = true;
    }
    driver->setViewPort(core::rect<s32>(0, 0, 320, 480));
    if (int32_t(state) <= int32_t(GameState::Splash))
    {
        // The splash's warm grey darkens to black over the first sixth of its fade.
        const float k = clampFloat(1.0f - 6.0f * splashFade.getValue(), 0.0f, 1.0f);
        driver->beginScene(true, true, video::SColor(0, u32(128.0f * k), u32(100.0f * k), u32(84.0f * k)));
    }
    else
    {
        // Clears depth but not colour, so the grey is not painted and pixels that nothing draws
        // over keep their old contents.
        driver->beginScene(false, true, video::SColor(0, 100, 100, 100));
    }

    if (environment)
        environment->updateAttachedLights();
    placeCamera();
    // Copied after placeCamera so that the overlay matches this frame's view.
    if (camera && overlayCamera)
    {
        overlayCamera->setFOV(camera->getFOV());
        overlayCamera->setPosition(camera->getPosition());
        overlayCamera->setTarget(camera->getTarget());
    }
    if (decalNode && environment && owner && owner->getPhysics()->getModel())
        drawShadowBlob();

    if (state == GameState::Splash)
        drawSplashState(device);
    else if (isFrontEndState(state))
        drawMenuState(device);
    else if (isPlayState(state))
        drawPlayState(device);
    else
        showMessage("render() error", "Unknown state to be rendered: %d", int(state));

    // Taken before endScene, which presents the frame.
    video::IImage* snapshot = screenshotRequested ? captureFrame(driver) : nullptr;
    driver->endScene();

    if (screenshotRequested)
    {
        // Cleared before the toast is set, so the next frame can show it.
        screenshotRequested = false;
        std::string fileName;
        if (writeSnapshot(driver, snapshot, fileName))
            showToast((toastTexts::imageSavedAs + fileName + ".").c_str());
        else
            showToast(toastTexts::imageNotSaved);
    }
    if (snapshot)
        snapshot->drop();
}

// Relies on the caller having checked decalNode, owner and the model.
void GameScene::drawShadowBlob()
{
    decalNode->clearShadows();
    const core::vector3df axisZ = core::vector3df(0.0f, -1.0f, 0.5f).normalize();
    // The up vector is not perpendicular to the slanted axisZ, so the product needs normalizing;
    // it comes out as (1, 0, 0).
    const core::vector3df axisX = core::vector3df(0.0f, 1.0f, 0.0f).crossProduct(axisZ).normalize();
    const core::vector3df axisY = axisZ.crossProduct(axisX);

    // Starts inside out, so the first body sets both corners.
    core::vector3df low(10000.0f, 10000.0f, 10000.0f);
    core::vector3df high(-10000.0f, -10000.0f, -10000.0f);
    for (const auto& entry : owner->getPhysics()->getModel()->bodies)
    {
        scene::ISceneNode* node = entry.second->getSceneNode();
        if (!node)
            continue;
        const core::vector3df p = node->getAbsolutePosition();
        // The axes are perpendicular unit vectors, so dot products give coordinates along them,
        // and the weighted sum below leads back to world space.
        const core::vector3df projected(p.dotProduct(axisX), p.dotProduct(axisY), p.dotProduct(axisZ));
        low.X = core::min_(low.X, projected.X);
        low.Y = core::min_(low.Y, projected.Y);
        low.Z = core::min_(low.Z, projected.Z);
        high.X = core::max_(high.X, projected.X);
        high.Y = core::max_(high.Y, projected.Y);
        high.Z = core::max_(high.Z, projected.Z);
    }
    core::vector3df centre = (low + high) / 2.0f;
    centre.Z += 1.0f;
    // An extent from -1 to 3 along axisX has its centre at 1 and a half size of 2 + 2 = 4.
    const core::vector3df halfSize = (high - low) / 2.0f + core::vector3df(2.0f, 2.0f, 4.0f);
    core::vector3df world = axisX * centre.X + axisY * centre.Y + axisZ * centre.Z;
    world.Y -= 1.0f;
    decalNode->addShadowBlob(world, halfSize, axisX, axisY, axisZ);
}

void GameScene::drawMenuState(IrrlichtDevice* device)
{
    // Stays at 0 until the load has run, so frames of the fade before it are not counted.
    if (state == GameState::LoadingScenario && loadingCounter > 0)
        ++loadingCounter;
    if (!screenCovered)
    {
        device->getSceneManager()->drawAll();
        figureSceneManager->drawAll();
    }
    IDrawer2D* drawer = owner->getDrawer2D();
    drawer->begin2D();
    drawFadeOverlay();
    drawMenus(true);
    if (showDebugOverlay)
        drawDebugOverlay(device);
    drawer->end2D();
}

void GameScene::drawDebugOverlay(IrrlichtDevice* device)
{
    IFont* font = owner->getFont(2);
    if (!font)
        return;
    video::IVideoDriver* videoDriver = device->getVideoDriver();
    char text[128];
    // Irrlicht updates both figures at endScene, so they describe finished frames, not this one.
    std::snprintf(text, sizeof(text), "v%s\nFPS: %d\n%u", gameVersion, int(videoDriver->getFPS()),
                  unsigned(videoDriver->getPrimitiveCountDrawn()));
    font->drawWrapped(60.0f, 0.0f, text, 0, 1.0f, 0.0f, ColorRGBA(), -1);
}
