// LightBake.h: bakes the light of a scenario into per-vertex colours: sun with soft
// shadows, sky visibility and one bounce, against the scenario's boxes and the ground.
#pragma once
#include "scenario/ScenarioLayout.h"

#include <vector2d.h>
#include <vector3d.h>

#include <cstdint>
#include <vector>

// A box placed in the world, as the scenario loader places its display mesh and
// physics box: rotated by the node's rotation, then moved to its centre.
struct PlacedBox
{
    irr::core::vector3df centre;
    irr::core::vector3df half;        // half the edge lengths, in the box's own frame
    irr::core::vector3df axis[3];     // the box's X, Y and Z axes in the world
    irr::core::vector3df albedo;      // linear colour of its surface
    bool dynamic = false;

    static PlacedBox fromLayout(const LayoutBox& box);
    irr::core::vector3df toLocal(const irr::core::vector3df& world) const;
    irr::core::vector3df toWorldDirection(const irr::core::vector3df& local) const;
    bool contains(const irr::core::vector3df& point, float margin) const;
    float boundingRadius() const { return half.getLength(); }
};

struct RayHit
{
    float distance = 0;
    irr::core::vector3df normal;
    irr::core::vector3df albedo;
};

// The static boxes and the ground plane y = 0, the two things that shade a vertex.
class Occluders
{
public:
    Occluders(const std::vector<PlacedBox>& boxes, const irr::core::vector3df& groundAlbedo);

    // Nearest surface along the unit direction within maxDistance among the listed
    // boxes (indices into the box list) and the ground. A start inside a box hits at 0.
    bool trace(const irr::core::vector3df& origin, const irr::core::vector3df& direction, float maxDistance,
               const std::vector<uint16_t>& candidates, RayHit& hit) const;
    // True when a point lies inside the solid of the static boxes and the ground by more than
    // the margin, where two boxes meet as well: the corners of the cube of that margin round
    // it are then inside too.
    bool isBuried(const irr::core::vector3df& point, float margin) const;
    // Boxes whose bounding sphere comes within `reach` of the point.
    void boxesNear(const irr::core::vector3df& point, float reach, std::vector<uint16_t>& out) const;
    // Boxes whose bounding sphere comes within `slack` of the ray from the point.
    void boxesAlong(const irr::core::vector3df& point, const irr::core::vector3df& direction, float slack,
                    std::vector<uint16_t>& out) const;

    const std::vector<PlacedBox>& boxes() const { return placed; }

private:
    std::vector<PlacedBox> placed;
    irr::core::vector3df groundAlbedo;
};

struct SunLight
{
    irr::core::vector3df towardSun{0, 1, 0};   // unit
    irr::core::vector3df colour{1, 1, 1};      // linear, already times the strength
};

// One vertex to light: where it is, which way it faces and the patch of surface around
// it (the shading of a vertex stands for the half tile on each side of it).
struct BakePoint
{
    irr::core::vector3df position;
    irr::core::vector3df normal;
    irr::core::vector3df patchU;     // world vector across the patch (full width), in the surface
    irr::core::vector3df patchV;
};

class LightBaker
{
public:
    LightBaker(const Occluders& occluders, const SunLight& sun, const BakeSettings& settings);

    // Linear light arriving at each point (1 is a fully sunlit white surface), computed on
    // all cores; the result does not depend on how the work is split.
    std::vector<irr::core::vector3df> lightPoints(const std::vector<BakePoint>& points) const;

    // The light of open, unshaded ground: the reference the ground colour is made for.
    irr::core::vector3df openGroundLight() const;

private:
    irr::core::vector3df lightPoint(const BakePoint& point, std::vector<uint16_t>& scratch) const;
    irr::core::vector3df skyRadiance(const irr::core::vector3df& direction) const;
    irr::core::vector3df surfaceRadiance(const RayHit& hit) const;

    const Occluders& occluders;
    SunLight sun;
    BakeSettings settings;
    std::vector<irr::core::vector3df> hemisphere;   // cosine-weighted, around +Z
    std::vector<irr::core::vector2df> sunDisc;      // offsets within the sun's cone, unit disc
};

// The linear albedo of a surface tinted with a display colour (0..1 a channel) under
// the world's texture.
irr::core::vector3df linearAlbedo(const irr::core::vector3df& display);

// Light to the byte a vertex colour stores: exposure, a soft shoulder, display gamma.
uint8_t lightToByte(float linear, float exposure);
float lightToDisplay(float linear, float exposure);
