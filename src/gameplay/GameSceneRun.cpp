// GameSceneRun.cpp: the rules of a run: impacts and somersaults into icons, bonuses,
// decals and dust; the per-tick banking, stepping and end of run; reset and replay.
#include "gameplay/GameScene.h"

#include "app/OptionsStore.h"
#include "app/RandomHelpers.h"
#include "app/SoundManager.h"
#include "app/TouchTracker.h"
#include "gameplay/GameServices.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"
#include "scene/DecalSceneNode.h"
#include "scene/PuffSceneNode.h"
#include "ui/GuiContext.h"

#include <irrlicht.h>

#include <cmath>
#include <cstring>

using namespace irr;

namespace
{
constexpr int32_t maxCombo = 8;
constexpr int32_t quietTicksBeforeBanking = 33;
constexpr int32_t stepsAfterSettling = 180;
constexpr int32_t stillStepsToSettle = 25;
constexpr float minDustStrength = 0.1f;

// Event-feed icons of a hard hit, by the part's exact name.
struct ImpactIcon
{
    const char* partName;
    int32_t icon;
};
// Names are compared exactly, including case. Neck and Abdomen share an icon, and a part not
// listed here gets otherPartIcon.
const ImpactIcon impactIcons[] = {
    {"Pelvis", 0},
    {"Thorax", 1},
    {"Head", 3},
    {"Abdomen", 2},
    {"Neck", 2},
};
constexpr int32_t otherPartIcon = 4;
constexpr int32_t somersaultIcon = 7;

int32_t impactIconFor(const char* partName)
{
    for (const ImpactIcon& row : impactIcons)
        if (std::strcmp(partName, row.partName) == 0)
            return row.icon;
    return otherPartIcon;
}

// How much of the pending bonus moves to the bank in one tick.
int32_t bankingStep(int32_t pending)
{
    // Large sums drain faster. A pending 31000 loses 10000 in one tick, then 1000 a tick for 11
    // ticks down to 10000, then 500 a tick for the last 20.
    if (pending <= 10000)
        return 500;
    if (pending <= 30000)
        return 1000;
    return 10000;
}
}

// Turns a part number into its body and hands over to the other overload. The range is checked
// first because the number is used for a lookup.
void GameScene::onImpact(float strength, BodyPart part, const core::vector3df& position,
                         const core::vector3df& normal)
{
    PhysicsWorld* world = owner ? owner->getPhysics()->getWorld() : nullptr;
    if (!world || part < BodyPart::Head || part >= BodyPart::Count)
        return;
    onImpact(strength, world->getBodyPart(part), position, normal);
}

// Sounds do not depend on the run state, unlike the scoring in onImpact().
void GameScene::onImpactSound(float strength, int channel, float partHardSoundThreshold)
{
    if (SoundManager* sound = owner ? owner->getSoundManager() : nullptr)
        sound->playImpact(strength, channel, partHardSoundThreshold);
}

void GameScene::onImpact(float strength, ModelBody* part, const core::vector3df& position,
                         const core::vector3df& normal)
{
    if (!part || !isRunState(state))
        return;
    if (strength >= part->hardHitThreshold)
    {
        eventFeed.add(impactIconFor(part->Name.c_str()));
        // The chain is raised before it is paid, so three hard hits from nothing add 1000, 2000
        // and 3000. From the eighth on, each adds 8000. Clearing the tick count holds banking back
        // while hits keep coming.
        if (combo < maxCombo)
            ++combo;
        ticksSinceBonus = 0;
        pendingBonus += combo * 1000;
        if (decalNode)
        {
            // Three draws, in this order: the tilt, the life, the size.
            const float angle = randomSigned() * core::PI / 2.0f;
            const float life = 4.0f + 2.0f * randomUnit();
            const float size = 0.9f * (1.0f + 0.2f * randomSigned());
            // Half the surface normal is added to a downward vector that leans with the angle. On
            // a flat floor with angle 0 the result is (0, -0.5, 0.5); it is not normalised here.
            const core::vector3df direction =
                normal * 0.5f + core::vector3df(0.5f * std::sin(angle), -1.0f, 0.5f * std::cos(angle));
            decalNode->addHitDecal(position, direction, size, life, 0.1f, 0.25f);
        }
    }
    // Dust has its own lower limit, so a hit too soft to score can still raise some. The range
    // above the limit is stretched to start at 0: strength 0.55 gives 0.5.
    if (strength > minDustStrength && puffNode)
        puffNode->emit((strength - minDustStrength) / (1.0f - minDustStrength), position, normal);
}

void GameScene::onSomersault(int halfTurns)
{
    // Only full turns pay. An odd negative count leaves a remainder of -1, so comparing with 0
    // works for both directions.
    if (halfTurns % 2 != 0)
        return;
    eventFeed.add(somersaultIcon);
    if (combo < maxCombo)
        ++combo;
    ticksSinceBonus = 0;
    pendingBonus += combo * 5000;
}

// The score is computed afresh from damage and banked bonus, so repeated calls do no harm. Pending
// bonus is left out until banked: damage 2.5 with 3000 banked gives 5500.
void GameScene::updateScore()
{
    RagdollModel* model = owner ? owner->getPhysics()->getModel() : nullptr;
    const double damage = model ? double(model->totalDamage()) : 0.0;
    score = damage * 1000.0 + double(bankedBonus);
}

// One tick of the run: pinch, banking, camera sensors, physics, score, then the end-of-run test.
// The score has to follow the physics step to include that step's damage.
void GameScene::updatePlayStates()
{
    if (!owner)
        return;
    PhysicsManager* physics = owner->getPhysics();

    // Pinch zoom: nothing on the desktop reports touches, so this never starts here.
    if (TouchTracker* touches = owner->getTouchTracker())
    {
        if (touches->touchCount() >= 2)
        {
            if (mainGui)
                mainGui->reset();
            pinchActive = true;
            dragActive = false;
            setTargetFov(targetFov - touches->pinchDelta() * 0.005f);
        }
        else if (pinchActive && touches->touchCount() == 0)
        {
            pinchActive = false;
            dragActive = false;
        }
    }

    if (combo > 0 && isRunState(state))
    {
        // After the quiet time a share moves to the bank every tick until a new bonus restarts the
        // wait. The combo lasts until the pending sum is empty.
        ++ticksSinceBonus;
        if (ticksSinceBonus >= quietTicksBeforeBanking)
        {
            const int32_t step = bankingStep(pendingBonus);
            if (pendingBonus > step)
            {
                pendingBonus -= step;
                bankedBonus += step;
            }
            else
            {
                bankedBonus += pendingBonus;
                pendingBonus = 0;
                combo = 0;
                ticksSinceBonus = 0;
            }
        }
    }

    // The sensors are moved before the physics below, so both the step and the collide-only pass
    // test them at the current camera position. The second stands one unit further along Z.
    for (int i = 0; i < 2; ++i)
        if (cameraSensors[i])
            cameraSensors[i]->applyPosition(smoothedCameraPos.X, 100.0f, smoothedCameraPos.Z + float(i));

    if (!simulationPaused && isRunState(state))
    {
        if (stepsLeft >= 1)
        {
            --stepsLeft;
            physics->step(sceneClockMs);
            RagdollModel* model = physics->getModel();
            // The test against stepsAfterSettling means settling can only shorten a run. Without
            // it, a figure at rest would have its count put back to 180 every tick and the run
            // would not end.
            if (stepsLeft > stepsAfterSettling && model && model->getSettle().getStillCount() >= stillStepsToSettle)
                stepsLeft = stepsAfterSettling;
        }
    }
    else
    {
        // While paused or outside a run, only the camera sensors are collided and the figure is
        // not stepped. The list is emptied afterwards because it is filled again on the next such
        // tick.
        for (RaySensor* sensor : cameraSensors)
            if (sensor)
                physics->addCollideOnlyObject(sensor);
        physics->collideOnly(true);
        physics->clearCollideOnlyObjects();
    }

    updateScore();
    // The shown score closes a quarter of the gap each tick: from 0 towards 1000 it reads 250,
    // then 437.5.
    shownScore = (3.0 * shownScore + score) / 4.0;

    if (isRunState(state) && stepsLeft <= 0)
    {
        if (state == GameState::Play)
        {
            if (pendingBonus > 0)
            {
                // Bonus still pending is banked in one go, and the score is computed again because
                // the value from above lacks it. Only Play sets finalScore, so a replay leaves the
                // original result alone.
                bankedBonus += pendingBonus;
                combo = 0;
                ticksSinceBonus = 0;
                pendingBonus = 0;
                updateScore();
            }
            finalScore = score;
        }
        requestState(GameState::Results);
    }
}

void GameScene::resetRun()
{
    resetRequested = false;
    ticksSinceBonus = 0;
    combo = 0;
    pendingBonus = 0;
    bankedBonus = 0;
    PhysicsManager* physics = owner ? owner->getPhysics() : nullptr;
    if (replayRequested)
    {
        if (physics)
            physics->resetRagdoll(sceneClockMs, 0);
        // The flag is cleared before launching, so the next reset is an ordinary one. launch()
        // uses the recorded strength and the pick that is still held.
        replayRequested = false;
        launch(lastPushStrength, GameState::Replay);
    }
    else
    {
        finalScore = 0.0;
        if (physics)
            physics->resetRagdoll(sceneClockMs, 1);
        // Aim is requested only when no other change of state is waiting. The M key asks for a
        // reset and the main menu together, and this test keeps the reset from overriding the
        // menu.
        if (state != GameState::LoadingScenario && requestedState == state)
            requestState(GameState::Aim);
    }
    updateScore();
    if (puffNode)
        puffNode->clear();
}

void GameScene::saveOptionsIfDirty()
{
    if (!optionsDirty || !owner)
        return;
    // A write that fails keeps the flag, so the next change of state tries again rather
    // than losing a new high score.
    if (owner->getOptions()->save())
        optionsDirty = false;
}
