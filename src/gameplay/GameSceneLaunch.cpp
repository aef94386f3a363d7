// GameSceneLaunch.cpp: picking the push point on the figure and launching the run.
#include "gameplay/GameScene.h"

#include "gameplay/GameServices.h"
#include "gameplay/LaunchRules.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/RagdollModel.h"

#include <irrlicht.h>

using namespace irr;

namespace
{
constexpr int32_t runStepBudget = 3600;
// How far a pick on a standing sphere moves into the part, in ball diameters: the launch
// rebuilds the part as its box, whose surface lies inside the sphere.
constexpr float sphereInset = 0.12f;
}

ModelBody* GameScene::pickAtScreen(int32_t x, int32_t y)
{
    if (!owner || !figureSceneManager)
        return nullptr;
    scene::ICameraSceneNode* view = owner->getSceneManager()->getActiveCamera();
    scene::ISceneCollisionManager* collisions = figureSceneManager->getSceneCollisionManager();
    if (!view || !collisions)
        return nullptr;
    const core::line3df ray = collisions->getRayFromScreenCoordinates(core::position2di(x, y), view);
    return placePointer(ray);
}

ModelBody* GameScene::placePointer(const core::line3df& ray)
{
    RagdollModel* model = owner ? owner->getPhysics()->getModel() : nullptr;
    if (!model)
        return nullptr;
    core::vector3df hit;
    core::vector3df normal;
    float depth = 0.0f;
    ModelBody* part = model->pickBody(ray, hit, normal, depth);
    if (!part || !acceptsPickNormal(normal))
        return nullptr;
    if (part->Shape == ShapeBox && part->alternativeShape == ShapeSphere)
        hit -= normal * (sphereInset * part->ballRadius * 2.0f);
    pickedBody = part;
    pushDirection = (-normal).normalize();
    pickPoint = hit;
    return part;
}

void GameScene::launch(float strength, GameState nextState)
{
    if (pickedBody && owner)
    {
        lastPushStrength = strength;
        stepsLeft = runStepBudget;
        owner->getPhysics()->resetRagdoll(sceneClockMs, 0);
        // The point is where the pointer stands, which the play renderer keeps at the
        // pick; before the pointer exists the pick itself is that place.
        const core::vector3df at =
            pointerRoot ? pointerRoot->getRelativeTransformationMatrix().getTranslation() : pickPoint;
        const core::vector3df force = pushDirection * pushMagnitude(strength, pickedBody->Name.c_str());
        if (PhysicsShape* shape = pickedBody->getShape())
            shape->addForceAtPos(force.X, force.Y, force.Z, at.X, at.Y, at.Z);
        requestState(nextState);
    }
    score = 0.0;
    shownScore = 0.0;
    pendingBonus = 0;
    bankedBonus = 0;
}
