// ScenarioGeometry.cpp: walks the vertices of the game's own box and ground builders.
#include "scenario/ScenarioGeometry.h"

#include "scene/MeshBuilders.h"

#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace irr;
using core::vector3df;

namespace
{
// In-plane axes of each face in the box's own frame, by the builder's face table: the
// axis its columns run along (U) and the one its rows run along (V).
const int uAxisOf[6] = {2, 2, 0, 0, 0, 0};
// Both tables are indexed by face number: face / 2 is the axis of the normal, and an even number
// is its positive side. Face 3 thus looks along -Y, with columns along X and rows along Z.
const int vAxisOf[6] = {1, 1, 2, 2, 1, 1};

// Far below the 65535 a buffer can hold: the builder thins a box only above that, so a
// box under this budget is built exactly as its attributes say.
constexpr uint32_t vertexBudget = 30000;

// Bake samples stay this far inside the face they belong to.
constexpr float faceInset = 0.002f;

// The look for hidden faces takes a point as buried this far inside the solid, so that a
// point on the face two boxes share counts (Occluders::isBuried).
constexpr float hiddenMargin = 1e-4f;

float component(const vector3df& v, int axis)
{
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

void setComponent(vector3df& v, int axis, float value)
{
    (axis == 0 ? v.X : axis == 1 ? v.Y : v.Z) = value;
}

vector3df unitAxis(int axis)
{
    vector3df v(0, 0, 0);
    setComponent(v, axis, 1.0f);
    return v;
}

// Expects a normal in the box's own frame, before rotation, where one component is close to 1 or
// -1 and the others are close to 0.
uint32_t faceOfNormal(const vector3df& n)
{
    if (std::fabs(n.X) > 0.5f)
        return n.X > 0 ? FacePosX : FaceNegX;
    if (std::fabs(n.Y) > 0.5f)
        return n.Y > 0 ? FacePosY : FaceNegY;
    return n.Z > 0 ? FacePosZ : FaceNegZ;
}

// The probe is lifted 0.003 off the surface so that the box owning the face does not count as
// covering it.
bool buriedAt(const Occluders& occluders, const vector3df& point, const vector3df& normal)
{
    return occluders.isBuried(point + normal * 0.003f, 0.0005f);
}

// A vertex inside a neighbouring box is never seen, but the triangles that join it to
// the visible ones are: it takes the light of the nearest visible spot of its own face,
// so those triangles do not fade to black.
bool moveIntoTheOpen(const Occluders& occluders, BakePoint& point, const vector3df& dirU, const vector3df& dirV,
                     float lowU, float highU, float lowV, float highV, float reach)
{
    // The straight ways come before the diagonals, so at equal ring distance a straight step is
    // preferred.
    static const float around[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const int rings = 8;
    for (int ring = 1; ring <= rings; ++ring)
    {
        // Rings grow outwards in eighths of the reach, so the first open candidate is close to the
        // nearest one. A reach of 1.5 tries 0.1875 first, then 0.375, and so on.
        const float distance = reach * ring / rings;
        for (const auto& way : around)
        {
            // Kept on the face: its edge is often the nearest open spot.
            const float du = std::min(highU, std::max(lowU, way[0] * distance));
            // The low and high limits are offsets from the starting position, not coordinates on
            // the face, which is why they can be compared with the step directly.
            const float dv = std::min(highV, std::max(lowV, way[1] * distance));
            const vector3df candidate = point.position + dirU * du + dirV * dv;
            if (buriedAt(occluders, candidate, point.normal))
                continue;
            point.position = candidate;
            // The patch shrinks with the distance moved, to stay near the open spot instead of
            // reaching back under the cover: a move of 0.4 leaves a patch 0.1 wide, 0.05 to each
            // side.
            point.patchU = dirU * (distance * 0.25f);
            point.patchV = dirV * (distance * 0.25f);
            return true;
        }
    }
    // Nothing open within reach: the point keeps its buried position and its full patch.
    return false;
}
}

void limitBoxTiles(ScenarioLayout& layout)
{
    for (LayoutBox& box : layout.boxes)
    {
        if (box.subdivisionIsCount)
            continue;
        const float longest = std::max(box.size.X, std::max(box.size.Y, box.size.Z));
        // Whole hundredths: the scene file writes the guide with six decimals, and the game
        // must read back the very value the bake tiled with.
        const float limit = std::ceil(longest / maxTilesPerBoxEdge * 100.0f) / 100.0f;
        box.subdivision = std::max(box.subdivision, limit);
    }
}

void resolveFaceSubdivision(ScenarioLayout& layout, const Occluders& occluders)
{
    const int grid = 9;
    for (LayoutBox& box : layout.boxes)
    {
        if (box.faceSubdivision != "auto")
            continue;
        if (box.dynamic)
        {
            box.faceSubdivision = "000000";
            continue;
        }
        const PlacedBox placed = PlacedBox::fromLayout(box);
        std::string faces;
        for (int face = 0; face < 6; ++face)
        {
            const int normalAxis = face / 2;
            const float sign = face % 2 == 0 ? 1.0f : -1.0f;
            const int ua = uAxisOf[face], va = vAxisOf[face];
            bool hidden = true;
            for (int i = 0; i < grid && hidden; ++i)
            {
                for (int j = 0; j < grid && hidden; ++j)
                {
                    vector3df local(0, 0, 0);
                    setComponent(local, normalAxis, sign * (component(placed.half, normalAxis) + 0.01f));
                    setComponent(local, ua, component(placed.half, ua) * (2.0f * i / (grid - 1) - 1.0f) * 0.999f);
                    setComponent(local, va, component(placed.half, va) * (2.0f * j / (grid - 1) - 1.0f) * 0.999f);
                    hidden = occluders.isBuried(placed.centre + placed.toWorldDirection(local), hiddenMargin);
                }
            }
            faces += hidden ? '0' : '1';
        }
        box.faceSubdivision = faces;
    }
}

// Gives one point per mesh vertex, in the builder's order. The colour record is written in the
// order of these points, so none may be skipped or moved in the list, even when its vertex is
// buried.
bool boxBakePoints(const LayoutBox& box, const Occluders& occluders, std::vector<BakePoint>& points)
{
    const uint32_t mask = faceSubdivisionMask(box.faceSubdivision.c_str());
    const BoxTiling tiling = boxTiling(box.size, box.subdivision, box.subdivisionIsCount, mask);
    if (tiling.vertexCount() >= vertexBudget)
    {
        std::fprintf(stderr, "datatool: box '%s' would have %u vertices (at most %u): use a coarser subdivision\n",
                     box.name.c_str(), tiling.vertexCount(), vertexBudget - 1);
        return false;
    }
    // The same call the scenario loader makes, but for the material, colour and texture
    // offset, which do not move or reorder vertices.
    scene::IAnimatedMesh* mesh = buildTiledBoxMesh(box.size, box.subdivision, box.subdivisionIsCount, nullptr, mask,
                                                   video::SColor(255, 255, 255, 255), false,
                                                   core::dimension2df(5, 5), core::vector2df(0, 0));
    scene::IMeshBuffer* buffer = mesh->getMesh(0)->getMeshBuffer(0);
    const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(buffer->getVertices());
    const u32 count = buffer->getVertexCount();
    // The cell counts of the tiling give the tile sizes below, so they must describe the very mesh
    // that was built.
    if (count != tiling.vertexCount())
    {
        std::fprintf(stderr, "datatool: box '%s': the builder made %u vertices, its tiling says %u\n",
                     box.name.c_str(), count, tiling.vertexCount());
        // The mesh is owned here, so this early exit has to release it as well as the normal one.
        mesh->drop();
        return false;
    }

    const PlacedBox placed = PlacedBox::fromLayout(box);
    points.clear();
    points.reserve(count);
    for (u32 i = 0; i < count; ++i)
    {
        const vector3df& p = vertices[i].Pos;
        const uint32_t face = faceOfNormal(vertices[i].Normal);
        const int ua = uAxisOf[face], va = vAxisOf[face];
        const core::dimension2du& cells = tiling.counts[face];
        // The width of one cell on this face: an edge of 4 in 8 cells gives 0.5.
        const float tileU = component(box.size, ua) / cells.Width;
        const float tileV = component(box.size, va) / cells.Height;
        const float pu = component(p, ua), pv = component(p, va);
        const float limitU = component(placed.half, ua) - faceInset;
        const float limitV = component(placed.half, va) - faceInset;
        // Half a tile to each side, cut off at the inset edge. With a half extent of 2 and tiles
        // of 0.5, the vertex at 1 covers 0.75 to 1.25, but the one at 2 covers only 1.75 to 1.998.
        const float lowU = std::max(pu - tileU / 2, -limitU), highU = std::min(pu + tileU / 2, limitU);
        const float lowV = std::max(pv - tileV / 2, -limitV), highV = std::min(pv + tileV / 2, limitV);

        vector3df local = p;
        // The position is the middle of the clipped patch, not the vertex: in that example the
        // edge vertex is lit at 1.874. The coordinate along the normal stays as built.
        setComponent(local, ua, (lowU + highU) / 2);
        setComponent(local, va, (lowV + highV) / 2);
        const vector3df dirU = placed.toWorldDirection(unitAxis(ua));
        const vector3df dirV = placed.toWorldDirection(unitAxis(va));

        BakePoint point;
        point.position = placed.centre + placed.toWorldDirection(local);
        point.normal = placed.toWorldDirection(vertices[i].Normal);
        point.normal.normalize();
        // On a face narrower than twice the inset the limits cross and the width turns negative;
        // it is then taken as zero and the point sits in the middle.
        point.patchU = dirU * std::max(highU - lowU, 0.0f);
        point.patchV = dirV * std::max(highV - lowV, 0.0f);
        if (buriedAt(occluders, point.position, point.normal))
        {
            const float cu = (lowU + highU) / 2, cv = (lowV + highV) / 2;
            // The face limits are turned into offsets from the patch centre: with a limit of 1.998
            // and a centre of 1.874, U may move from -3.872 to 0.124. The search goes 1.5 times
            // the larger tile side, and if it finds nothing the point is still added.
            moveIntoTheOpen(occluders, point, dirU, dirV, -limitU - cu, limitU - cu, -limitV - cv, limitV - cv,
                            1.5f * std::max(tileU, tileV));
        }
        points.push_back(point);
    }
    mesh->drop();
    return true;
}

// The ground builder needs a scene manager, so a device with the null driver is created for this
// call; it draws nothing. As with the boxes, the points follow the vertex order of the mesh.
bool groundBakePoints(const vector3df& centre, const Occluders& occluders, std::vector<BakePoint>& points)
{
    points.clear();
    SIrrlichtCreationParameters parameters;
    parameters.DriverType = video::EDT_NULL;
    parameters.LoggingLevel = ELL_NONE;
    IrrlichtDevice* device = createDeviceEx(parameters);
    if (!device)
    {
        std::fprintf(stderr, "datatool: no null device to lay the ground tiles out\n");
        return false;
    }
    // The scenario loader's own ground, placed at the ground centre.
    const GroundTiling& tiling = scenarioGroundTiling;
    scene::IMeshSceneNode* node = buildGroundTiles(
        device->getSceneManager(), tiling.extent, tiling.tileSize, tiling.ringSizes[0], tiling.ringSizes[1],
        tiling.ringSizes[2], tiling.ringSizes[3], litLevelMaterial(), core::vector2df(centre.X, centre.Z),
        video::SColor(255, 255, 255, 255), nullptr);
    if (node)
    {
        // No frame is ever drawn here to refresh the node's transformation, so it is brought up to
        // date by hand before it is read.
        node->updateAbsolutePosition();
        const core::matrix4& placement = node->getAbsoluteTransformation();
        const scene::IMeshBuffer* buffer = node->getMesh()->getMeshBuffer(0);
        const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(buffer->getVertices());
        const vector3df across(1, 0, 0), along(0, 0, 1), up(0, 1, 0);
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            BakePoint point;
            placement.transformVect(point.position, vertices[i].Pos);
            point.normal = up;
            // The light of the 2 x 2 units around each vertex: the centre block's tile, and
            // enough for the coarse rings far out.
            point.patchU = across * 2.0f;
            point.patchV = along * 2.0f;
            // The huge limits mean the move is not held to any edge, unlike on a box face. With a
            // reach of 3 the rings lie 0.375 apart.
            if (buriedAt(occluders, point.position, up))
                moveIntoTheOpen(occluders, point, across, along, -1e9f, 1e9f, -1e9f, 1e9f, 3.0f);
            points.push_back(point);
        }
    }
    else
        std::fprintf(stderr, "datatool: the ground tiles around (%g, %g) could not be built\n", centre.X, centre.Z);
    // Dropping the device releases the scene manager and its nodes, so all reading of the mesh has
    // to be finished by now.
    device->drop();
    return node != nullptr;
}

// Compares each pair of faces of the static boxes and stops at the first pair that shares area in
// one plane. Boxes that move are left out, as their faces do not stay where the layout puts them.
bool checkNoCoplanarFaces(const ScenarioLayout& layout)
{
    struct Face
    {
        size_t box;
        vector3df centre, normal, u, v;   // u and v: half extents as vectors
    };
    std::vector<Face> faces;
    for (size_t b = 0; b < layout.boxes.size(); ++b)
    {
        if (layout.boxes[b].dynamic)
            continue;
        const PlacedBox placed = PlacedBox::fromLayout(layout.boxes[b]);
        for (int face = 0; face < 6; ++face)
        {
            const int n = face / 2;
            const float sign = face % 2 == 0 ? 1.0f : -1.0f;
            const int ua = uAxisOf[face], va = vAxisOf[face];
            Face f;
            // The index into the layout is kept because skipped boxes make the face list run out
            // of step with it, and the message needs the names.
            f.box = b;
            f.normal = placed.axis[n] * sign;
            f.centre = placed.centre + f.normal * component(placed.half, n);
            f.u = placed.axis[ua] * component(placed.half, ua);
            f.v = placed.axis[va] * component(placed.half, va);
            faces.push_back(f);
        }
    }
    for (size_t i = 0; i < faces.size(); ++i)
    {
        for (size_t j = i + 1; j < faces.size(); ++j)
        {
            const Face& a = faces[i];
            const Face& b = faces[j];
            // Undersides on the ground are never seen.
            if (a.normal.Y < -0.99f && a.centre.Y <= 0.001f)
                continue;
            // The normals must agree within about 0.8 degrees and the planes lie within 0.002 of
            // each other. Faces that look at each other have a product near -1, so a box standing
            // on another passes.
            if (a.box == b.box || a.normal.dotProduct(b.normal) < 0.9999f ||
                std::fabs(a.normal.dotProduct(b.centre - a.centre)) > 0.002f)
                continue;
            // Both faces in one plane, looking the same way: do they share any area?
            const vector3df au = a.u / a.u.getLengthSQ(), av = a.v / a.v.getLengthSQ();
            // The ranges start inside out, so that the first corner sets both ends.
            float lowU = 1e9f, highU = -1e9f, lowV = 1e9f, highV = -1e9f;
            for (int corner = 0; corner < 4; ++corner)
            {
                // The two low bits of the counter choose the signs, which visits the four corners
                // of b. Their extremes form its bounding rectangle along a's axes.
                const vector3df p = b.centre + b.u * (corner & 1 ? 1.0f : -1.0f) + b.v * (corner & 2 ? 1.0f : -1.0f);
                const float pu = (p - a.centre).dotProduct(au), pv = (p - a.centre).dotProduct(av);
                lowU = std::min(lowU, pu), highU = std::max(highU, pu);
                lowV = std::min(lowV, pv), highV = std::max(highV, pv);
            }
            // Face a spans -1 to 1 in these units. If b spans 0.5 to 3 the overlap is 0.5, a
            // quarter of a's width; if they only share an edge it is 0 and passes. Both directions
            // must overlap for there to be a common area.
            const float overlapU = std::min(highU, 1.0f) - std::max(lowU, -1.0f);
            const float overlapV = std::min(highV, 1.0f) - std::max(lowV, -1.0f);
            if (overlapU > 1e-3f && overlapV > 1e-3f)
            {
                std::fprintf(stderr, "datatool: %s: '%s' and '%s' have faces in one plane that overlap (they would flicker)\n",
                             layout.sourceFile.c_str(), layout.boxes[a.box].name.c_str(),
                             layout.boxes[b.box].name.c_str());
                return false;
            }
        }
    }
    return true;
}
