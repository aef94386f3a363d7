// ScenarioLayout.h: the authored description of one scenario (boxes, markers, lighting
// choices), read from a ".layout" text file in assets/scenario/.
#pragma once
#include <SColor.h>
#include <vector3d.h>

#include <string>
#include <vector>

// One "qzCuboid" of the scene: an axis-aligned box in its own frame, turned by a rotation
// in degrees (the engine's Euler order) and moved to its centre.
struct LayoutBox
{
    std::string name;
    int id = -1;                                    // assigned in file order, unique
    irr::core::vector3df centre;
    irr::core::vector3df size{1, 1, 1};
    irr::core::vector3df rotation;                  // degrees
    irr::video::SColor colour{255, 255, 255, 255};  // the box's own tint ("VertexColors")
    float subdivision = 0.5f;                       // tile size guide, or a count
    bool subdivisionIsCount = false;
    std::string faceSubdivision = "auto";           // six '0'/'1' characters, or "auto"
    bool dynamic = false;
    std::string physicsMaterial = "default";
};

// Light model of the bake: the sun comes from the scenario's lighting file, the rest from
// the layout. Colours are linear, 1.0 being a fully lit white surface.
struct BakeSettings
{
    irr::core::vector3df skyZenith{0.30f, 0.36f, 0.48f};   // sky light from straight up
    irr::core::vector3df skyHorizon{0.40f, 0.42f, 0.46f};  // sky light from the horizon
    irr::core::vector3df groundTint{0.80f, 0.78f, 0.74f};  // albedo of the open ground
    float sunStrength = 1.0f;                              // times the sun light's diffuse colour
    float sunConeDegrees = 2.0f;                           // penumbra width
    float exposure = 1.0f;
};

struct ScenarioLayout
{
    std::string sourceFile;
    std::string scene;              // scene path without extension, e.g. "data/scene1"
    std::string lighting;           // lighting file name inside data/ (id-10001 marker)
    std::string groundTexture = "concrete.png";  // inside data/ (id-10002 marker)
    int friction = 500;             // "default_friction" marker id
    irr::core::vector3df groundCentre;          // x and z used
    irr::core::vector3df spawn;                 // the floor point the figure stands on
    irr::core::vector3df panoramaPos;
    irr::core::vector3df panoramaTarget;
    int panoramaFov = 0;            // degrees; 0: no marker
    irr::core::vector3df cameraPos;
    irr::core::vector3df cameraTarget;
    bool hasCamera = false;
    bool hasPanorama = false;
    BakeSettings bake;
    std::vector<LayoutBox> boxes;
};

// Reads and checks a layout file (unknown words, missing markers, duplicate names, ids
// that collide with the id-found markers). False with one message on standard error.
bool readScenarioLayout(const std::string& path, ScenarioLayout& layout);
