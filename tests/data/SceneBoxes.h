// SceneBoxes.h: the cuboids and camera markers of a generated scenario as the engine loads
// them, for the data tests that check the scenery against the cameras and against itself.
#pragma once
#include <irrlicht.h>

#include <string>
#include <vector>

namespace scenetest
{
// The generated scenarios' scene files, without their extension.
constexpr const char* sceneNames[] = {"scene1", "scene2"};

// A cuboid of the scene, turned and placed.
struct SceneBox
{
    std::string name;
    irr::core::matrix4 toLocal;   // world to the box's own frame (centre at the origin)
    irr::core::matrix4 toWorld;
    irr::core::vector3df half;
    bool dynamic = false;

    bool contains(const irr::core::vector3df& point) const;
};

struct SceneCameras
{
    bool loaded = false;
    irr::core::vector3df spawn;   // the floor point the figure stands on
    irr::core::vector3df cameraPos;
    irr::core::vector3df cameraTarget;
    std::vector<SceneBox> boxes;
};

// "scene1" or "scene2" from the generated data folder, through the cuboid factory.
SceneCameras loadScene(const char* scene);

// Whether the segment from a to b passes through the box grown by `margin` on every side;
// `enter` is then the fraction of the way at which it enters.
bool segmentEntersBox(const SceneBox& box, const irr::core::vector3df& a, const irr::core::vector3df& b, float margin,
                      float& enter);
}
