// SceneBoxes.cpp: a generated scenario's cuboids and camera markers, loaded by the engine.
#include "data/SceneBoxes.h"

#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>

using namespace irr;
using core::vector3df;

namespace scenetest
{
// The point is measured in the box's own frame, so a turned box needs no special case. The
// comparisons are strict: a point exactly on a face counts as outside.
bool SceneBox::contains(const vector3df& point) const
{
    vector3df local;
    toLocal.transformVect(local, point);
    return std::fabs(local.X) < half.X && std::fabs(local.Y) < half.Y && std::fabs(local.Z) < half.Z;
}

// Everything is copied into the result before the local engine device goes, so callers hold no
// scene nodes. A missing marker or a failed load returns early values with `loaded` still false,
// which callers must check.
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
    // The factory has to be registered before the scene is read, or the loader could not create
    // the cuboid nodes.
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
        // No frame is drawn here, so the absolute positions must be brought up to date by hand
        // before they are read.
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
            box.toWorld = cuboid->getAbsoluteTransformation();
            box.toWorld.getInverse(box.toLocal);
            box.half = cuboid->getSize() * 0.5f;
            box.dynamic = isDynamicCuboid(cuboid);
            out.boxes.push_back(box);
        }
        // A scene with markers but no cuboids counts as not loaded, so a test looping over the
        // boxes cannot pass on an empty list.
        out.loaded = !out.boxes.empty();
    }
    return out;
}

// Clips the segment against the three pairs of faces in the box's frame, keeping the range
// low..high that lies inside all of them. With y from 100 to 0 and an upright box spanning 0 to 2,
// the range is 0.98..1, so `enter` is 0.98. A start inside gives 0; on false `enter` is left
// untouched.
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
        // A segment parallel to this pair of faces would divide by almost zero; it either misses
        // the box outright or leaves the range as it is.
        if (std::fabs(step[axis]) < 1e-9f)
        {
            if (std::fabs(start[axis]) > half[axis])
                return false;
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / step[axis];
        float t1 = (half[axis] - start[axis]) / step[axis];
        // Running towards the negative side meets the positive face first, so the two fractions
        // change places.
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
}
