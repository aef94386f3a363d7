// ScenarioOrbitDataTest.cpp: the cameras of the generated scenarios against their boxes.
// The aiming camera starts behind the figure, looking down the way the push sends it, and
// the orbit camera that the player turns round the figure sees it from every side, at the
// heights a drag reaches first: no box stands between camera and figure.
#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace irr;
using core::vector3df;

namespace
{
const char* const sceneNames[] = {"scene1", "scene2"};

// The camera's near distance: a box closer than this to the line of sight would be cut
// open by the near plane or graze the figure's outline.
constexpr float nearDistance = 0.3f;
// The game keeps the orbit camera this far above what its two downward rays meet, one
// under the camera and one 1 further along +z.
constexpr float clearance = 0.5f;
constexpr float sensorHeight = 100.0f;
constexpr double twoPi = 6.283185307179586;

// A cuboid of the scene, turned and placed.
struct SceneBox
{
    std::string name;
    core::matrix4 toLocal;   // world to the box's own frame (centre at the origin)
    vector3df half;
};

struct SceneCameras
{
    bool loaded = false;
    vector3df spawn;           // the floor point the figure stands on
    vector3df cameraPos;
    vector3df cameraTarget;
    std::vector<SceneBox> boxes;
};

SceneCameras loadScene(const char* scene)
{
    SceneCameras out;
    testsupport::EngineDevice device(testsupport::createNullDevice());
    if (!device.get())
        return out;
    scene::ISceneManager* manager = device.sceneManager();
    const std::string path = std::string(testsupport::gameDataDir()) + "/" + scene + ".irr";
    scene::ISceneNode* spawn = nullptr;
    scene::ISceneNode* pos = nullptr;
    scene::ISceneNode* target = nullptr;
    if (registerCuboidSceneNodeFactory(manager) && manager->loadScene(path.c_str()))
    {
        spawn = manager->getSceneNodeFromName("spawn");
        pos = manager->getSceneNodeFromName("camera_pos");
        target = manager->getSceneNodeFromName("camera_target");
    }
    if (spawn && pos && target)
    {
        // The loader lowers the spawn marker by half its bounding box.
        out.spawn = spawn->getPosition() - vector3df(0, spawn->getBoundingBox().getExtent().Y / 2, 0);
        pos->updateAbsolutePosition();
        target->updateAbsolutePosition();
        out.cameraPos = pos->getAbsolutePosition();
        out.cameraTarget = target->getAbsolutePosition();
        core::array<scene::ISceneNode*> cuboids;
        manager->getSceneNodesFromType(cuboidSceneNodeType, cuboids);
        for (u32 i = 0; i < cuboids.size(); ++i)
        {
            CuboidSceneNode* cuboid = static_cast<CuboidSceneNode*>(cuboids[i]);
            cuboid->updateAbsolutePosition();
            SceneBox box;
            box.name = cuboid->getName();
            cuboid->getAbsoluteTransformation().getInverse(box.toLocal);
            box.half = cuboid->getSize() * 0.5f;
            out.boxes.push_back(box);
        }
        out.loaded = !out.boxes.empty();
    }
    return out;
}

// Whether the segment from a to b passes through the box grown by `margin` on every side;
// `enter` is then the fraction of the way at which it enters.
bool segmentEntersBox(const SceneBox& box, const vector3df& a, const vector3df& b, float margin, float& enter)
{
    vector3df from, to;
    box.toLocal.transformVect(from, a);
    box.toLocal.transformVect(to, b);
    const float start[3] = {from.X, from.Y, from.Z};
    const float step[3] = {to.X - from.X, to.Y - from.Y, to.Z - from.Z};
    const float half[3] = {box.half.X + margin, box.half.Y + margin, box.half.Z + margin};
    float low = 0.0f, high = 1.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(step[axis]) < 1e-9f)
        {
            if (std::fabs(start[axis]) > half[axis])
                return false;
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / step[axis];
        float t1 = (half[axis] - start[axis]) / step[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        if (low > high)
            return false;
    }
    enter = low;
    return true;
}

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
// must look from behind, close enough that the figure is large on screen.
TEST(ScenarioOrbitData, TheAimingCameraStandsBehindTheFigure)
{
    for (const char* name : sceneNames)
    {
        SCOPED_TRACE(name);
        const SceneCameras scene = loadScene(name);
        ASSERT_TRUE(scene.loaded);
        const vector3df target = scene.cameraTarget;
        const vector3df offset(scene.cameraPos.X - target.X, 0, scene.cameraPos.Z - target.Z);
        EXPECT_GE(offset.getLength(), 8.0f);
        EXPECT_LE(offset.getLength(), 10.0f);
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
