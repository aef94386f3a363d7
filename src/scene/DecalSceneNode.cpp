// DecalSceneNode.cpp: clipping patches out of the receiver quads, and drawing them.
#include "scene/DecalSceneNode.h"

#include "scene/DecalMaterialRenderer.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>

using namespace irr;
using core::vector3df;

namespace
{
// A quad gains at most one point per plane (10 after six planes). A quad whose corners
// are not convex or not planar can gain more; the clip stops writing at this size.
constexpr s32 maxClipPoints = 16;

// The vertex alpha multiplies both texture stages, so a blob covers at most 192/255, about 75
// percent, of the surface.
const video::SColor shadowColour(192, 0, 4, 8);
// White leaves the image's colours as they are; render scales the alpha to fade a decal.
const video::SColor hitDecalColour(255, 255, 255, 255);
}

DecalSceneNode::DecalSceneNode(scene::ISceneNode* parent, scene::ISceneManager* manager, s32 id)
    : scene::ISceneNode(parent, manager, id),
      box(-20.0f, -20.0f, -20.0f, 20.0f, 20.0f, 20.0f)
{
    setUpMaterial(shadowMaterial);
    setUpMaterial(decalMaterial);
    // Read once, so createDecalMaterial has to run before the node is made; otherwise
    // materialReady stays false and render draws nothing.
    const s32 type = getDecalMaterialType();
    materialReady = type >= 0;
    if (materialReady)
    {
        shadowMaterial.MaterialType = static_cast<video::E_MATERIAL_TYPE>(type);
        decalMaterial.MaterialType = static_cast<video::E_MATERIAL_TYPE>(type);
    }
    video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr;
    if (driver)
    {
        // Layer 0 is looked up across the box (X, Y) and layer 1 along its depth (X, Z), as
        // appendTriangle lays out the coordinates.
        shadowMaterial.setTexture(0, driver->getTexture("data/shadowblob.png"));
        shadowMaterial.setTexture(1, driver->getTexture("data/shadowgrad.png"));
        decalMaterial.setTexture(0, driver->getTexture("data/hitdecal.png"));
        decalMaterial.setTexture(1, driver->getTexture("data/hitdecalgrad.png"));
    }
}

void DecalSceneNode::setUpMaterial(video::SMaterial& material)
{
    material.Lighting = false;
    // Patches only tint surfaces already drawn, so they leave the depth buffer alone and cannot
    // hide later draws.
    material.ZWriteEnable = false;
    material.Wireframe = false;
    material.setFlag(video::EMF_BILINEAR_FILTER, true);
    material.setFlag(video::EMF_TRILINEAR_FILTER, false);
    // The renderer enables blending itself; with EBO_ADD the engine knows blending is
    // on and switches it off again for the next material without it.
    material.BlendOperation = video::EBO_ADD;
}

void DecalSceneNode::OnRegisterSceneNode()
{
    // The engine runs the shadow pass after the solid one, so the receivers are on screen before
    // patches are blended onto them.
    if (IsVisible)
        SceneManager->registerNodeForRendering(this, scene::ESNRP_SHADOW);
    ISceneNode::OnRegisterSceneNode();
}

const core::aabbox3d<f32>& DecalSceneNode::getBoundingBox() const
{
    return box;
}

video::SMaterial& DecalSceneNode::getMaterial(u32)
{
    return shadowMaterial;
}

void DecalSceneNode::clearReceivers()
{
    // Hit decals already placed keep their own clipped triangles, so the receivers can be replaced
    // without disturbing them.
    receiverCount = 0;
}

void DecalSceneNode::clearHitDecals()
{
    hitDecalCount = 0;
}

void DecalSceneNode::clearShadows()
{
    // Needed before a new frame's blobs are added, because render leaves the count at the hit
    // decals it drew.
    sharedTriangleCount = 0;
}

DecalReceiver DecalSceneNode::makeReceiver(const vector3df& a, const vector3df& b,
                                           const vector3df& c, const vector3df& d)
{
    DecalReceiver receiver;
    receiver.corners[0] = a;
    receiver.corners[1] = b;
    receiver.corners[2] = c;
    receiver.corners[3] = d;
    // The plane comes from the first three corners; the fourth is taken to lie in it. The winding
    // decides which way the normal points.
    receiver.normal = (b - a).crossProduct(c - a).normalize();
    // With this, normal·p + d is the signed distance of p from the plane: a floor at height 2
    // facing up has d = -2, and a point at height 5 gives 3.
    receiver.d = -receiver.normal.dotProduct(a);
    return receiver;
}

void DecalSceneNode::addReceiverQuad(const vector3df& a, const vector3df& b, const vector3df& c,
                                     const vector3df& d)
{
    // When the list is full, further quads are dropped silently, so the order of adding decides
    // which surfaces receive patches.
    if (receiverCount >= maxDecalReceivers)
        return;
    receivers[receiverCount++] = makeReceiver(a, b, c, d);
}

// Turns the box's eight corners into world space and adds its faces as six separate quads. Near
// the receiver limit only the first faces get in, the top before the others.
void DecalSceneNode::addReceiverBox(const vector3df& position, const core::quaternion& rotation,
                                    const vector3df& size)
{
    const vector3df h = size * 0.5f;
    const vector3df local[8] = {
        {-h.X, -h.Y, -h.Z}, {h.X, -h.Y, -h.Z}, {h.X, -h.Y, h.Z}, {-h.X, -h.Y, h.Z},
        {-h.X, h.Y, -h.Z},  {h.X, h.Y, -h.Z},  {h.X, h.Y, h.Z},  {-h.X, h.Y, h.Z},
    };
    vector3df c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = rotation * local[i] + position;

    // Corner quadruples wound so that every normal points out of the box.
    static const int faces[6][4] = {
        {7, 6, 5, 4},   // top
        {0, 1, 2, 3},   // bottom
        {1, 5, 6, 2},   // +X
        {3, 7, 4, 0},   // -X
        {2, 6, 7, 3},   // +Z
        {0, 4, 5, 1},   // -Z
    };
    for (const int* f : faces)
        addReceiverQuad(c[f[0]], c[f[1]], c[f[2]], c[f[3]]);
}

// Cuts a polygon by one plane and keeps the side where normal·p + d is zero or more. It walks the
// edges, writing a crossing point where an edge changes side and then the edge's end if that is
// inside. The output must not be the input array, since points are written while others are still
// to be read.
s32 DecalSceneNode::clipPolygon(const vector3df* points, s32 count, vector3df* out, s32 capacity,
                                const vector3df& normal, f32 d)
{
    if (count <= 0)
        return 0;
    s32 written = 0;
    // Starting from the last point makes the closing edge the first one tested.
    vector3df previous = points[count - 1];
    f32 sPrevious = normal.dotProduct(previous) + d;
    for (s32 i = 0; i < count; ++i)
    {
        const vector3df& current = points[i];
        const f32 sCurrent = normal.dotProduct(current) + d;
        // The two distances lie on different sides, so the divisor cannot be zero. With 3 and -1
        // the crossing is 3/4 of the way along the edge.
        if ((sPrevious >= 0.0f) != (sCurrent >= 0.0f) && written < capacity)
            out[written++] = previous + (current - previous) * (sPrevious / (sPrevious - sCurrent));
        if (sCurrent >= 0.0f && written < capacity)
            out[written++] = current;
        previous = current;
        sPrevious = sCurrent;
    }
    return written;
}

void DecalSceneNode::appendTriangle(const vector3df p[3], const vector3df t[3],
                                    video::SColor colour, video::S3DVertex2TCoords* vertices,
                                    u16* indices, s32& triangleCount, s32 cap)
{
    // A full array drops the triangle and leaves the count as it was.
    if (triangleCount >= cap)
        return;
    const s32 base = 3 * triangleCount;
    for (s32 k = 0; k < 3; ++k)
    {
        video::S3DVertex2TCoords& v = vertices[base + k];
        v.Pos = p[k];
        v.Color = colour;
        v.TCoords.set(t[k].X, t[k].Y);
        v.TCoords2.set(t[k].X, t[k].Z);
        // Triangles share no vertices, so the indices simply count up. They are 16-bit, so the cap
        // must not exceed 21845 triangles.
        indices[base + k] = static_cast<u16>(base + k);
    }
    ++triangleCount;
}

// Cuts each receiver quad down to the part inside an oriented box and appends it as triangles. The
// three axes must be unit length and perpendicular, or both the planes and the texture coordinates
// come out skewed. Triangles are added after those already counted in triangleCount.
void DecalSceneNode::projectBox(const DecalReceiver* receivers, s32 receiverCount,
                                const vector3df& centre, const vector3df& halfSize,
                                const vector3df& axisX, const vector3df& axisY,
                                const vector3df& axisZ, video::SColor colour,
                                video::S3DVertex2TCoords* vertices, u16* indices,
                                s32& triangleCount, s32 cap)
{
    // A flat or inverted box holds nothing, and its box coordinates would divide by zero.
    if (!(halfSize.X > 0.0f) || !(halfSize.Y > 0.0f) || !(halfSize.Z > 0.0f))
        return;

    // The normals point into the box, as clipPolygon keeps the positive side. With centre x = 5,
    // half size 2 and axisX along x, plane 0 is 7 - x and plane 3 is x - 3, which keeps x from 3
    // to 7.
    const vector3df planeNormals[6] = {-axisX, -axisY, -axisZ, axisX, axisY, axisZ};
    const f32 planeDs[6] = {
        axisX.dotProduct(centre) + halfSize.X, axisY.dotProduct(centre) + halfSize.Y,
        axisZ.dotProduct(centre) + halfSize.Z, halfSize.X - axisX.dotProduct(centre),
        halfSize.Y - axisY.dotProduct(centre), halfSize.Z - axisZ.dotProduct(centre),
    };
    // No point of the box is farther from its centre than half its diagonal, so a receiver plane
    // beyond that cannot touch it. Half sizes 1, 2, 2 give 3.01; the small margin absorbs
    // rounding.
    const f32 reach = halfSize.getLength() + 0.01f;

    for (s32 r = 0; r < receiverCount; ++r)
    {
        const DecalReceiver& receiver = receivers[r];
        if (std::fabs(receiver.normal.dotProduct(centre) + receiver.d) > reach)
            continue;

        // clipPolygon reads one buffer and writes the other, and the two swap roles after each
        // plane.
        vector3df buffers[2][maxClipPoints];
        s32 count = 4;
        for (s32 k = 0; k < 4; ++k)
            buffers[0][k] = receiver.corners[k];
        int from = 0;
        // Fewer than three points enclose no area, so the remaining planes are skipped.
        for (s32 plane = 0; plane < 6 && count >= 3; ++plane)
        {
            count = clipPolygon(buffers[from], count, buffers[1 - from], maxClipPoints,
                                planeNormals[plane], planeDs[plane]);
            from = 1 - from;
        }
        if (count < 3)
            continue;

        const vector3df* points = buffers[from];
        vector3df boxCoords[maxClipPoints];
        for (s32 k = 0; k < count; ++k)
        {
            const vector3df rel = points[k] - centre;
            // Maps each axis to 0..1 across the box: -halfSize gives 0, the centre 0.5 and
            // +halfSize 1. Clipping has already kept the points in that range, apart from
            // rounding.
            boxCoords[k].set((axisX.dotProduct(rel) + halfSize.X) / (2.0f * halfSize.X),
                             (axisY.dotProduct(rel) + halfSize.Y) / (2.0f * halfSize.Y),
                             (axisZ.dotProduct(rel) + halfSize.Z) / (2.0f * halfSize.Z));
        }
        // A fan from point 0, which suits the convex outline that clipping a convex quad leaves.
        // Five points make three triangles.
        for (s32 k = 2; k < count; ++k)
        {
            const vector3df p[3] = {points[0], points[k - 1], points[k]};
            const vector3df t[3] = {boxCoords[0], boxCoords[k - 1], boxCoords[k]};
            appendTriangle(p, t, colour, vertices, indices, triangleCount, cap);
        }
    }
}

// The blob is clipped at once against the receivers present now, so they have to be added first.
// Its triangles join those of earlier blobs in the shared arrays, and what exceeds the array is
// dropped.
void DecalSceneNode::addShadowBlob(const vector3df& centre, const vector3df& halfSize,
                                   const vector3df& axisX, const vector3df& axisY,
                                   const vector3df& axisZ)
{
    projectBox(receivers, receiverCount, centre, halfSize, axisX, axisY, axisZ, shadowColour,
               sharedVertices, sharedIndices, sharedTriangleCount, maxSharedDecalTriangles);
}

void DecalSceneNode::addHitDecal(const vector3df& position, const vector3df& direction, f32 size,
                                 f32 life, f32 fadeIn, f32 fadeOut)
{
    if (!(size > 0.0f))
        return;

    // Lean the projection into the surfaces at hand, so a decal near an edge lies flat
    // on the faces it touches rather than streaking along them.
    vector3df along = direction * 0.2f;
    for (s32 r = 0; r < receiverCount; ++r)
    {
        const DecalReceiver& receiver = receivers[r];
        // This measures distance to the receiver's endless plane, not to the quad, so a wall whose
        // plane passes nearby also counts.
        if (std::fabs(receiver.normal.dotProduct(position) + receiver.d) > size)
            continue;
        // Each near normal is turned to the side the direction points to and outweighs the
        // direction itself. Direction (-0.6, -0.8, 0) near a floor facing +Y and a wall facing +X
        // gives (-1.12, -1.16, 0), leaning almost equally into both.
        if (receiver.normal.dotProduct(direction) >= 0.0f)
            along += receiver.normal;
        else
            along -= receiver.normal;
    }
    // Without a direction the box has no axes: every plane would keep everything and
    // the decal would cover the whole of every nearby receiver.
    if (along.getLengthSQ() < 1e-12f)
        return;
    const vector3df axisZ = along.normalize();
    // Picks the world axis that cannot be parallel to axisZ, so the cross product below is never
    // zero. A decal on a floor, with axisZ near vertical, uses X.
    const vector3df up = std::fabs(axisZ.Y) <= std::fabs(axisZ.X) ? vector3df(0.0f, 1.0f, 0.0f)
                                                                     : vector3df(1.0f, 0.0f, 0.0f);
    const vector3df axisX = up.crossProduct(axisZ).normalize();
    // Two perpendicular unit vectors give a unit vector, so this needs no normalizing.
    const vector3df axisY = axisZ.crossProduct(axisX);

    s32 slot = hitDecalCount;
    if (hitDecalCount < maxHitDecals)
        ++hitDecalCount;
    else
    {
        // All slots are taken, so the decal placed longest ago gives way, whatever its life. On
        // equal ages the lowest slot is chosen.
        slot = 0;
        for (s32 i = 1; i < maxHitDecals; ++i)
            if (hitDecals[i].age > hitDecals[slot].age)
                slot = i;
    }

    HitDecalRecord& decal = hitDecals[slot];
    decal.age = 0.0f;
    decal.life = life;
    decal.fadeInTime = fadeIn;
    decal.fadeOutTime = fadeOut;
    // The slot may hold an older decal; projectBox appends from this count, so zero makes it
    // overwrite the old triangles.
    decal.triangleCount = 0;
    // size is half the edge of the cube. The triangles are stored in the record, so the decal
    // stays where it is even if the receivers later change.
    projectBox(receivers, receiverCount, position, vector3df(size, size, size), axisX, axisY,
               axisZ, hitDecalColour, decal.vertices, decal.indices, decal.triangleCount,
               maxHitDecalTriangles);
}

void DecalSceneNode::ageHitDecals(f32 seconds)
{
    // Age only grows; a decal past its life keeps its slot, drawn as nothing, until it is replaced
    // or the list is cleared.
    for (s32 i = 0; i < hitDecalCount; ++i)
        hitDecals[i].age += seconds;
}

// Gives the opacity from 0 to 1: rising over fadeInTime, full in between, falling over the last
// fadeOutTime seconds of life. With life 10 and fadeOutTime 2, age 9 gives 0.5. Where the two
// ramps overlap, the rising one is used.
f32 DecalSceneNode::hitDecalFade(const HitDecalRecord& decal)
{
    f32 fade = 1.0f;
    if (decal.age < decal.fadeInTime)
        fade = decal.age / decal.fadeInTime;
    else if (decal.age > decal.life - decal.fadeOutTime)
        fade = decal.fadeOutTime > 0.0f ? (decal.life - decal.age) / decal.fadeOutTime : 0.0f;
    // Past the end of life the ramp goes negative. Written this way round, the test also turns a
    // NaN into 0.
    if (!(fade > 0.0f))
        return 0.0f;
    return fade < 1.0f ? fade : 1.0f;
}

void DecalSceneNode::render()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!driver || !SceneManager->getActiveCamera() || !materialReady)
        return;

    // The patches were clipped in world space, so the node's own transform must not be applied.
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setMaterial(shadowMaterial);
    if (sharedTriangleCount > 0)
        driver->drawVertexPrimitiveList(sharedVertices, 3 * sharedTriangleCount, sharedIndices,
                                        sharedTriangleCount, video::EVT_2TCOORDS,
                                        scene::EPT_TRIANGLES, video::EIT_16BIT);

    // The decals reuse the shared arrays; a decal dims through its vertex alpha, and one
    // that has faded out takes no room.
    sharedTriangleCount = 0;
    // Decals are taken in slot order; once the shared arrays are full, the remaining ones are left
    // out of this frame.
    for (s32 i = 0; i < hitDecalCount && sharedTriangleCount < maxSharedDecalTriangles; ++i)
    {
        const HitDecalRecord& decal = hitDecals[i];
        const f32 fade = hitDecalFade(decal);
        if (fade <= 0.0f)
            continue;
        // Fixed for the whole decal while the count below goes up, because k already runs through
        // all of the decal's vertices.
        const s32 base = 3 * sharedTriangleCount;
        for (s32 t = 0; t < decal.triangleCount && sharedTriangleCount < maxSharedDecalTriangles; ++t)
        {
            for (s32 k = 3 * t; k < 3 * t + 3; ++k)
            {
                video::S3DVertex2TCoords& v = sharedVertices[base + k];
                v = decal.vertices[k];
                // Only the copy is dimmed; the stored alpha stays whole, so fading does not build
                // up from frame to frame. A fade of 0.5 turns 255 into 127.
                v.Color.setAlpha(static_cast<u32>(v.Color.getAlpha() * fade));
                // The stored indices count from the decal's own first vertex, so they are moved by
                // base: index 4 becomes 304 for a decal starting at vertex 300.
                sharedIndices[base + k] = static_cast<u16>(base + decal.indices[k]);
            }
            ++sharedTriangleCount;
        }
    }

    driver->setMaterial(decalMaterial);
    if (sharedTriangleCount > 0)
        driver->drawVertexPrimitiveList(sharedVertices, 3 * sharedTriangleCount, sharedIndices,
                                        sharedTriangleCount, video::EVT_2TCOORDS,
                                        scene::EPT_TRIANGLES, video::EIT_16BIT);
}
