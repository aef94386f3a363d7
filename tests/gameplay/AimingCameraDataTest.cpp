// AimingCameraDataTest.cpp: the aiming camera of the generated scenarios as the game places
// it: where the camera markers put it is where the orbit keeps it, and from there the
// player sees the point that scenario loading picks first.
#include "GameSceneFixture.h"
#include "ScenarioPlayer.h"

#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <cmath>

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

    s.keyDown(keyPress(KEY_SPACE));
    for (int tick = 0; tick < 3; ++tick)
        player.tick();
    ASSERT_EQ(s.getState(), GameState::Aim);
    // Round the aiming start: the splash eases towards the panorama's field of view, which
    // moves the focus up a little, and Aim lifts the camera over the scenery behind it.
    const core::vector3df camera = s.camera->getPosition();
    EXPECT_LT(std::fabs(camera.X - start.X) + std::fabs(camera.Z - start.Z), 0.1f) << vectorText(camera);
    EXPECT_GT(camera.Y, world.physics().getRagdollOffset().Y) << "the camera is below the floor the figure stands on";
    EXPECT_TRUE(player.pelvisInSight());
}

// The first aiming view a player gets, after the intro: the figure, and beside it the way
// it will fall, the stairs or the ramp beyond its toes down to the floor below. The space
// the figure would tumble through, 1 over that way, a little to either side of the figure
// (right behind it the figure itself is in the way), must be on screen and not hidden by
// the scenery. (Of steep stairs seen from behind only the nosings show, so the treads
// themselves are not asked for.)
TEST(AimingCameraData, TheFirstAimShowsTheFigureAndTheWayDown)
{
    GameplayWorld world;
    ASSERT_TRUE(world.ready());
    ScenarioPlayer player(world);
    for (const ScenarioEntry& row : ScenarioTable)
    {
        SCOPED_TRACE(row.scenePath);
        player.enterFirstAim(row);
        for (const char* part : {"Head", "Pelvis", "LeftFoot"})
            EXPECT_TRUE(player.pointInView(world.part(part).getPosition())) << part;

        const core::vector3df spawn = world.physics().getRagdollOffset();
        const float toes = spawn.Z - 0.5f;
        int shown = 0, below = 0;
        for (float side : {-2.5f, 2.5f})
            for (float ahead = 1.0f; ahead <= 13.0f; ahead += 2.0f)
            {
                core::vector3df way;
                ASSERT_TRUE(player.sceneryBelow(spawn.X + side, toes - ahead, way));
                below += way.Y < spawn.Y - 1.0f ? 1 : 0;
                if (player.pointInView(way + core::vector3df(0, 1, 0)))
                    ++shown;
                else
                    ADD_FAILURE() << "the way down is hidden " << ahead << " ahead, " << side << " aside";
            }
        EXPECT_GE(below, 10) << "the way ahead does not go down";
        std::printf("%s: %d of 14 points of the way down shown\n", row.scenePath, shown);
    }
}
