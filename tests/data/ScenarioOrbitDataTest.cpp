// ScenarioOrbitDataTest.cpp: the cameras of the generated scenarios against their boxes.
// The aiming camera starts behind the figure, looking down the way the push sends it, and
// the orbit camera that the player turns round the figure sees it from every side, at the
// heights a drag reaches first: no box stands between camera and figure.
#include "data/SceneBoxes.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace irr;
using core::vector3df;
using namespace scenetest;

namespace
{
// The camera's near distance: a box closer than this to the line of sight would be cut
// open by the near plane or graze the figure's outline.
constexpr float nearDistance = 0.3f;
// The game keeps the orbit camera this far above what its two downward rays meet, one
// under the camera and one 1 further along +z.
constexpr float clearance = 0.5f;
constexpr float sensorHeight = 100.0f;
constexpr double twoPi = 6.283185307179586;

// Height of the highest surface straight under (x, z), a box top or the ground: what the
// game's downward ray meets there.
float surfaceUnder(const SceneCameras& scene, float x, float z)
{
    float highest = 0.0f;
    const vector3df top(x, sensorHeight, z), bottom(x, 0.0f, z);
    for (const SceneBox& box : scene.boxes)
    {
        float enter = 0.0f;
        if (segmentEntersBox(box, top, bottom, 0.0f, enter))
            highest = std::max(highest, sensorHeight * (1.0f - enter));
    }
    return highest;
}

// Where the orbit camera settles for a yaw and height: round the focus at the marker
// distance, lifted above the scenery as the game lifts it.
vector3df orbitCamera(const SceneCameras& scene, double yaw, float height)
{
    const vector3df target = scene.cameraTarget;
    const vector3df level(scene.cameraPos.X, target.Y, scene.cameraPos.Z);
    const float distance = target.getDistanceFrom(level);
    vector3df camera = target + vector3df(float(std::cos(yaw)) * distance, height, float(std::sin(yaw)) * distance);
    const float ground = std::max(surfaceUnder(scene, camera.X, camera.Z), surfaceUnder(scene, camera.X, camera.Z + 1));
    camera.Y = std::max(camera.Y, ground + clearance);
    return camera;
}
}

// The scenario loader turns the camera markers into the orbit's start: distance, yaw and
// focus. The first pick hits the figure's back and pushes it forward (-z): the camera
// must look from behind. The distance is the one every orbit view keeps: the face page
// looks at the head through the narrowest field of view, aimed 1 below the head, and a
// closer camera cuts the top of the head off there (at 6 it reaches the top edge); the
// results aim 2 below a lying figure, and a closer camera leaves its feet outside the
// view when it lies across it. Farther out the figure gets too small to pick a foot.
TEST(ScenarioOrbitData, TheAimingCameraStandsBehindTheFigure)
{
    for (const char* name : sceneNames)
    {
        SCOPED_TRACE(name);
        const SceneCameras scene = loadScene(name);
        ASSERT_TRUE(scene.loaded);
        const vector3df target = scene.cameraTarget;
        const vector3df offset(scene.cameraPos.X - target.X, 0, scene.cameraPos.Z - target.Z);
        EXPECT_GE(offset.getLength(), 7.0f);
        EXPECT_LE(offset.getLength(), 9.0f);
        // Within 30 degrees of straight behind.
        EXPECT_GT(offset.Z, offset.getLength() * 0.866f) << "the camera looks at the figure from behind";
        // The target is the figure's middle, above the spawn.
        EXPECT_NEAR(target.X, scene.spawn.X, 0.01f);
        EXPECT_NEAR(target.Z, scene.spawn.Z, 0.01f);
        EXPECT_GT(target.Y, scene.spawn.Y + 1.0f);
        EXPECT_LT(target.Y, scene.spawn.Y + 3.0f);
    }
}

TEST(ScenarioOrbitData, TheOrbitCameraSeesTheFigureFromEverySide)
{
    const int steps = 720;
    for (const char* name : sceneNames)
    {
        SCOPED_TRACE(name);
        const SceneCameras scene = loadScene(name);
        ASSERT_TRUE(scene.loaded);
        for (float height : {0.0f, 3.0f})
        {
            // One line per box that blocks: at how many yaws, and the first of them.
            std::vector<int> blocked(scene.boxes.size(), 0), firstBlocked(scene.boxes.size(), -1);
            for (int i = 0; i < steps; ++i)
            {
                const double yaw = twoPi * i / steps;
                const vector3df camera = orbitCamera(scene, yaw, height);
                for (size_t b = 0; b < scene.boxes.size(); ++b)
                {
                    float enter = 0.0f;
                    if (!segmentEntersBox(scene.boxes[b], camera, scene.cameraTarget, nearDistance, enter))
                        continue;
                    if (blocked[b]++ == 0)
                        firstBlocked[b] = i;
                }
            }
            for (size_t b = 0; b < scene.boxes.size(); ++b)
                if (blocked[b] > 0)
                    ADD_FAILURE() << scene.boxes[b].name << " stands between camera and figure at orbit height "
                                  << height << " for " << blocked[b] << " of " << steps << " yaws, the first at "
                                  << firstBlocked[b] * 360.0 / steps << " degrees";
        }
    }
}
