// DecalSceneNodeTest.cpp: receivers, clipping, projection, hit decal slots and ageing,
// and what the node draws on the null driver.
#include "scene/DecalMaterialRenderer.h"
#include "scene/DecalSceneNode.h"

#include "NullDevice.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <filesystem>
#include <vector>

using namespace irr;
using core::vector3df;

namespace
{
// Slack for values that went through normalizing, rotation or clipping.
constexpr f32 eps = 1e-4f;

// A tolerance of 0 asks for an exact match, used where a value should have been copied unchanged.
void expectNear(const vector3df& actual, const vector3df& expected, f32 tolerance = eps)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// A null device with the decal material and one decal node under the root.
class DecalNodeFixture : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone; without this
        // check the lines below would run on a device that was not set up.
        ASSERT_FALSE(HasFatalFailure());
        // Comes before the node, whose materials take the registered type when it is constructed.
        ASSERT_GE(createDecalMaterial(driver), 0);
        node = new DecalSceneNode(smgr->getRootSceneNode(), smgr, -2);
        node->setAutomaticCulling(scene::EAC_OFF);
        // The root node keeps the decal node alive from here on, so node must not be used after
        // the scene is cleared.
        node->drop();
    }
    void addCamera()
    {
        smgr->addCameraSceneNode(nullptr, vector3df(0, 10, -10), vector3df(0, 0, 0));
    }
    void addGround()
    {
        // The corners are wound so that the normal points up, the first case of the plane table
        // below.
        node->addReceiverQuad({-100, 0.02f, -100}, {-100, 0.02f, 100}, {100, 0.02f, 100},
                              {100, 0.02f, -100});
    }
    // n small square receivers (2 triangles each) around the origin, all inside a box of
    // half size 1 at the origin.
    void addSmallReceivers(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Heights rise from -0.5 in steps of 0.05, so 20 receivers end at 0.45. Above 31 they
            // would leave the box of half size 1.
            const f32 y = -0.5f + 0.05f * i;
            node->addReceiverQuad({-0.2f, y, -0.2f}, {-0.2f, y, 0.2f}, {0.2f, y, 0.2f},
                                  {0.2f, y, -0.2f});
        }
    }

    DecalSceneNode* node = nullptr;
};

const vector3df unitX(1, 0, 0), unitY(0, 1, 0), unitZ(0, 0, 1);
}

// The normal is (b - a) x (c - a) normalized, and d is minus the normal times a point of the
// plane. For the ground that is (0, 1, 0) and -0.02; reversing the winding flips both signs.
TEST(DecalReceiver, PlaneComesFromTheFirstThreeCorners)
{
    struct Case
    {
        const char* name;
        vector3df a, b, c, d;
        vector3df normal;
        f32 planeD;
    };
    const Case cases[] = {
        {"ground, wound as the game winds it", {-100, 0.02f, -100}, {-100, 0.02f, 100},
         {100, 0.02f, 100}, {100, 0.02f, -100}, {0, 1, 0}, -0.02f},
        {"same ground wound the other way", {100, 0.02f, -100}, {100, 0.02f, 100},
         {-100, 0.02f, 100}, {-100, 0.02f, -100}, {0, -1, 0}, 0.02f},
        {"wall at x = 3 facing +x", {3, 0, 0}, {3, 1, 0}, {3, 1, 1}, {3, 0, 1}, {1, 0, 0}, -3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DecalReceiver r = DecalSceneNode::makeReceiver(c.a, c.b, c.c, c.d);
        expectNear(r.normal, c.normal);
        EXPECT_NEAR(r.d, c.planeD, eps);
        // The fourth corner plays no part in the plane, so it is checked for an exact copy.
        expectNear(r.corners[3], c.d, 0.0f);
    }
}

TEST_F(DecalNodeFixture, BoxFacesPointOutInTheirFixedOrder)
{
    struct Case
    {
        const char* name;
        vector3df eulerDegrees;
        // Outward normals of top, bottom, +X, -X, +Z, -Z in the box's own frame.
    };
    // The order is part of the contract: face f of the box has to be receiver f, whatever the
    // rotation.
    const vector3df localNormals[6] = {unitY, -unitY, unitX, -unitX, unitZ, -unitZ};
    const Case cases[] = {
        {"axis aligned", {0, 0, 0}},
        {"turned 90 degrees about y", {0, 90, 0}},
        {"turned about all axes", {20, -35, 50}},
    };
    // A position away from the origin and three different sizes make a swapped axis or a forgotten
    // offset show up.
    const vector3df position(1, 2, 3);
    const vector3df size(2, 4, 6);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        node->clearReceivers();
        core::quaternion q;
        // The quaternion takes Euler angles in radians, while the table is in degrees.
        q.set(c.eulerDegrees * core::DEGTORAD);
        node->addReceiverBox(position, q, size);
        ASSERT_EQ(node->getReceiverCount(), 6);
        // Half of size in the order of the faces: Y (4) for top and bottom, X (2) for the next
        // pair, Z (6) for the last.
        const f32 halves[6] = {2, 2, 1, 1, 3, 3};
        for (int f = 0; f < 6; ++f)
        {
            SCOPED_TRACE(f);
            const DecalReceiver& r = node->getReceiver(f);
            expectNear(r.normal, q * localNormals[f]);
            // The box centre lies behind every face, by half the box along that axis.
            EXPECT_NEAR(r.normal.dotProduct(position) + r.d, -halves[f], eps);
            // Testing all four corners also catches a fourth corner off the plane, which the
            // normal alone would not reveal.
            for (const vector3df& corner : r.corners)
                EXPECT_NEAR(r.normal.dotProduct(corner) + r.d, 0.0f, eps);
        }
    }
}

TEST_F(DecalNodeFixture, ReceiversBeyondTheCapAreIgnored)
{
    // Offers ten more quads than there is room for.
    for (int i = 0; i < maxDecalReceivers + 10; ++i)
    {
        // The height doubles as a label: the last stored receiver must carry maxDecalReceivers -
        // 1, which shows that the early ones are kept and the surplus is dropped.
        const f32 y = f32(i);
        node->addReceiverQuad({0, y, 0}, {0, y, 1}, {1, y, 1}, {1, y, 0});
    }
    EXPECT_EQ(node->getReceiverCount(), maxDecalReceivers);
    EXPECT_NEAR(node->getReceiver(maxDecalReceivers - 1).corners[0].Y, maxDecalReceivers - 1, eps);
    node->clearReceivers();
    EXPECT_EQ(node->getReceiverCount(), 0);
}

// Clipping keeps the points with normal . p + d >= 0 and adds one where an edge crosses the plane.
// Points are compared by index, so the order of the output is fixed too.
TEST(DecalClip, OnePlaneTable)
{
    // The unit square in the xz plane, clipped by planes n . p + d >= 0.
    const vector3df square[4] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    struct Case
    {
        const char* name;
        vector3df normal;
        f32 d;
        std::vector<vector3df> expected;
    };
    // The walk begins with the edge from the last corner to the first. For x <= 0.5 that edge runs
    // from (1, 0, 0) to (0, 0, 0), so its crossing (0.5, 0, 0) comes out first. For x + z <= 1.5
    // the values at (0, 0, 1) and (1, 0, 1) are 0.5 and -0.5, so the cut falls halfway, at (0.5,
    // 0, 1).
    const Case cases[] = {
        {"all kept", {1, 0, 0}, 1.0f, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
        {"all cut", {1, 0, 0}, -2.0f, {}},
        {"half kept: x <= 0.5, starting at the entry point", {-1, 0, 0}, 0.5f,
         {{0.5f, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0.5f, 0, 1}}},
        {"a corner cut: x + z <= 1.5", {-1, 0, -1}, 1.5f,
         {{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 1}, {1, 0, 0.5f}, {1, 0, 0}}},
        {"only a corner kept: x + z >= 1.5", {1, 0, 1}, -1.5f, {{0.5f, 0, 1}, {1, 0, 1}, {1, 0, 0.5f}}},
        {"points on the plane count as inside", {-1, 0, 0}, 1.0f,
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cutting a convex polygon with one plane adds at most one point, so the square yields 5
        // at the most and 8 slots leave room.
        vector3df out[8];
        const s32 n = DecalSceneNode::clipPolygon(square, 4, out, 8, c.normal, c.d);
        // Fatal on purpose: the loop below indexes expected up to n.
        ASSERT_EQ(n, s32(c.expected.size()));
        for (s32 i = 0; i < n; ++i)
            expectNear(out[i], c.expected[i]);
    }
}

TEST(DecalClip, NeverWritesBeyondItsCapacity)
{
    // A self-crossing zigzag gains a point at every crossing.
    const vector3df zigzag[6] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}, {4, 0, 0}, {5, 0, 1}};
    vector3df out[4];
    // Keeping z >= 0.5 would give 9 points, 3 corners and 6 crossings including the closing edge;
    // the capacity of 3 ends the output early.
    const s32 n = DecalSceneNode::clipPolygon(zigzag, 6, out, 3, {0, 0, 1}, -0.5f);
    EXPECT_EQ(n, 3);
    // An empty polygon gives an empty result, without reading a last corner that does not exist.
    EXPECT_EQ(DecalSceneNode::clipPolygon(zigzag, 0, out, 3, {0, 0, 1}, -0.5f), 0);
}

TEST(DecalProjection, TrianglesPerReceiverTable)
{
    // Box at the origin with half size 1 along the world axes.
    struct Case
    {
        const char* name;
        vector3df corners[4];
        s32 triangles;
    };
    // A clipped polygon of n points becomes a fan of n - 2 triangles: with the corner at x = 1.5
    // cut off, 3 corners and 2 crossings make 5 points and 3 triangles. The height 1.75 lies
    // beyond the box's half diagonal of about 1.732, so that plane cannot touch the box at all.
    // The quad beside the box passes such a distance test and is removed by the clipping. A plane
    // exactly on the box face still counts.
    const Case cases[] = {
        {"quad inside the box: two triangles", {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, 2},
        {"large ground quad through the box: two", {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, 2},
        {"one corner cut: five points, three triangles", {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {1.5f, 0, -0.5f}}, 3},
        {"plane beyond the reach, large quad", {{-50, 1.75f, -50}, {-50, 1.75f, 50}, {50, 1.75f, 50}, {50, 1.75f, -50}}, 0},
        {"plane within reach, quad beside the box", {{2, 0, 2}, {2, 0, 3}, {3, 0, 3}, {3, 0, 2}}, 0},
        {"plane at the box face", {{-50, 1, -50}, {-50, 1, 50}, {50, 1, 50}, {50, 1, -50}}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DecalReceiver r = DecalSceneNode::makeReceiver(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        video::S3DVertex2TCoords vertices[3 * 20];
        u16 indices[3 * 20];
        // projectBox appends after count and raises it, so the caller must set it to 0 for a fresh
        // list.
        s32 count = 0;
        DecalSceneNode::projectBox(&r, 1, {0, 0, 0}, {1, 1, 1}, unitX, unitY, unitZ,
                                   video::SColor(255, 1, 2, 3), vertices, indices, count, 20);
        EXPECT_EQ(count, c.triangles);
        for (s32 i = 0; i < 3 * count; ++i)
        {
            // Triangles share no vertices, so the indices simply count up.
            EXPECT_EQ(indices[i], i);
            EXPECT_EQ(vertices[i].Color, video::SColor(255, 1, 2, 3));
            // Every point lies on the receiver's plane and inside the box.
            EXPECT_NEAR(r.normal.dotProduct(vertices[i].Pos) + r.d, 0.0f, eps);
            EXPECT_LE(std::fabs(vertices[i].Pos.X), 1.0f + eps);
            EXPECT_LE(std::fabs(vertices[i].Pos.Z), 1.0f + eps);
        }
    }
}

// Each coordinate is (axis . rel + half) / (2 * half), running from 0 to 1 across the box. The
// first pair holds the place along x and y, the second repeats x and pairs it with the depth along
// z.
TEST(DecalProjection, BoxCoordinatesAreThePointsPlaceInTheBox)
{
    // A turned, stretched box; the receiver has a corner at the box centre.
    const vector3df centre(2, 1, -3);
    const vector3df halfSize(0.5f, 1, 2);
    const vector3df axisZ = vector3df(0, -1, 1).normalize();
    const vector3df axisX = unitX;
    const vector3df axisY = axisZ.crossProduct(axisX);
    // The quad is 0.1 wide and lies wholly inside the box, so nothing is clipped and its first
    // corner stays vertex 0.
    const DecalReceiver r = DecalSceneNode::makeReceiver(centre, centre + vector3df(0, 0, 0.1f),
                                                         centre + vector3df(0.1f, 0, 0.1f),
                                                         centre + vector3df(0.1f, 0, 0));
    video::S3DVertex2TCoords vertices[30];
    u16 indices[30];
    s32 count = 0;
    DecalSceneNode::projectBox(&r, 1, centre, halfSize, axisX, axisY, axisZ, video::SColor(0xFFFFFFFF),
                               vertices, indices, count, 10);
    ASSERT_EQ(count, 2);
    // The fan starts at the first corner: the box centre.
    EXPECT_NEAR(vertices[0].TCoords.X, 0.5f, eps);
    EXPECT_NEAR(vertices[0].TCoords.Y, 0.5f, eps);
    EXPECT_NEAR(vertices[0].TCoords2.X, 0.5f, eps);
    EXPECT_NEAR(vertices[0].TCoords2.Y, 0.5f, eps);
    for (s32 i = 0; i < 3 * count; ++i)
    {
        const vector3df rel = vertices[i].Pos - centre;
        // The corner 0.1 along x gives (0.1 + 0.5) / 1 = 0.6.
        EXPECT_NEAR(vertices[i].TCoords.X, (axisX.dotProduct(rel) + 0.5f) / 1.0f, eps);
        EXPECT_NEAR(vertices[i].TCoords.Y, (axisY.dotProduct(rel) + 1.0f) / 2.0f, eps);
        EXPECT_NEAR(vertices[i].TCoords2.X, vertices[i].TCoords.X, eps);
        // The corner 0.1 along world z is about 0.0707 deep along axisZ, which gives 2.0707 / 4,
        // or about 0.518.
        EXPECT_NEAR(vertices[i].TCoords2.Y, (axisZ.dotProduct(rel) + 2.0f) / 4.0f, eps);
    }
}

TEST(DecalProjection, StopsAtTheCapAndIgnoresAFlatBox)
{
    std::vector<DecalReceiver> receivers;
    for (int i = 0; i < 10; ++i)
    {
        const f32 y = -0.5f + 0.1f * i;
        receivers.push_back(DecalSceneNode::makeReceiver({-0.2f, y, -0.2f}, {-0.2f, y, 0.2f},
                                                         {0.2f, y, 0.2f}, {0.2f, y, -0.2f}));
    }
    video::S3DVertex2TCoords vertices[3 * 8];
    u16 indices[3 * 8 + 3];
    // A marker in the first index slot after the seven allowed triangles; it must survive the
    // call.
    indices[3 * 7] = 0xBEEF;
    s32 count = 0;
    // Ten receivers offer 20 triangles. A cap of 7 stops halfway through the fourth receiver, so
    // the limit has to hold for each triangle and not just for each receiver.
    DecalSceneNode::projectBox(receivers.data(), 10, {0, 0, 0}, {1, 1, 1}, unitX, unitY, unitZ,
                               video::SColor(0xFFFFFFFF), vertices, indices, count, 7);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(indices[3 * 7], 0xBEEF);

    s32 flat = 0;
    // A half size of 0 would put a zero in the divisor of the box coordinates, so such a box lays
    // nothing.
    DecalSceneNode::projectBox(receivers.data(), 10, {0, 0, 0}, {1, 0, 1}, unitX, unitY, unitZ,
                               video::SColor(0xFFFFFFFF), vertices, indices, flat, 7);
    EXPECT_EQ(flat, 0);
}

TEST(DecalProjection, AppendTriangleWritesBothCoordinatePairs)
{
    const vector3df p[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const vector3df t[3] = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}};
    video::S3DVertex2TCoords vertices[6];
    u16 indices[6] = {};
    // Starting at 1 puts the new triangle into vertices and indices 3 to 5, behind one that is
    // taken to be there already.
    s32 count = 1;
    DecalSceneNode::appendTriangle(p, t, video::SColor(192, 0, 4, 8), vertices, indices, count, 2);
    ASSERT_EQ(count, 2);
    for (int k = 0; k < 3; ++k)
    {
        expectNear(vertices[3 + k].Pos, p[k], 0.0f);
        EXPECT_EQ(vertices[3 + k].TCoords, core::vector2df(t[k].X, t[k].Y));
        // Both pairs share X; the second takes Z where the first takes Y.
        EXPECT_EQ(vertices[3 + k].TCoords2, core::vector2df(t[k].X, t[k].Z));
        EXPECT_EQ(vertices[3 + k].Color, video::SColor(192, 0, 4, 8));
        EXPECT_EQ(indices[3 + k], 3 + k);
    }
    // The list is full at 2, so this call must leave count alone; writing would run past the six
    // vertices.
    DecalSceneNode::appendTriangle(p, t, video::SColor(0), vertices, indices, count, 2);
    EXPECT_EQ(count, 2);
}

TEST_F(DecalNodeFixture, ShadowBlobLiesOnTheGround)
{
    addGround();
    // The game's cast direction: down and towards +z.
    const vector3df z = vector3df(0, -1, 0.5f).normalize();
    const vector3df x = unitY.crossProduct(z).normalize();
    const vector3df y = z.crossProduct(x);
    // The ground cuts the sides of this box but, with a half depth of 4.5, not its ends. The patch
    // keeps four corners and so makes two triangles.
    node->addShadowBlob({0, 0.5f, 0}, {2.5f, 2.5f, 4.5f}, x, y, z);
    ASSERT_EQ(node->getSharedTriangleCount(), 2);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(node->getSharedVertices()[i].Pos.Y, 0.02f, eps);
        EXPECT_EQ(node->getSharedVertices()[i].Color, video::SColor(192, 0, 4, 8));
    }
    node->clearShadows();
    EXPECT_EQ(node->getSharedTriangleCount(), 0);
}

TEST_F(DecalNodeFixture, ShadowStopsAtTwoHundredTriangles)
{
    // 120 receivers at heights from -0.6 to 0.59 all lie inside the box and offer 240 triangles,
    // more than the shared arrays take.
    for (int i = 0; i < 120; ++i)
    {
        const f32 y = -0.6f + 0.01f * i;
        node->addReceiverQuad({-0.2f, y, -0.2f}, {-0.2f, y, 0.2f}, {0.2f, y, 0.2f}, {0.2f, y, -0.2f});
    }
    node->addShadowBlob({0, 0, 0}, {1, 1, 1}, unitX, unitY, unitZ);
    EXPECT_EQ(node->getSharedTriangleCount(), maxSharedDecalTriangles);
}

TEST_F(DecalNodeFixture, HitDecalOnTheGroundFacesDown)
{
    addGround();
    node->addHitDecal({0, 0.02f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    ASSERT_EQ(node->getHitDecalCount(), 1);
    const HitDecalRecord& decal = node->getHitDecal(0);
    EXPECT_EQ(decal.triangleCount, 2);
    // A decal starts at age 0, and time passes for it through ageHitDecals.
    EXPECT_EQ(decal.age, 0.0f);
    EXPECT_EQ(decal.life, 5.0f);
    EXPECT_EQ(decal.fadeInTime, 0.1f);
    EXPECT_EQ(decal.fadeOutTime, 0.25f);
    for (int i = 0; i < 3 * decal.triangleCount; ++i)
    {
        const video::S3DVertex2TCoords& v = decal.vertices[i];
        // The stored vertices stay opaque white; the fade goes into the copies made when the node
        // is drawn.
        EXPECT_EQ(v.Color, video::SColor(255, 255, 255, 255));
        EXPECT_NEAR(v.Pos.Y, 0.02f, eps);
        EXPECT_LE(std::fabs(v.Pos.X), 0.5f + eps);
        EXPECT_LE(std::fabs(v.Pos.Z), 0.5f + eps);
        // Projected straight down, the ground sits at the middle of the box's depth.
        EXPECT_NEAR(v.TCoords2.Y, 0.5f, eps);
    }
}

TEST_F(DecalNodeFixture, HitDecalLeansIntoTheSurface)
{
    // A glancing hit at 45 degrees: the surface normal outweighs the direction (1 to
    // 0.2), so the decal is cast nearly straight into the ground and its depth barely
    // changes across it. Cast along the hit itself it would run 0.35 deep per unit.
    addGround();
    node->addHitDecal({0, 0.02f, 0}, vector3df(1, -1, 0).normalize(), 0.5f, 5.0f, 0.1f, 0.25f);
    const HitDecalRecord& decal = node->getHitDecal(0);
    // Without a triangle the difference below would be 0 - 1 = -1 and the test would pass with
    // nothing laid.
    ASSERT_GT(decal.triangleCount, 0);
    // Started at opposite ends of the 0 to 1 range, so the first vertex replaces both.
    f32 lowest = 1, highest = 0;
    for (int i = 0; i < 3 * decal.triangleCount; ++i)
    {
        lowest = std::min(lowest, decal.vertices[i].TCoords2.Y);
        highest = std::max(highest, decal.vertices[i].TCoords2.Y);
    }
    EXPECT_LT(highest - lowest, 0.15f);
}

TEST_F(DecalNodeFixture, HitDecalNearAnEdgeLiesOnBothFaces)
{
    addGround();
    // A wall at x = 0.3 facing -x, meeting the ground.
    node->addReceiverQuad({0.3f, 0, -5}, {0.3f, 0, 5}, {0.3f, 5, 5}, {0.3f, 5, -5});
    // Makes sure that the winding gives a wall facing the decal, so that a failure below is not
    // down to the setup.
    ASSERT_NEAR(node->getReceiver(1).normal.X, -1.0f, eps);
    // The point is 0.05 from the wall and 0.03 above the ground, so a box of half size 0.5 takes
    // in both.
    node->addHitDecal({0.25f, 0.05f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    const HitDecalRecord& decal = node->getHitDecal(0);
    int onGround = 0, onWall = 0;
    for (int i = 0; i < 3 * decal.triangleCount; i += 3)
    {
        // Two vertices of a triangle have to share the plane, since a single one could lie on the
        // line where wall and ground meet.
        if (std::fabs(decal.vertices[i].Pos.Y - 0.02f) < eps && std::fabs(decal.vertices[i + 1].Pos.Y - 0.02f) < eps)
            ++onGround;
        if (std::fabs(decal.vertices[i].Pos.X - 0.3f) < eps && std::fabs(decal.vertices[i + 1].Pos.X - 0.3f) < eps)
            ++onWall;
    }
    EXPECT_GT(onGround, 0);
    EXPECT_GT(onWall, 0);
}

TEST_F(DecalNodeFixture, HitDecalWithoutSizeOrDirectionLaysNothing)
{
    // No receivers near and no direction: the box would have no axes.
    node->addHitDecal({0, 0, 0}, {0, 0, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    // A rejected hit takes no slot, so bad input cannot push out an older decal.
    EXPECT_EQ(node->getHitDecalCount(), 0);
    addGround();
    node->addHitDecal({0, 0.02f, 0}, {0, -1, 0}, 0.0f, 5.0f, 0.1f, 0.25f);
    // A negative size is turned away like zero.
    node->addHitDecal({0, 0.02f, 0}, {0, -1, 0}, -1.0f, 5.0f, 0.1f, 0.25f);
    EXPECT_EQ(node->getHitDecalCount(), 0);
}

TEST_F(DecalNodeFixture, ThirteenthDecalReplacesTheOldest)
{
    addGround();
    const vector3df at(0, 0.02f, 0), down(0, -1, 0);
    // Laid one second apart: slot 0 is the oldest.
    for (int i = 0; i < maxHitDecals; ++i)
    {
        // The life serves as a label for the slot, and at 100 or more no decal expires during the
        // test.
        node->addHitDecal(at, down, 0.5f, 100.0f + i, 0.1f, 0.25f);
        node->ageHitDecals(1.0f);
    }
    // The ages now fall from slot 0, the first laid, to the last slot at one second, so slot 0
    // must be taken.
    node->addHitDecal(at, down, 0.5f, 999.0f, 0.1f, 0.25f);
    EXPECT_EQ(node->getHitDecalCount(), maxHitDecals);
    EXPECT_EQ(node->getHitDecal(0).life, 999.0f);
    EXPECT_EQ(node->getHitDecal(0).age, 0.0f);
    // The neighbour keeps its label, which shows that one slot alone was overwritten.
    EXPECT_EQ(node->getHitDecal(1).life, 101.0f);

    // Twelve of one age, then one new decal a second: each goes to the lowest of the
    // slots that share the greatest age, walking up through the slots.
    node->clearHitDecals();
    EXPECT_EQ(node->getHitDecalCount(), 0);
    for (int i = 0; i < maxHitDecals; ++i)
        node->addHitDecal(at, down, 0.5f, 100.0f + i, 0.1f, 0.25f);
    // Three rounds more than there are slots, to see the choice wrap round to slot 0.
    for (int k = 0; k < maxHitDecals + 3; ++k)
    {
        SCOPED_TRACE(k);
        // Ageing first sets the decal of the last round apart: in round 1 slot 0 is 1 second old
        // and the others 2, so slot 1 is next. Without it all ages would tie and slot 0 would be
        // taken every time.
        node->ageHitDecals(1.0f);
        node->addHitDecal(at, down, 0.5f, 500.0f + k, 0.1f, 0.25f);
        EXPECT_EQ(node->getHitDecal(k % maxHitDecals).life, 500.0f + k);
    }
}

// The fade climbs as age / fadeIn and falls as (life - age) / fadeOut: 0.05 / 0.1 = 0.5 on the way
// in and 0.125 / 0.25 = 0.5 on the way out. It stays within 0 and 1, so a long expired decal gives
// 0 and not a negative value. A fade time of 0 means no ramp, which must not end in a division by
// zero.
TEST(DecalFade, RisesHoldsAndFalls)
{
    struct Case
    {
        const char* name;
        f32 age, life, fadeIn, fadeOut;
        f32 expected;
    };
    const Case cases[] = {
        {"just laid", 0.0f, 5.0f, 0.1f, 0.25f, 0.0f},
        {"half way in", 0.05f, 5.0f, 0.1f, 0.25f, 0.5f},
        {"in full", 2.0f, 5.0f, 0.1f, 0.25f, 1.0f},
        {"half way out", 4.875f, 5.0f, 0.1f, 0.25f, 0.5f},
        {"at its life", 5.0f, 5.0f, 0.1f, 0.25f, 0.0f},
        {"long expired", 50.0f, 5.0f, 0.1f, 0.25f, 0.0f},
        {"no fade-in", 0.0f, 5.0f, 0.0f, 0.25f, 1.0f},
        {"no fade-out, before its life", 4.99f, 5.0f, 0.1f, 0.0f, 1.0f},
        {"no fade-out, after its life", 5.01f, 5.0f, 0.1f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HitDecalRecord decal;
        decal.age = c.age;
        decal.life = c.life;
        decal.fadeInTime = c.fadeIn;
        decal.fadeOutTime = c.fadeOut;
        EXPECT_NEAR(DecalSceneNode::hitDecalFade(decal), c.expected, eps);
    }
}

TEST_F(DecalNodeFixture, HitDecalKeepsItsFirstThirtyTriangles)
{
    addSmallReceivers(20);   // 40 triangles inside the decal's box
    node->addHitDecal({0, 0, 0}, {0, -1, 0}, 1.0f, 5.0f, 0.1f, 0.25f);
    const HitDecalRecord& decal = node->getHitDecal(0);
    ASSERT_EQ(decal.triangleCount, maxHitDecalTriangles);
    // The first receivers, in registration order, are the ones kept.
    EXPECT_NEAR(decal.vertices[0].Pos.Y, -0.5f, eps);
    // Each receiver gives two triangles, so 30 triangles use receivers 0 to 14 and the last vertex
    // lies at -0.5 + 0.7 = 0.2.
    EXPECT_NEAR(decal.vertices[3 * maxHitDecalTriangles - 1].Pos.Y, -0.5f + 0.05f * 14, eps);
}

TEST_F(DecalNodeFixture, DrawsShadowThenDecalsInTheShadowPass)
{
    addCamera();
    addGround();
    node->addHitDecal({0, 0.02f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    node->addHitDecal({3, 0.02f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    // Takes both decals past their fade-in; at age 0 they would have no visible fade to draw.
    node->ageHitDecals(1.0f);
    node->clearShadows();
    node->addShadowBlob({0, 0.5f, 0}, {2, 2, 2}, unitX, unitZ, -unitY);
    ASSERT_EQ(node->getSharedTriangleCount(), 2);
    // drawFrame gives the number of triangles drawn: 2 for the shadow, then 2 for each of the two
    // decals.
    EXPECT_EQ(drawFrame(), 2u + 4u);
    // The shared arrays now hold the decals, re-based one after the other.
    EXPECT_EQ(node->getSharedTriangleCount(), 4);
    // The first decal fills vertices 0 to 5, so the second starts at 6.
    EXPECT_NEAR(node->getSharedVertices()[6].Pos.X, node->getHitDecal(1).vertices[0].Pos.X, eps);

    // Without a new shadow the next frame draws the decals twice (the shared arrays
    // still hold them as the "shadow"), which is why the frame rebuilds the shadow.
    EXPECT_EQ(drawFrame(), 8u);
    // Emptying the shared arrays leaves just the 4 decal triangles to draw.
    node->clearShadows();
    EXPECT_EQ(drawFrame(), 4u);

    node->setVisible(false);
    EXPECT_EQ(drawFrame(), 0u);
}

TEST_F(DecalNodeFixture, WithoutACameraNothingIsDrawnAndTheShadowStays)
{
    addGround();
    node->addShadowBlob({0, 0.5f, 0}, {2, 2, 2}, unitX, unitZ, -unitY);
    node->addHitDecal({0, 0.02f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    // Guards the premise: with an active camera the counts below would mean something else.
    ASSERT_EQ(smgr->getActiveCamera(), nullptr);
    EXPECT_EQ(drawFrame(), 0u);
    // Called directly, render has to cope with the missing camera by itself and not rely on the
    // scene manager.
    node->render();
    EXPECT_EQ(node->getSharedTriangleCount(), 2);
    // Decal vertices would be white, so the shadow colour proves that the arrays were not
    // refilled.
    EXPECT_EQ(node->getSharedVertices()[0].Color, video::SColor(192, 0, 4, 8));
}

TEST_F(DecalNodeFixture, AFrameDrawsAtMostTwoHundredDecalTriangles)
{
    addCamera();
    addSmallReceivers(15);   // 30 triangles per decal
    // Twelve decals of 30 triangles offer 360; the cap is reached 20 triangles into the seventh.
    for (int i = 0; i < maxHitDecals; ++i)
        node->addHitDecal({0, 0, 0}, {0, -1, 0}, 1.0f, 5.0f, 0.1f, 0.25f);
    node->ageHitDecals(1.0f);
    ASSERT_EQ(node->getHitDecal(11).triangleCount, 30);
    EXPECT_EQ(drawFrame(), u32(maxSharedDecalTriangles));
    EXPECT_EQ(node->getSharedTriangleCount(), maxSharedDecalTriangles);
}

TEST_F(DecalNodeFixture, DecalsDimAsTheyFadeAndVanishWhenExpired)
{
    addCamera();
    addGround();
    node->addHitDecal({0, 0.02f, 0}, {0, -1, 0}, 0.5f, 1.0f, 0.1f, 0.4f);   // expires first
    node->addHitDecal({3, 0.02f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    // At 0.8 the first decal's fade is (1.0 - 0.8) / 0.4 = 0.5, which becomes an alpha of 127
    // after rounding down.
    node->ageHitDecals(0.8f);   // the first is half way out, the second in full
    node->clearShadows();
    EXPECT_EQ(drawFrame(), 4u);
    EXPECT_EQ(node->getSharedVertices()[0].Color.getAlpha(), 127u);
    EXPECT_EQ(node->getSharedVertices()[6].Color.getAlpha(), 255u);

    // The ages are now 1.3: past the first decal's life of 1.0, and in the steady part of the
    // second's.
    node->ageHitDecals(0.5f);
    node->clearShadows();
    EXPECT_EQ(drawFrame(), 2u);
    // The expired decal is skipped without leaving a gap, so the second one now starts at vertex
    // 0.
    EXPECT_NEAR(node->getSharedVertices()[0].Pos.X, node->getHitDecal(1).vertices[0].Pos.X, eps);
    // The expired decal keeps its slot until a new decal needs the oldest.
    node->addHitDecal({6, 0.02f, 0}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    // Free slots are used first, so the count grows to 3 although one decal has expired.
    EXPECT_EQ(node->getHitDecalCount(), 3);
}

TEST_F(DecalNodeFixture, MaterialsTakeTheDecalTypeAndTheirTextures)
{
    testsupport::ScratchDir scratch;
    std::filesystem::create_directories("data");
    // Two names for each material, image then gradient; the index 2 * m + layer below relies on
    // this order.
    const char* names[] = {"data/shadowblob.png", "data/shadowgrad.png", "data/hitdecal.png",
                           "data/hitdecalgrad.png"};
    for (const char* name : names)
        ASSERT_TRUE(testsupport::writeImage(driver, name, core::dimension2du(4, 4), video::SColor(0xFFFFFFFF)));

    // The fixture's node was built before these files existed, so the textures are checked on a
    // new one.
    DecalSceneNode* made = new DecalSceneNode(smgr->getRootSceneNode(), smgr, -2);
    const video::SMaterial* materials[2] = {&made->getMaterial(0), &made->getDecalMaterial()};
    // The index makes no difference here: 3 returns the same shadow material as 0.
    EXPECT_EQ(&made->getMaterial(3), materials[0]);
    for (int m = 0; m < 2; ++m)
    {
        SCOPED_TRACE(m);
        const video::SMaterial& material = *materials[m];
        EXPECT_EQ(s32(material.MaterialType), getDecalMaterialType());
        EXPECT_FALSE(material.Lighting);
        EXPECT_FALSE(material.ZWriteEnable);
        EXPECT_FALSE(material.Wireframe);
        EXPECT_TRUE(material.TextureLayer[0].BilinearFilter);
        EXPECT_FALSE(material.TextureLayer[0].TrilinearFilter);
        EXPECT_EQ(material.BlendOperation, video::EBO_ADD);
        for (int layer = 0; layer < 2; ++layer)
        {
            ASSERT_NE(material.getTexture(layer), nullptr);
            const std::string path = material.getTexture(layer)->getName().getPath().c_str();
            const std::string wanted = names[2 * m + layer];
            // The driver may keep a longer path, so the ends are compared. The min keeps the
            // subtraction from wrapping below zero when the path is shorter than the name.
            EXPECT_EQ(path.substr(path.size() - std::min(path.size(), wanted.size())), wanted);
        }
    }
    // remove gives up the parent's reference and drop the one from new; both are needed for the
    // node to be freed.
    made->remove();
    made->drop();
}

TEST_F(DecalNodeFixture, MissingTexturesLeaveTheLayersEmpty)
{
    // An empty directory, so none of the texture files can be found.
    testsupport::ScratchDir scratch;
    DecalSceneNode* made = new DecalSceneNode(smgr->getRootSceneNode(), smgr, -2);
    // A missing file leaves the layer null and the node usable; construction does not fail.
    EXPECT_EQ(made->getMaterial(0).getTexture(0), nullptr);
    EXPECT_EQ(made->getDecalMaterial().getTexture(1), nullptr);
    made->remove();
    made->drop();
}
