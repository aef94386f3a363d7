// DecalSceneNode.h: the soft shadow blob under the figure and the hit decals, projected
// onto the scenario's flat surfaces.
#pragma once
#include <ISceneNode.h>
#include <S3DVertex.h>
#include <SMaterial.h>
#include <aabbox3d.h>
#include <quaternion.h>
#include <vector3d.h>

// A surface that can take decals: a convex quad, corners in order, and its plane
// normal . p + d = 0 (normal = normalize((c1 - c0) x (c2 - c0)), d = -normal . c0).
struct DecalReceiver
{
    irr::core::vector3df corners[4];
    irr::core::vector3df normal;
    irr::f32 d;
};

constexpr irr::s32 maxDecalReceivers = 256;
constexpr irr::s32 maxSharedDecalTriangles = 200;   // shadow, and hit decals per frame
constexpr irr::s32 maxHitDecals = 12;
constexpr irr::s32 maxHitDecalTriangles = 30;

// One hit decal: its triangles are projected once, when it is laid, and stay fixed.
struct HitDecalRecord
{
    irr::video::S3DVertex2TCoords vertices[3 * maxHitDecalTriangles];
    irr::u16 indices[3 * maxHitDecalTriangles];
    irr::s32 triangleCount;
    irr::f32 age;        // seconds, grows with the game clock
    irr::f32 life;       // seconds
    irr::f32 fadeInTime; // seconds
    irr::f32 fadeOutTime;
};

// Draws in the engine's shadow pass, after the solid nodes, with the decal material
// (createDecalMaterial must have run before the node is made; without it the node
// draws nothing). Everything is in world coordinates and every buffer has a fixed
// size: nothing is allocated after construction, and input beyond the caps is
// dropped without notice.
class DecalSceneNode : public irr::scene::ISceneNode
{
public:
    // Loads "data/shadowblob.png", "data/shadowgrad.png", "data/hitdecal.png" and
    // "data/hitdecalgrad.png" when the scene manager has a driver.
    DecalSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                   irr::s32 id);

    void OnRegisterSceneNode() override;
    // Draws the shadow triangles, then the hit decals; the shadow triangles are used up
    // (the frame rebuilds them). Draws nothing, and keeps the shadow, without a driver
    // or an active camera.
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    // The shadow material, for any index.
    irr::video::SMaterial& getMaterial(irr::u32 num) override;

    void clearReceivers();
    void clearHitDecals();
    void clearShadows();

    // A convex quad, corners in order; its front side is the side the normal points to.
    // Ignored once maxDecalReceivers exist.
    void addReceiverQuad(const irr::core::vector3df& a, const irr::core::vector3df& b,
                         const irr::core::vector3df& c, const irr::core::vector3df& d);
    // The six faces of a box (size = full edge lengths), every normal pointing out,
    // in the order top, bottom, +X, -X, +Z, -Z.
    void addReceiverBox(const irr::core::vector3df& position,
                        const irr::core::quaternion& rotation, const irr::core::vector3df& size);

    // Projects the shadow box (unit axes, the third being the direction of the cast)
    // into the shared triangles.
    void addShadowBlob(const irr::core::vector3df& centre, const irr::core::vector3df& halfSize,
                       const irr::core::vector3df& axisX, const irr::core::vector3df& axisY,
                       const irr::core::vector3df& axisZ);
    // Lays a decal of the given size (half the edge of its box) at a contact, projected
    // along `direction` and tilted towards the nearby receivers; times in seconds. Takes
    // a free slot, or the oldest decal's once all twelve are used.
    void addHitDecal(const irr::core::vector3df& position, const irr::core::vector3df& direction,
                     irr::f32 size, irr::f32 life, irr::f32 fadeIn, irr::f32 fadeOut);
    void ageHitDecals(irr::f32 seconds);

    // Clips every receiver whose plane passes within the box's half diagonal (+ 0.01) of
    // the box centre against the box and appends the pieces as triangles, with the
    // points' box coordinates (0..1 along each axis) as texture coordinates.
    static void projectBox(const DecalReceiver* receivers, irr::s32 receiverCount,
                           const irr::core::vector3df& centre, const irr::core::vector3df& halfSize,
                           const irr::core::vector3df& axisX, const irr::core::vector3df& axisY,
                           const irr::core::vector3df& axisZ, irr::video::SColor colour,
                           irr::video::S3DVertex2TCoords* vertices, irr::u16* indices,
                           irr::s32& triangleCount, irr::s32 cap);
    // Sutherland-Hodgman against one plane, keeping normal . p + d >= 0. Writes at most
    // `capacity` points to `out` and returns their number.
    static irr::s32 clipPolygon(const irr::core::vector3df* points, irr::s32 count,
                                irr::core::vector3df* out, irr::s32 capacity,
                                const irr::core::vector3df& normal, irr::f32 d);
    // Writes triangle `triangleCount` (positions p, box coordinates t: first texture
    // coordinate (t.x, t.y), second (t.x, t.z)) and counts it; nothing at the cap.
    static void appendTriangle(const irr::core::vector3df p[3], const irr::core::vector3df t[3],
                               irr::video::SColor colour, irr::video::S3DVertex2TCoords* vertices,
                               irr::u16* indices, irr::s32& triangleCount, irr::s32 cap);
    static DecalReceiver makeReceiver(const irr::core::vector3df& a, const irr::core::vector3df& b,
                                      const irr::core::vector3df& c, const irr::core::vector3df& d);
    // How visible a hit decal is, 0..1: rising over the fade-in, full, falling to 0 over
    // the fade-out that ends at its life.
    static irr::f32 hitDecalFade(const HitDecalRecord& decal);

    irr::s32 getReceiverCount() const { return receiverCount; }
    const DecalReceiver& getReceiver(irr::s32 i) const { return receivers[i]; }
    irr::s32 getHitDecalCount() const { return hitDecalCount; }
    const HitDecalRecord& getHitDecal(irr::s32 i) const { return hitDecals[i]; }
    irr::s32 getSharedTriangleCount() const { return sharedTriangleCount; }
    const irr::video::S3DVertex2TCoords* getSharedVertices() const { return sharedVertices; }
    irr::video::SMaterial& getDecalMaterial() { return decalMaterial; }

private:
    static void setUpMaterial(irr::video::SMaterial& material);

    irr::core::aabbox3d<irr::f32> box;
    DecalReceiver receivers[maxDecalReceivers];
    irr::s32 receiverCount = 0;
    irr::u16 sharedIndices[3 * maxSharedDecalTriangles];
    irr::video::S3DVertex2TCoords sharedVertices[3 * maxSharedDecalTriangles];
    irr::s32 sharedTriangleCount = 0;
    irr::video::SMaterial shadowMaterial;
    irr::video::SMaterial decalMaterial;
    HitDecalRecord hitDecals[maxHitDecals];
    irr::s32 hitDecalCount = 0;
    bool materialReady = false;   // the decal material type existed when the node was made
};
