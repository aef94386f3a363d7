// MeshBuildersTest.cpp: box grids and tiled boxes (their counts, order, normals and texture
// coordinates), the ground, mirrored meshes, look-at rotations, the screen quad and the
// red/blue swap.
#include "scene/MeshBuilders.h"

#include "NullDevice.h"

#include <cmath>
#include <vector>

using namespace irr;

namespace
{
// Returns a borrowed pointer into frame 0 of the mesh, so the buffer and the vertices read from it
// are valid only until the test drops the mesh.
scene::IMeshBuffer* onlyBuffer(scene::IAnimatedMesh* mesh)
{
    return mesh->getMesh(0)->getMeshBuffer(0);
}

// getVertices() hands back untyped memory, so the cast holds only for buffers of standard
// S3DVertex vertices. With a larger vertex type the stride would be wrong and the positions would
// be garbage.
const video::S3DVertex* verticesOf(const scene::IMeshBuffer* buffer)
{
    return static_cast<const video::S3DVertex*>(buffer->getVertices());
}

// Fixes what the geometry tests don't vary: no material, white vertices and one texture repeat
// across the face with no offset. The caller owns the returned mesh and has to drop it.
scene::IAnimatedMesh* plainBox(const core::vector3df& size, float subdivision, bool isCount, uint32_t mask)
{
    return buildTiledBoxMesh(size, subdivision, isCount, nullptr, mask, video::SColor(0xFFFFFFFF), true,
                             core::dimension2df(1, 1), core::vector2df(0, 0));
}

// Compares the straight-line distance, not the components one by one. A NaN component makes the
// distance NaN and the comparison false, so a broken vector fails the expectation instead of
// slipping through.
bool near(const core::vector3df& a, const core::vector3df& b, float tolerance = 1e-5f)
{
    return a.getDistanceFrom(b) <= tolerance;
}

// The geometric normal of every triangle points along the normal its vertices carry.
void expectTrianglesFaceTheirNormals(const scene::IMeshBuffer* buffer)
{
    const video::S3DVertex* v = verticesOf(buffer);
    const u16* idx = buffer->getIndices();
    // Written as t + 2 < count because the count is unsigned: count - 2 would wrap to a huge
    // number for an empty buffer, whereas this form simply runs no pass.
    for (u32 t = 0; t + 2 < buffer->getIndexCount(); t += 3)
    {
        const core::vector3df cross = (v[idx[t + 1]].Pos - v[idx[t]].Pos).crossProduct(v[idx[t + 2]].Pos - v[idx[t]].Pos);
        // A triangle without area has no direction to compare, so it is skipped rather than
        // reported as facing the wrong way.
        if (cross.getLengthSQ() == 0.0f)
            continue;
        // The comparison is strict, so a normal lying in the triangle's own plane fails as well as
        // one pointing backwards. The normal of the triangle's first vertex stands for all three.
        EXPECT_GT(cross.dotProduct(v[idx[t]].Normal), 0.0f) << "triangle " << t / 3;
    }
}
}

// ---- tiled box: counts ----

struct BoxCountCase
{
    const char* name;
    core::vector3df size;
    // Read in two ways: with isCount false it is the wanted tile size in world units, with isCount
    // true it is the number of tiles along both edges of a tiled face.
    float subdivision;
    bool isCount;
    // One bit per face; a clear bit leaves that face as a single quad. The bits do not follow the
    // order of the faces in the buffer: clearing bit 3 of a 2x1x1 box at 0.5 swaps a 15-vertex
    // face for 4 vertices (78 - 15 + 4 = 67), while the fourth face in the buffer has 9.
    uint32_t mask;
    u32 vertices;
    u32 triangles;
};

// A face of cw x ch tiles has (cw + 1) x (ch + 1) vertices and 2 x cw x ch triangles, and faces
// share no vertices. For 2x1x1 at 0.5, four faces are 4 x 2 tiles (15 vertices, 16 triangles) and
// two are 2 x 2 (9 and 8): 60 + 18 = 78 vertices, 64 + 16 = 80 triangles. A guide of 0.3 on a unit
// edge gives 3.33, so 4 tiles and 25 vertices a face, 150 in all.
const BoxCountCase boxCountCases[] = {
    //  name                                     size           subdiv   count  mask  verts  tris
    {"2x1x1 at 0.5, every face tiled",          {2, 1, 1},     0.5f,    false, 0x3F,  78,    80},
    {"2x1x1 at 0.5, bottom one quad (0x37)",    {2, 1, 1},     0.5f,    false, 0x37,  67,    66},
    {"no face tiled",                           {2, 1, 1},     0.5f,    false, 0x00,  24,    12},
    {"count 0.4 rounds to 0, raised to 1",      {2, 1, 1},     0.4f,    true,  0x3F,  24,    12},
    {"count 2.6 rounds to 3",                   {2, 1, 1},     2.6f,    true,  0x3F,  96,    108},
    {"count applies only to tiled faces",       {1, 1, 1},     2.0f,    true,  0x01,  29,    18},
    {"size guide 0 means 0.5",                  {2, 1, 1},     0.0f,    false, 0x3F,  78,    80},
    {"negative size guide means 0.5",           {2, 1, 1},     -3.0f,   false, 0x3F,  78,    80},
    {"NaN size guide means 0.5",                {2, 1, 1},     NAN,     false, 0x3F,  78,    80},
    {"guide 0.3 rounds tile counts up",         {1, 1, 1},     0.3f,    false, 0x3F,  150,   192},
    {"guide larger than the box: one tile",     {1, 1, 1},     5.0f,    false, 0x3F,  24,    12},
};

TEST(TiledBox, VertexAndTriangleCountsFollowTheTiling)
{
    for (const BoxCountCase& c : boxCountCases)
    {
        SCOPED_TRACE(c.name);
        scene::IAnimatedMesh* mesh = plainBox(c.size, c.subdivision, c.isCount, c.mask);
        // The fatal ASSERT forms stop the test here, because the lines below dereference the mesh
        // and its first buffer.
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->getMesh(0)->getMeshBufferCount(), 1u);
        scene::IMeshBuffer* buffer = onlyBuffer(mesh);
        EXPECT_EQ(buffer->getVertexCount(), c.vertices);
        EXPECT_EQ(buffer->getIndexCount(), c.triangles * 3);
        // boxTiling must predict what the builder really produces. Both are held to the same
        // table, so a change to the rounding in one of them alone shows up here.
        EXPECT_EQ(boxTiling(c.size, c.subdivision, c.isCount, c.mask).vertexCount(), c.vertices);
        expectTrianglesFaceTheirNormals(buffer);
        mesh->drop();
    }
}

// Sizes and subdivisions that would need far more than 16-bit indices, or overflow a 32-bit
// vertex count, are thinned to fit one buffer; nothing is left without finite positions.
struct BoxCapCase
{
    const char* name;
    core::vector3df size;
    float subdivision;
    bool isCount;
};

// At 0.5 a 100-unit edge wants 200 tiles, so a face wants 201 x 201 = 40401 vertices and the box
// 242406, against the 65536 that 16-bit indices can reach. The 1e7 cube wants 2e7 tiles an edge,
// whose square no longer fits in 32 bits. The exact thinned counts are left open; the test checks
// bounds.
const BoxCapCase boxCapCases[] = {
    {"100-unit cube at 0.5",               {100, 100, 100}, 0.5f,   false},
    {"huge cube: counts at their cap",     {1e7f, 1e7f, 1e7f}, 0.5f, false},
    {"tiny size guide",                    {2, 2, 2},       1e-30f, false},
    {"count of a billion",                 {1, 1, 1},       1e9f,   true},
    {"count beyond every integer",         {1, 1, 1},       1e30f,  true},
    {"infinite count",                     {1, 1, 1},       INFINITY, true},
};

TEST(TiledBox, OversizedBoxesAreThinnedToOneSixteenBitBuffer)
{
    for (const BoxCapCase& c : boxCapCases)
    {
        SCOPED_TRACE(c.name);
        const BoxTiling tiling = boxTiling(c.size, c.subdivision, c.isCount, allBoxFaces);
        EXPECT_LE(tiling.vertexCount(), maxBufferVertices);
        // 24 is six faces of four vertices, the count of a box with no tiling at all.
        EXPECT_GT(tiling.vertexCount(), 24u);   // still tiled, not collapsed to single quads
        scene::IAnimatedMesh* mesh = plainBox(c.size, c.subdivision, c.isCount, allBoxFaces);
        scene::IMeshBuffer* buffer = onlyBuffer(mesh);
        EXPECT_EQ(buffer->getVertexCount(), tiling.vertexCount());
        // This finds indices past the end of the vertex array. An index that wrapped at 16 bits
        // would look valid here, so it is the vertex limit checked above that rules wrapping out.
        u32 maxIndex = 0;
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            maxIndex = std::max<u32>(maxIndex, buffer->getIndices()[i]);
        EXPECT_LT(maxIndex, buffer->getVertexCount());
        mesh->drop();
    }
}

// With all edges zero, a texture step or tile size computed by dividing by the face length would
// be 0 / 0. isfinite rejects both NaN and infinity, so either result is caught in positions and in
// texture coordinates. The mask 0x3B leaves one face untiled, so both kinds of face are covered.
TEST(TiledBox, ZeroSizedBoxHasNoNonFinitePositions)
{
    scene::IAnimatedMesh* mesh = plainBox(core::vector3df(0, 0, 0), 0.5f, false, 0x3B);
    scene::IMeshBuffer* buffer = onlyBuffer(mesh);
    const video::S3DVertex* v = verticesOf(buffer);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        EXPECT_TRUE(std::isfinite(v[i].Pos.X) && std::isfinite(v[i].Pos.Y) && std::isfinite(v[i].Pos.Z)) << i;
        EXPECT_TRUE(std::isfinite(v[i].TCoords.X) && std::isfinite(v[i].TCoords.Y)) << i;
    }
    mesh->drop();
}

// ---- tiled box: order, first vertices and normals ----

struct FaceLayout
{
    const char* name;
    u32 vertices;             // (cw + 1) x (ch + 1)
    core::vector3df first;    // column 0, row 0
    core::vector3df second;   // column 0, row 1: rows run inside columns
    core::vector3df normal;
};

// A 2 x 1 x 1 box at 0.5: the faces come in the order -Z, +Z, -X, +X, +Y, -Y.
const FaceLayout boxFaces[] = {
    //  name   verts  first                  second                 normal
    {"-Z",     15,    {-1, 0.5f, -0.5f},     {-1, 0, -0.5f},        {0, 0, -1}},
    {"+Z",     15,    {1, 0.5f, 0.5f},       {1, 0, 0.5f},          {0, 0, 1}},
    {"-X",     9,     {-1, 0.5f, 0.5f},      {-1, 0, 0.5f},         {-1, 0, 0}},
    {"+X",     9,     {1, 0.5f, -0.5f},      {1, 0, -0.5f},         {1, 0, 0}},
    {"+Y",     15,    {-1, 0.5f, 0.5f},      {-1, 0.5f, 0},         {0, 1, 0}},
    {"-Y",     15,    {-1, -0.5f, -0.5f},    {-1, -0.5f, 0},        {0, -1, 0}},
};

// Walks the buffer with a running start index, adding each face's vertex count: the faces begin at
// 0, 15, 30, 39, 48 and 63, and the walk must end at 78. Code that addresses a face by its vertex
// range depends on this order.
TEST(TiledBox, FacesComeInFixedOrderWithOutwardNormals)
{
    scene::IAnimatedMesh* mesh = plainBox(core::vector3df(2, 1, 1), 0.5f, false, allBoxFaces);
    scene::IMeshBuffer* buffer = onlyBuffer(mesh);
    const video::S3DVertex* v = verticesOf(buffer);
    u32 start = 0;
    for (const FaceLayout& face : boxFaces)
    {
        SCOPED_TRACE(face.name);
        // Checked before reading, since a buffer that is too short would otherwise send the
        // indexing below past its end.
        ASSERT_LE(start + face.vertices, buffer->getVertexCount());
        EXPECT_TRUE(near(v[start].Pos, face.first)) << v[start].Pos.X << " " << v[start].Pos.Y << " " << v[start].Pos.Z;
        // The second vertex pins the direction of the grid. On the side faces it is one tile
        // lower, from Y 0.5 to 0; on the top face it is one tile towards -Z.
        EXPECT_TRUE(near(v[start + 1].Pos, face.second));
        for (u32 i = start; i < start + face.vertices; ++i)
        {
            EXPECT_TRUE(near(v[i].Normal, face.normal)) << "vertex " << i;
            // Every vertex lies in the face's plane, half the box out along the normal.
            const float half = std::fabs(face.normal.dotProduct(core::vector3df(1, 0.5f, 0.5f)));
            // The dot product with the outward normal is positive on both sides of the box: for -X
            // it is (-1) x (-1) = 1. A face built on the opposite side would give -1 and fail.
            EXPECT_NEAR(v[i].Pos.dotProduct(face.normal), half, 1e-5f) << "vertex " << i;
        }
        start += face.vertices;
    }
    // No vertices may be left over after the sixth face.
    EXPECT_EQ(start, buffer->getVertexCount());
    // The mesh keeps its own bounding box apart from the vertices, so this fails if the builder
    // does not update it after filling the buffer.
    EXPECT_TRUE(near(mesh->getBoundingBox().MinEdge, core::vector3df(-1, -0.5f, -0.5f)));
    EXPECT_TRUE(near(mesh->getBoundingBox().MaxEdge, core::vector3df(1, 0.5f, 0.5f)));
    mesh->drop();
}

// A count of 1 makes each face one quad, so vertex 3 is the far corner, column 1 and row 1, of the
// first face.
TEST(TiledBox, MaterialAndColourReachTheBuffer)
{
    video::SMaterial material;
    // Wireframe is off in a default material, so finding it set in the buffer proves that the
    // passed material arrived.
    material.Wireframe = true;
    scene::IAnimatedMesh* mesh = buildTiledBoxMesh(core::vector3df(1, 1, 1), 1.0f, true, &material, allBoxFaces,
                                                   video::SColor(0xFF336699), false, core::dimension2df(5, 5),
                                                   core::vector2df(0.25f, 0.75f));
    scene::IMeshBuffer* buffer = onlyBuffer(mesh);
    EXPECT_TRUE(buffer->getMaterial().Wireframe);
    const video::S3DVertex* v = verticesOf(buffer);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_EQ(v[i].Color.color, 0xFF336699u);
    // Repeat (5, 5) over a 1-unit face: the texture runs a fifth further from the offset.
    EXPECT_NEAR(v[0].TCoords.X, 0.25f, 1e-6f);
    // One repeat per 5 units over a 1-unit face advances the texture by 1 / 5 = 0.2: from 0.25 to
    // 0.45 across and from 0.75 to 0.95 down.
    EXPECT_NEAR(v[3].TCoords.X, 0.45f, 1e-6f);
    EXPECT_NEAR(v[3].TCoords.Y, 0.95f, 1e-6f);
    mesh->drop();
}

// ---- face grid ----

TEST(FaceGrid, TextureSpansTheRepeatOrOneRepeatPerLength)
{
    struct Case
    {
        const char* name;
        core::dimension2df tile;
        core::dimension2du count;
        // Chooses the meaning of repeat: true makes it the number of repeats over the whole face,
        // false the length in world units that one repeat covers.
        bool repeatOverFace;
        core::dimension2df repeat;
        core::vector2df offset;
        core::vector2df lastUv;   // column cw, row ch
    };
    // In the first two rows the tile size has no influence: the last coordinate is the offset plus
    // the repeat, 0.25 + 1 = 1.25. In the third the face is 2 x 5 = 10 units by 5 x 1 = 5 units,
    // and with 5 units per repeat that gives 10 / 5 = 2 and 5 / 5 = 1.
    const Case cases[] = {
        {"over the face, repeat 1",      {2, 3}, {5, 2}, true,  {1, 1}, {0.25f, 0.5f}, {1.25f, 1.5f}},
        {"over the face, repeat 3 x 2",  {2, 3}, {5, 2}, true,  {3, 2}, {0, 0},        {3, 2}},
        {"10-unit face, every 5 units",  {2, 5}, {5, 1}, false, {5, 5}, {0, 0},        {2, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IMeshBuffer* buffer = buildFaceMeshBuffer(c.tile, c.count, FacePosY, core::vector3df(0, 0, 0), nullptr,
                                                         video::SColor(0xFFFFFFFF), c.repeatOverFace, c.repeat, c.offset);
        const video::S3DVertex* v = verticesOf(buffer);
        EXPECT_NEAR(v[0].TCoords.X, c.offset.X, 1e-5f);
        EXPECT_NEAR(v[0].TCoords.Y, c.offset.Y, 1e-5f);
        // Rows run inside columns, so the last vertex in the buffer is the far corner, where the
        // texture coordinates have run their full length.
        const video::S3DVertex& last = v[buffer->getVertexCount() - 1];
        EXPECT_NEAR(last.TCoords.X, c.lastUv.X, 1e-5f);
        EXPECT_NEAR(last.TCoords.Y, c.lastUv.Y, 1e-5f);
        buffer->drop();
    }
}

// An out-of-range face number still has to give a usable grid. Two 1-unit tiles each way, centred
// on the origin, span -1 to 1, and the first vertex sits at -X, +Z, the corner where the top face
// of a box also starts.
TEST(FaceGrid, FaceNumbersAboveFiveTakeTheTopFacesAxes)
{
    scene::IMeshBuffer* buffer = buildFaceMeshBuffer(core::dimension2df(1, 1), core::dimension2du(2, 2), 9,
                                                     core::vector3df(0, 0, 0), nullptr, video::SColor(0xFFFFFFFF),
                                                     true, core::dimension2df(1, 1), core::vector2df(0, 0));
    const video::S3DVertex* v = verticesOf(buffer);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_TRUE(near(v[i].Normal, core::vector3df(0, 1, 0)));
    EXPECT_TRUE(near(v[0].Pos, core::vector3df(-1, 0, 1)));
    buffer->drop();
}

TEST(FaceGrid, ZeroCountsAndRepeatsGiveNoInfinities)
{
    scene::IMeshBuffer* buffer = buildFaceMeshBuffer(core::dimension2df(1, 1), core::dimension2du(0, 3), FacePosX,
                                                     core::vector3df(0, 0, 0), nullptr, video::SColor(0xFFFFFFFF),
                                                     true, core::dimension2df(1, 1), core::vector2df(0, 0));
    // Zero columns still leave one line of vertices: (0 + 1) x (3 + 1) = 4. There are no tiles,
    // hence no indices, and a texture step of repeat / count would divide by zero.
    EXPECT_EQ(buffer->getVertexCount(), 4u);
    EXPECT_EQ(buffer->getIndexCount(), 0u);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_TRUE(std::isfinite(verticesOf(buffer)[i].TCoords.X));
    buffer->drop();

    // Here repeat is a length, so zero would be the divisor when the texture coordinates are
    // worked out.
    buffer = buildFaceMeshBuffer(core::dimension2df(1, 1), core::dimension2du(2, 2), FacePosX, core::vector3df(0, 0, 0),
                                 nullptr, video::SColor(0xFFFFFFFF), false, core::dimension2df(0, 0),
                                 core::vector2df(0, 0));
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_TRUE(std::isfinite(verticesOf(buffer)[i].TCoords.X));
    buffer->drop();
}

TEST(FaceGrid, GridBeyondSixteenBitIndicesComesBackEmpty)
{
    // 256 x 256 tiles need 66049 vertices; 255 x 255 need exactly 65536 and still fit.
    scene::IMeshBuffer* tooBig = buildFaceMeshBuffer(core::dimension2df(1, 1), core::dimension2du(256, 256), FacePosY,
                                                     core::vector3df(0, 0, 0), nullptr, video::SColor(0xFFFFFFFF),
                                                     true, core::dimension2df(1, 1), core::vector2df(0, 0));
    // The refusal is an empty buffer, not a null pointer, so the caller can use and drop it like
    // any other.
    EXPECT_EQ(tooBig->getVertexCount(), 0u);
    EXPECT_EQ(tooBig->getIndexCount(), 0u);
    tooBig->drop();
    scene::IMeshBuffer* largest = buildFaceMeshBuffer(core::dimension2df(1, 1), core::dimension2du(255, 255), FacePosY,
                                                      core::vector3df(0, 0, 0), nullptr, video::SColor(0xFFFFFFFF),
                                                      true, core::dimension2df(1, 1), core::vector2df(0, 0));
    EXPECT_EQ(largest->getVertexCount(), 65536u);
    u32 maxIndex = 0;
    for (u32 i = 0; i < largest->getIndexCount(); ++i)
        maxIndex = std::max<u32>(maxIndex, largest->getIndices()[i]);
    // 65535 is the largest value an index can hold. Reaching it exactly shows that the last of the
    // 65536 vertices is used by a triangle.
    EXPECT_EQ(maxIndex, 65535u);
    largest->drop();
}

// ---- ground ----

using GroundTiles = NullDeviceTest;

TEST_F(GroundTiles, CentreBlockAndRingsHaveTheirVertexCounts)
{
    struct Case
    {
        const char* name;
        // Tile size of each ring, innermost first; 0 adds no tiles for that ring.
        float rings[4];
        u32 vertices;
        float reach;   // half the ground's width
    };
    // The centre is 30 units of 2-unit tiles, 15 x 15, so 16 x 16 = 256 vertices. A ring is eight
    // blocks as wide as everything inside it: 30 / 6 = 5 tiles an edge gives 36 vertices a block.
    // The ground triples with each ring, so the reach goes 15, 45, 135, 405, and 90- and 270-unit
    // tiles then fill their blocks with one quad each. In the last row the first ring is left out,
    // yet the second still has 90-unit blocks.
    const Case cases[] = {
        {"centre only",                   {0, 0, 0, 0},       256, 15},
        {"one ring of 6-unit tiles",      {6, 0, 0, 0},       256 + 8 * 36, 45},
        {"the scenario loader's ground",  {6, 90, 270, 0},    256 + 8 * 36 + 8 * 4 + 8 * 4, 405},
        {"a skipped ring still triples",  {0, 90, 0, 0},      256 + 8 * 4, 135},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IMeshSceneNode* node = buildGroundTiles(smgr, 30, 2.0f, c.rings[0], c.rings[1], c.rings[2], c.rings[3],
                                                       video::SMaterial(), core::vector2df(0, 0),
                                                       video::SColor(0xFFFFFFFF), nullptr);
        ASSERT_NE(node, nullptr);
        scene::IMeshBuffer* buffer = node->getMesh()->getMeshBuffer(0);
        EXPECT_EQ(node->getMesh()->getMeshBufferCount(), 1u);
        EXPECT_EQ(buffer->getVertexCount(), c.vertices);
        // Opposite edges on different axes are compared, so a ground that has the right size but
        // is off centre fails too.
        EXPECT_NEAR(buffer->getBoundingBox().MaxEdge.X, c.reach, 1e-3f);
        EXPECT_NEAR(buffer->getBoundingBox().MinEdge.Z, -c.reach, 1e-3f);
        // remove() detaches the node from the scene, which holds the reference to it. The test
        // took none of its own and must not drop the node.
        node->remove();
    }
}

TEST_F(GroundTiles, NodeIsPlacedTexturedAndKeepsVertexColours)
{
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
    image->fill(video::SColor(0xFF808080));
    video::ITexture* texture = driver->addTexture("ground", image);
    // The image came from a create call and is released here; the texture belongs to the driver
    // and is not dropped.
    image->drop();
    video::SMaterial material;
    material.FogEnable = true;

    scene::IMeshSceneNode* node = buildGroundTiles(smgr, 30, 2.0f, 6, 90, 270, 0, material, core::vector2df(5, -7),
                                                   video::SColor(0xFF406080), texture);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getID(), 0x444E4700);
    // The second component of the 2D position becomes Z, and the height stays 0. The offset lives
    // in the node's transform; it is not added to the vertices.
    EXPECT_TRUE(near(node->getPosition(), core::vector3df(5, 0, -7)));
    EXPECT_EQ(node->getMaterial(0).getTexture(0), texture);
    EXPECT_TRUE(node->getMaterial(0).FogEnable);
    // With this setting the lighting takes both diffuse and ambient colour from the vertices, so
    // the colour passed in still shows on a lit ground.
    EXPECT_EQ(node->getMaterial(0).ColorMaterial, video::ECM_DIFFUSE_AND_AMBIENT);
    scene::IMeshBuffer* buffer = node->getMesh()->getMeshBuffer(0);
    EXPECT_EQ(buffer->getHardwareMappingHint_Vertex(), scene::EHM_STATIC);
    const video::S3DVertex* v = verticesOf(buffer);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        EXPECT_EQ(v[i].Color.color, 0xFF406080u);
        EXPECT_TRUE(near(v[i].Normal, core::vector3df(0, 1, 0)));
        EXPECT_FLOAT_EQ(v[i].Pos.Y, 0.0f);
    }
    expectTrianglesFaceTheirNormals(buffer);
}

// A refusal is a null pointer and leaves nothing in the scene. NaN needs its own line because
// every ordered comparison with it is false, so a plain "tile <= 0" check would let it through.
TEST_F(GroundTiles, RefusesEmptyOrUnindexableGrounds)
{
    EXPECT_EQ(buildGroundTiles(smgr, 0, 2.0f, 6, 0, 0, 0, video::SMaterial(), {0, 0}, video::SColor(0xFFFFFFFF), nullptr), nullptr);
    EXPECT_EQ(buildGroundTiles(smgr, 30, 0.0f, 6, 0, 0, 0, video::SMaterial(), {0, 0}, video::SColor(0xFFFFFFFF), nullptr), nullptr);
    EXPECT_EQ(buildGroundTiles(smgr, 30, -1.0f, 0, 0, 0, 0, video::SMaterial(), {0, 0}, video::SColor(0xFFFFFFFF), nullptr), nullptr);
    EXPECT_EQ(buildGroundTiles(smgr, 30, NAN, 0, 0, 0, 0, video::SMaterial(), {0, 0}, video::SColor(0xFFFFFFFF), nullptr), nullptr);
    // 1000 x 1000 tiles, and a ring of 0.01-unit tiles: far past 16-bit indices.
    EXPECT_EQ(buildGroundTiles(smgr, 1000, 1.0f, 0, 0, 0, 0, video::SMaterial(), {0, 0}, video::SColor(0xFFFFFFFF), nullptr), nullptr);
    EXPECT_EQ(buildGroundTiles(smgr, 30, 2.0f, 0.01f, 0, 0, 0, video::SMaterial(), {0, 0}, video::SColor(0xFFFFFFFF), nullptr), nullptr);
    // Searching the scene by type shows that no half-built node was attached before a refusal.
    core::array<scene::ISceneNode*> meshes;
    smgr->getSceneNodesFromType(scene::ESNT_MESH, meshes);
    EXPECT_EQ(meshes.size(), 0u);
}

// The ring leaves out the middle block, so block 4 is the one to the right of the gap. The order
// is by Z from back to front and by X within a row.
TEST(GroundRing, EightBlocksAroundTheMiddleInRowOrder)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    addGroundTileRing(buffer, core::dimension2df(2, 3), core::dimension2du(2, 1), video::SColor(0xFFFFFFFF), true,
                      core::dimension2df(2, 2));
    // Each block is 2 x 1 tiles of 2 x 3: 4 wide, 3 deep, 6 vertices.
    ASSERT_EQ(buffer->getVertexCount(), 48u);
    const core::vector3df centres[8] = {{-4, 0, -3}, {0, 0, -3}, {4, 0, -3}, {-4, 0, 0},
                                        {4, 0, 0},   {-4, 0, 3}, {0, 0, 3},  {4, 0, 3}};
    // The vertices of a regular grid average to its centre. Block 0 has X at -6, -4, -2 and Z at
    // -4.5, -1.5, which gives (-4, 0, -3).
    for (u32 block = 0; block < 8; ++block)
    {
        core::vector3df sum(0, 0, 0);
        for (u32 i = 0; i < 6; ++i)
            sum += buffer->Vertices[block * 6 + i].Pos;
        EXPECT_TRUE(near(sum / 6.0f, centres[block])) << "block " << block;
    }
    // A null buffer has to be ignored; the check is that the call returns.
    addGroundTileRing(nullptr, core::dimension2df(1, 1), core::dimension2du(1, 1), video::SColor(0xFFFFFFFF), true,
                      core::dimension2df(1, 1));
    buffer->drop();
}

// ---- mirrored limb ----

using MirroredMesh = NullDeviceTest;

TEST_F(MirroredMesh, MirrorsPositionsAndNormalsAndKeepsSurfacesOutward)
{
    scene::IAnimatedMesh* limb = plainBox(core::vector3df(1, 2, 0.5f), 0.5f, false, allBoxFaces);
    scene::IMeshManipulator* manipulator = smgr->getMeshManipulator();
    // Moves and turns the limb well away from the X = 0 plane. A centred, unrotated box mirrors
    // onto itself, and the comparison below could not tell a mirrored copy from a plain one.
    core::matrix4 offset;
    offset.setTranslation(core::vector3df(3, 1, -2));
    offset.setRotationDegrees(core::vector3df(10, 30, 5));
    manipulator->transform(limb, offset);
    // transform() moves the positions but leaves the normals unrotated, so they are rebuilt here,
    // flat per face, before they serve as the reference.
    manipulator->recalculateNormals(limb, false, false);
    const scene::IMeshBuffer* original = onlyBuffer(limb);

    scene::IMesh* mirrored = createMirroredMesh(manipulator, limb);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NE(mirrored, limb->getMesh(0));
    // The caller gets the sole reference, so the single drop below frees the copy.
    EXPECT_EQ(mirrored->getReferenceCount(), 1);
    const scene::IMeshBuffer* copy = mirrored->getMeshBuffer(0);
    ASSERT_EQ(copy->getVertexCount(), original->getVertexCount());
    for (u32 i = 0; i < copy->getVertexCount(); ++i)
    {
        const core::vector3df& p = verticesOf(original)[i].Pos;
        const core::vector3df& n = verticesOf(original)[i].Normal;
        EXPECT_TRUE(near(verticesOf(copy)[i].Pos, core::vector3df(-p.X, p.Y, p.Z))) << i;
        EXPECT_TRUE(near(verticesOf(copy)[i].Normal, core::vector3df(-n.X, n.Y, n.Z))) << i;
    }
    // Negating X also reverses the winding. The triangle (0,0,0), (1,0,0), (0,1,0) has a cross
    // product along +Z; with X negated it points along -Z, although the mirrored normal is still
    // +Z. The copy passes only if the order of its indices is reversed as well.
    expectTrianglesFaceTheirNormals(copy);
    // Mirroring swaps the ends of the X range, so the new maximum is the old minimum negated.
    EXPECT_NEAR(mirrored->getBoundingBox().MaxEdge.X, -limb->getBoundingBox().MinEdge.X, 1e-5f);
    // The source is untouched.
    EXPECT_GT(verticesOf(original)[0].Pos.X, 0.0f);
    mirrored->drop();
    limb->drop();
    EXPECT_EQ(createMirroredMesh(manipulator, nullptr), nullptr);
}

// ---- look-at rotation ----

TEST(LookAtRotation, TurnsPlusZTowardsTheTarget)
{
    struct Case
    {
        const char* name;
        core::vector3df from, to;
    };
    const Case cases[] = {
        {"along +Z",          {0, 0, 0},  {0, 0, 5}},
        {"along +X",          {0, 0, 0},  {3, 0, 0}},
        {"back along -Z",     {0, 0, 0},  {0, 0, -2}},
        {"up and to the side", {1, 2, 3}, {4, 6, 5}},
        {"down and behind",   {0, 5, 0},  {-1, 1, -3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        core::matrix4 rotation;
        rotation.setRotationDegrees(lookAtRotation(c.from, c.to));
        core::vector3df forward(0, 0, 1);
        rotation.rotateVect(forward);
        EXPECT_TRUE(near(forward, (c.to - c.from).normalize(), 1e-4f))
            << forward.X << " " << forward.Y << " " << forward.Z;
    }
}

// When the target is straight above or below, X and Z do not differ and the heading is undefined,
// so yaw is fixed at 0. Pitch is 90 for down and -90 for up; identical points take the upward
// answer instead of producing NaN.
TEST(LookAtRotation, StraightUpOrDownHasFixedAnswers)
{
    EXPECT_TRUE(near(lookAtRotation({0, 0, 0}, {0, -5, 0}), core::vector3df(90, 0, 0)));
    EXPECT_TRUE(near(lookAtRotation({0, 0, 0}, {0, 5, 0}), core::vector3df(-90, 0, 0)));
    EXPECT_TRUE(near(lookAtRotation({1, 1, 1}, {1, 1, 1}), core::vector3df(-90, 0, 0)));
    // The fixed answers point the same way as the general rule would.
    core::matrix4 rotation;
    rotation.setRotationDegrees(core::vector3df(90, 0, 0));
    core::vector3df forward(0, 0, 1);
    rotation.rotateVect(forward);
    EXPECT_TRUE(near(forward, core::vector3df(0, -1, 0), 1e-5f));
}

// ---- coloured quad ----

TEST(ColoredQuad, BlendsOnlyWhenSomeColourIsTranslucent)
{
    const core::dimension2du screen(320, 480);
    const video::SColor translucent[2] = {video::SColor(255, 10, 20, 30), video::SColor(128, 40, 50, 60)};
    ColoredQuad quad = makeColoredQuad(screen, translucent, nullptr, nullptr, 2);
    EXPECT_EQ(quad.material.MaterialType, video::EMT_ONETEXTURE_BLEND);
    EXPECT_FALSE(quad.material.Lighting);
    EXPECT_EQ(quad.material.DiffuseColor, translucent[0]);
    // The blend factors are packed into the single float MaterialTypeParam, so they have to be
    // unpacked before they can be compared.
    video::E_BLEND_FACTOR source, destination;
    video::E_MODULATE_FUNC modulate;
    u32 alphaSource;
    video::unpack_textureBlendFunc(source, destination, modulate, alphaSource, quad.material.MaterialTypeParam);
    EXPECT_EQ(source, video::EBF_SRC_ALPHA);
    EXPECT_EQ(destination, video::EBF_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(modulate, video::EMFN_MODULATE_1X);
    EXPECT_TRUE(alphaSource & video::EAS_VERTEX_COLOR);   // the alpha lives in the vertex colours
    EXPECT_EQ(quad.vertices[0].Color, translucent[0]);
    EXPECT_EQ(quad.vertices[1].Color, translucent[1]);
    // With fewer colours than corners, the last colour fills the rest: two colours give first,
    // second, second, second.
    EXPECT_EQ(quad.vertices[2].Color, translucent[1]);
    EXPECT_EQ(quad.vertices[3].Color, translucent[1]);

    const video::SColor opaque[2] = {video::SColor(255, 1, 2, 3), video::SColor(255, 4, 5, 6)};
    quad = makeColoredQuad(screen, opaque, nullptr, nullptr, 2);
    EXPECT_EQ(quad.material.MaterialType, video::EMT_SOLID);

    // A count of 3 with no array must not lead to a read through the null pointer; the corners
    // fall back to white.
    quad = makeColoredQuad(screen, nullptr, nullptr, nullptr, 3);   // no array: no colours
    EXPECT_EQ(quad.material.MaterialType, video::EMT_SOLID);
    for (const video::S3DVertex& v : quad.vertices)
        EXPECT_EQ(v.Color.color, 0xFFFFFFFFu);
    // The reverse case: the array is valid but a negative count means that none of it is used.
    quad = makeColoredQuad(screen, opaque, nullptr, nullptr, -4);
    EXPECT_EQ(quad.vertices[0].Color.color, 0xFFFFFFFFu);
}

// The colour's alpha of 100 would select blending if no material were given, so keeping the
// additive type shows that the caller's material wins. Lighting is on in a default material and
// likewise has to stay on.
TEST(ColoredQuad, CoversTheScreenWithTheTextureRectangle)
{
    const core::rectf uv(0.1f, 0.2f, 0.7f, 0.9f);
    video::SMaterial given;
    given.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
    const video::SColor colour(100, 1, 2, 3);
    ColoredQuad quad = makeColoredQuad(core::dimension2du(320, 480), &colour, &given, &uv, 1);
    EXPECT_EQ(quad.material.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);   // a given material is kept
    EXPECT_TRUE(quad.material.Lighting);
    // Corners run top left, top right, bottom left, bottom right, in pixels with Y growing
    // downwards.
    const core::vector3df corners[4] = {{0, 0, 0}, {320, 0, 0}, {0, 480, 0}, {320, 480, 0}};
    const core::vector2df coords[4] = {{0.1f, 0.2f}, {0.7f, 0.2f}, {0.1f, 0.9f}, {0.7f, 0.9f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(near(quad.vertices[i].Pos, corners[i])) << i;
        EXPECT_NEAR(quad.vertices[i].TCoords.X, coords[i].X, 1e-6f);
        EXPECT_NEAR(quad.vertices[i].TCoords.Y, coords[i].Y, 1e-6f);
    }
    // Both triangles share the diagonal from vertex 1 to vertex 2. Starting the second one at 3
    // and going back through 2 keeps the same winding as the first, so culling treats both halves
    // alike.
    const u16 expected[6] = {0, 1, 2, 3, 2, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(quad.indices[i], expected[i]);
}

using ColoredQuadDraw = NullDeviceTest;

// The driver reports the primitives of the last finished frame, so the draw has to sit between
// beginScene and endScene, and the count is read after the frame is closed.
TEST_F(ColoredQuadDraw, DrawsTwoTriangles)
{
    const video::SColor colour(255, 255, 0, 0);
    driver->beginScene(true, true, video::SColor(0));
    drawColoredQuad(driver, &colour, nullptr, nullptr, 1);
    driver->endScene();
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 2u);
}

// ---- red/blue swap ----

using RedBlueSwap = NullDeviceTest;

TEST_F(RedBlueSwap, SwapsInTheImagesOwnFormat)
{
    struct Case
    {
        const char* name;
        video::ECOLOR_FORMAT format;
        video::SColor before, after;
    };
    // Red and blue differ in each row, so an untouched image fails. The 16-bit rows use multiples
    // of 8 for red and blue, which fit in 5 bits without losing anything.
    const Case cases[] = {
        {"32-bit",        video::ECF_A8R8G8B8, video::SColor(200, 0x10, 0x20, 0x30), video::SColor(200, 0x30, 0x20, 0x10)},
        {"24-bit",        video::ECF_R8G8B8,   video::SColor(255, 0x10, 0x20, 0x30), video::SColor(255, 0x30, 0x20, 0x10)},
        {"16-bit 5-6-5",  video::ECF_R5G6B5,   video::SColor(255, 0xF8, 0x80, 0x00), video::SColor(255, 0x00, 0x80, 0xF8)},
        {"16-bit 1-5-5-5", video::ECF_A1R5G5B5, video::SColor(255, 0x08, 0x40, 0xF8), video::SColor(255, 0xF8, 0x40, 0x08)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An odd width: rows of a 24-bit image are not whole 32-bit words, so a walk in
        // 32-bit pixels would run past the end or leave the last pixels wrong.
        video::IImage* image = driver->createImage(c.format, core::dimension2du(5, 3));
        // The whole image is filled, so that a mistake at the end of a row or in the last row
        // shows up.
        for (u32 y = 0; y < 3; ++y)
            for (u32 x = 0; x < 5; ++x)
                image->setPixel(x, y, c.before);
        swapRedBlue(image);
        // The expected pixel goes through the same format, so 5-bit rounding cancels out.
        video::IImage* reference = driver->createImage(c.format, core::dimension2du(1, 1));
        reference->setPixel(0, 0, c.after);
        const video::SColor expected = reference->getPixel(0, 0);
        reference->drop();
        for (u32 y = 0; y < 3; ++y)
        {
            for (u32 x = 0; x < 5; ++x)
            {
                // Channels are compared one by one so that a failure names the wrong one; green
                // and alpha have to come through the swap unchanged.
                const video::SColor got = image->getPixel(x, y);
                EXPECT_EQ(got.getRed(), expected.getRed()) << x << "," << y;
                EXPECT_EQ(got.getGreen(), expected.getGreen()) << x << "," << y;
                EXPECT_EQ(got.getBlue(), expected.getBlue()) << x << "," << y;
                EXPECT_EQ(got.getAlpha(), expected.getAlpha()) << x << "," << y;
            }
        }
        image->drop();
    }
    // A null image is accepted and does nothing; returning from the call is the whole check.
    swapRedBlue(nullptr);
}
