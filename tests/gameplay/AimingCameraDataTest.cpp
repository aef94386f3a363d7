// AimingCameraDataTest.cpp: the aiming camera of the generated scenarios as the game places
// it: where the camera markers put it is where the orbit keeps it, and from there the
// player sees the point that scenario loading picks first.
#include "ScenarioPlayer.h"

#include "app/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <string>

using namespace irr;

TEST(AimingCameraData, TheCameraHoldsItsStartAndSeesTheFirstPick)
{
    GameplayWorld world;
    ASSERT_TRUE(world.ready());
    GameScene& s = world.scene();
    for (const ScenarioEntry& row : ScenarioTable)
    {
        SCOPED_TRACE(row.scenePath);
        // The way a fresh game goes: the scenario loads behind the intro, then Aim.
        s.state = s.requestedState = GameState::Intro;
        s.loadScenario(row.scenePath);
        s.onStateChange(GameState::Aim);
        s.state = s.requestedState = GameState::Aim;
        // The figure's nodes take their place in the world when a frame draws them.
        s.figureSceneManager->getRootSceneNode()->OnAnimate(0);

        // The camera_target marker is the focus the game computes for the figure standing
        // at the spawn: otherwise the view would sink or rise as the aim begins.
        const core::vector3df start = s.smoothedCameraPos;
        for (int tick = 0; tick < 100; ++tick)
            s.updateCamera();
        EXPECT_LT(s.focus.getDistanceFrom(s.sceneFocus), 0.05f)
            << "focus " << s.focus.Y << ", camera_target " << s.sceneFocus.Y;
        EXPECT_LT(s.smoothedCameraPos.getDistanceFrom(start), 0.05f);

        // The first pick lies on the side of the figure that faces the camera: a ray from
        // the camera to it meets that part first, on a surface turned the same way.
        ASSERT_NE(s.pickedBody, nullptr);
        const core::vector3df camera = s.smoothedCameraPos;
        const core::vector3df beyond = camera + (s.pickPoint - camera) * 1.5f;
        core::vector3df hit, normal;
        float depth = 0.0f;
        const ModelBody* seen = world.model().pickBody(core::line3df(camera, beyond), hit, normal, depth);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->Name, s.pickedBody->Name);
        EXPECT_GT(normal.dotProduct(-s.pushDirection), 0.5f) << "the pick is on the far side of the figure";
    }
}

// The splash draws only its picture, so no frame moves the figure's nodes while it shows;
// the camera that follows them all along must still stand at the aiming start when Space
// skips the splash, not inside the level's boxes (which left half the screen black).
TEST(AimingCameraData, SpaceInTheSplashFindsTheCameraAtTheAimingStart)
{
    GameplayWorld world;
    ASSERT_TRUE(world.ready());
    GameScene& s = world.scene();
    ASSERT_EQ(s.getState(), GameState::Splash);
    const core::vector3df start = s.smoothedCameraPos;
    ScenarioPlayer player(world);
    for (int tick = 0; tick < 120; ++tick)
        player.tick();

    AppState::KeyInput space{};
    space.Key = KEY_SPACE;
    space.PressedDown = true;
    s.keyDown(space);
    for (int tick = 0; tick < 3; ++tick)
        player.tick();
    ASSERT_EQ(s.getState(), GameState::Aim);
    // The splash eases towards the panorama's field of view, which moves the focus a little.
    EXPECT_LT(s.camera->getPosition().getDistanceFrom(start), 1.0f)
        << "the camera drifted to " << vectorText(s.camera->getPosition()) << " from " << vectorText(start);
    EXPECT_TRUE(player.pelvisInSight());
}
