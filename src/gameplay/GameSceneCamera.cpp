// GameSceneCamera.cpp: the orbit camera around the figure, the panorama of the front end,
// and the field of view that both ease towards.
#include "gameplay/GameScene.h"

#include "app/NumericHelpers.h"
#include "gameplay/GameServices.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"

#include <irrlicht.h>

#include <cmath>

using namespace irr;

namespace
{
constexpr float narrowestFov = 0.43633232f;   // 25 degrees
constexpr float widestFov = 1.9198622f;       // 110 degrees
// Equals widestFov minus narrowestFov, so zoom runs from 0 to 1. The three constants must change
// together.
constexpr float zoomSpan = 1.4835298f;        // 85 degrees
constexpr float clearance = 0.5f;             // above the scenery under the camera

bool bodyNodePosition(RagdollModel* model, const char* name, core::vector3df& position)
{
    ModelBody* body = model ? model->findBody(name) : nullptr;
    scene::ISceneNode* node = body ? body->getSceneNode() : nullptr;
    if (!node)
        return false;
    // A node's absolute place is brought up to date only when its scene is drawn, and the
    // splash draws no scene: the camera would follow where the figure stood before.
    node->updateAbsolutePosition();
    position = node->getAbsolutePosition();
    return true;
}
}

void GameScene::setTargetFov(float fov)
{
    targetFov = clampFloat(fov, narrowestFov, widestFov);
}

void GameScene::setCamera(const core::vector3df& position, const core::vector3df& target, float heightOffset)
{
    if (!camera)
        return;
    core::vector3df raised = position;
    raised.Y += heightOffset;
    camera->setPosition(raised);
    camera->setTarget(target);
}

// Eases by a fixed share per call and takes no elapsed time, so its pace depends on how often it
// is called.
void GameScene::updateCamera()
{
    float fov = targetFov;
    if (camera)
    {
        // Closes a tenth of the gap: from 1.0 towards 1.5 it gives 1.05, then 1.095.
        fov = camera->getFOV() * 0.9f + targetFov * 0.1f;
        camera->setFOV(fov);
    }
    const float zoom = (fov - narrowestFov) / zoomSpan;

    // Zoomed in the camera looks at the head, zoomed out at the belly, and a little lower.
    RagdollModel* model = owner ? owner->getPhysics()->getModel() : nullptr;
    core::vector3df head;
    core::vector3df abdomen;
    if (bodyNodePosition(model, "Head", head) && bodyNodePosition(model, "Abdomen", abdomen))
    {
        // The clamp keeps the drop between 1 and 2 units. At 72 degrees zoom is 47 / 85, about
        // 0.55, so the drop is 2.
        const float drop = 4.0f * core::clamp(zoom, 0.25f, 0.5f);
        focus = abdomen * zoom + head * (1.0f - zoom) + core::vector3df(0.0f, -drop, 0.0f);
    }
    smoothedFocus = smoothedFocus * 0.55f + focus * 0.45f;

    orbitPos = focus + core::vector3df(std::cos(orbitYaw) * orbitDistance, orbitHeight,
                                       std::sin(orbitYaw) * orbitDistance);

    RaySensor* first = cameraSensors[0];
    RaySensor* second = cameraSensors[1];
    // One hit is enough, and the higher of the two hit positions then counts as the ground.
    if (first && second && (first->hitDepth > 0.0f || second->hitDepth > 0.0f))
    {
        const float ground = first->hitPosition.Y > second->hitPosition.Y ? first->hitPosition.Y
                                                                            : second->hitPosition.Y;
        // Only ever lifts the camera: ground at 3 raises an orbit height of 2 to 3.5 and leaves 4
        // alone.
        if (ground + clearance > orbitPos.Y)
            orbitPos.Y = ground + clearance;
    }

    // Comes after the lift, so that a sudden rise of the ground is smoothed too.
    smoothedCameraPos = smoothedCameraPos * 0.9f + orbitPos * 0.10000002f;
}

void GameScene::placeCamera()
{
    switch (state)
    {
    case GameState::MainMenu:
    case GameState::About:
    case GameState::Options:
    case GameState::Intro:
    {
        // Half a radian per second on a circle of radius 1, so one round takes about 12.6 seconds.
        const float angle = float(double(sceneClockMs) * 0.0005);
        const core::vector3df position = panoramaPos + core::vector3df(std::cos(angle), 0.0f, std::sin(angle));
        setCamera(position, panoramaTarget, 0.0f);
        setTargetFov(panoramaFov);
        break;
    }
    default:
        setCamera(smoothedCameraPos, smoothedFocus, 0.0f);
        break;
    }
}
