// VertexColorFileTest.cpp: ".vao" files: a hand-made fixture laid on a box, the colour
// arithmetic, damaged files, and pairing records with the nodes of a scene.
#include "scene/VertexColorFile.h"

#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/MeshBuilders.h"

#include "NullDevice.h"

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace
{
// Builds ".vao" bytes field by field.
struct VaoBytes
{
    // The bytes built so far. The methods append to them and return the builder, so calls chain in
    // file order. Nothing checks the counts passed in, which lets tests build files whose counts
    // do not match their contents.
    std::string bytes;

    VaoBytes& u8(uint8_t v)
    {
        bytes.push_back(char(v));
        return *this;
    }
    // Appends the value lowest byte first, whatever the byte order of the machine: 1 becomes 01 00
    // 00 00. Inside this struct u8 and u32 name these methods, not the engine's integer types.
    VaoBytes& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // Writes 12 bytes: the four-byte tag, the version and the record count. The first tag byte is
    // a parameter of its own so that a test can vary it.
    VaoBytes& header(uint32_t records, uint32_t version = 1, char first = 'Q')
    {
        bytes.push_back(first);
        bytes += "SVC";
        return u32(version).u32(records);
    }
    // Writes 12 bytes. The flag goes between the id and the buffer count, which is not the order
    // of the parameters.
    VaoBytes& record(uint32_t nodeId, uint32_t buffers, uint32_t flag = 0)
    {
        return u32(nodeId).u32(flag).u32(buffers);
    }
    // Writes one buffer in format 1: the format byte, the colour count, then three bytes a colour.
    // Two colours take 5 + 6 = 11 bytes.
    VaoBytes& rgb(const std::vector<VertexRGB>& colours)
    {
        u8(1).u32(uint32_t(colours.size()));
        for (const VertexRGB& c : colours)
            u8(c.r).u8(c.g).u8(c.b);
        return *this;
    }
    // Writes one buffer in format 0, with one byte for each vertex; 24 vertices take 5 + 24 = 29
    // bytes.
    VaoBytes& grey(uint32_t count, uint8_t value)
    {
        u8(0).u32(count);
        for (uint32_t i = 0; i < count; ++i)
            u8(value);
        return *this;
    }
};

// Adds a reader for in-memory files to the null device fixture. The tests build bytes with
// VaoBytes, read them into a VertexColorFile, lay the records on meshes and compare vertex
// colours.
class VertexColorTest : public NullDeviceTest
{
protected:
    bool read(VertexColorFile& file, const std::string& bytes)
    {
        // The memory file works on the string's own buffer. The last argument, false, leaves that
        // memory with the string, so dropping the file does not free it; the cast is needed
        // because the engine takes a non-const pointer.
        io::IReadFile* in = device->getFileSystem()->createMemoryReadFile(const_cast<char*>(bytes.data()), s32(bytes.size()), "test.vao", false);
        const bool ok = file.read(in);
        in->drop();
        return ok;
    }
};

// The caller gets a reference of its own and must drop it. The box has four vertices on each of
// its six faces.
scene::IAnimatedMesh* unitBox(video::SColor colour)
{
    // Count 1 on every face: 24 vertices.
    return buildTiledBoxMesh(core::vector3df(1, 1, 1), 1.0f, true, nullptr, allBoxFaces, colour, true,
                             core::dimension2df(1, 1), core::vector2df(0, 0));
}

// The cast is right for buffers of standard vertices and is not checked, so do not pass a buffer
// of another vertex type.
video::S3DVertex* verticesOf(scene::IMeshBuffer* buffer)
{
    return static_cast<video::S3DVertex*>(buffer->getVertices());
}

scene::IMeshBuffer* bufferOf(scene::IAnimatedMesh* mesh)
{
    return mesh->getMesh(0)->getMeshBuffer(0);
}
}

TEST_F(VertexColorTest, HandMadeFileColoursABox)
{
    std::vector<VertexRGB> colours;
    // The red values stop at 230, so they fit a byte, and red and green differ from vertex to
    // vertex. A colour laid on the wrong vertex therefore shows up.
    for (u32 i = 0; i < 24; ++i)
        colours.push_back({u8(i * 10), u8(255 - i), 128});
    VaoBytes bytes;
    bytes.header(1).record(5, 1).rgb(colours);
    VertexColorFile file;
    ASSERT_TRUE(read(file, bytes.bytes));
    ASSERT_EQ(file.getMeshCount(), 1u);
    EXPECT_EQ(file.getMesh(0).nodeId, 5u);
    ASSERT_EQ(file.getMesh(0).buffers.size(), 1u);

    // Modulate: the file tints the box's own colour; the alpha stays the box's.
    scene::IAnimatedMesh* box = unitBox(video::SColor(0x40FF8000));
    // Taken before the colours are applied, because the check is that the number moves.
    const u32 changedBefore = bufferOf(box)->getChangedID_Vertex();
    file.getMesh(0).applyTo(box->getMesh(0), true);
    EXPECT_NE(bufferOf(box)->getChangedID_Vertex(), changedBefore);   // hardware copies refresh
    for (u32 i = 0; i < 24; ++i)
    {
        const video::SColor& c = verticesOf(bufferOf(box))[i].Color;
        EXPECT_EQ(c.getAlpha(), 0x40u) << i;
        EXPECT_EQ(c.getRed(), u32(std::lround(colours[i].r * 255 / 255.0))) << i;
        // The box's green is 128. Vertex 0 has 255 in the file and stays 128; vertex 1 has 254,
        // and 254 x 128 / 255 = 127.498 rounds to 127.
        EXPECT_EQ(c.getGreen(), u32(std::lround(colours[i].g * 128 / 255.0))) << i;
        // The box has no blue, so the file's 128 is multiplied by 0.
        EXPECT_EQ(c.getBlue(), 0u) << i;
    }
    // Replace: the file's colours as they are, alpha still kept.
    file.getMesh(0).applyTo(box->getMesh(0), false);
    for (u32 i = 0; i < 24; ++i)
    {
        const video::SColor& c = verticesOf(bufferOf(box))[i].Color;
        EXPECT_EQ(c, video::SColor(0x40, colours[i].r, colours[i].g, colours[i].b)) << i;
    }
    box->drop();
}

TEST_F(VertexColorTest, GreyRecordsColourAllThreeChannels)
{
    VaoBytes bytes;
    bytes.header(1).record(1, 1).grey(24, 0x80);
    VertexColorFile file;
    ASSERT_TRUE(read(file, bytes.bytes));
    scene::IAnimatedMesh* box = unitBox(video::SColor(0xFFFFFFFF));
    file.getMesh(0).applyTo(box->getMesh(0), true);
    // White times 0x80 is 0x80 in all three channels, and the opaque alpha is kept.
    for (u32 i = 0; i < 24; ++i)
        EXPECT_EQ(verticesOf(bufferOf(box))[i].Color.color, 0xFF808080u) << i;
    box->drop();
}

// The modulation is the rounded product over 255 for every pair of bytes.
TEST_F(VertexColorTest, ModulateIsTheRoundedProductOver255)
{
    // Vertex b holds grey b, so one pass with file value a tests 256 products, and the outer loop
    // covers all 65536 pairs.
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    for (u32 b = 0; b < 256; ++b)
        buffer->Vertices.push_back(video::S3DVertex(core::vector3df(0, 0, 0), core::vector3df(0, 1, 0),
                                                    video::SColor(255, b, b, b), core::vector2df(0, 0)));
    // Mismatches are counted and checked once, so a wrong formula gives one failure instead of
    // thousands.
    u32 wrong = 0;
    for (u32 a = 0; a < 256; ++a)
    {
        for (u32 b = 0; b < 256; ++b)
            buffer->Vertices[b].Color.set(255, b, b, b);
        VaoBytes bytes;
        bytes.header(1).record(0, 1).grey(256, u8(a));
        VertexColorFile file;
        ASSERT_TRUE(read(file, bytes.bytes));
        file.getMesh(0).buffers[0].applyTo(buffer, true);
        for (u32 b = 0; b < 256; ++b)
        {
            // Computed in floating point, apart from the code under test. For 1 x 128 the quotient
            // is 0.502, which rounds to 1, where plain truncation would give 0.
            const u32 expected = u32(std::floor(a * b / 255.0 + 0.5));
            if (buffer->Vertices[b].Color.getRed() != expected)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0u);
    buffer->drop();
}

// Rejection does not empty the object: records read whole before the fault stay in it. That is why
// the case with flag 2 in its second record returns false yet keeps one.
TEST_F(VertexColorTest, AcceptsOrRejectsWholeFiles)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool accepted;
        // How many records getMeshCount() reports after the read, whether it succeeded or not.
        u32 recordsKept;
    };
    const std::vector<VertexRGB> two = {{1, 2, 3}, {4, 5, 6}};
    // The last two cases differ in what is kept. A record needs at least 12 bytes, so two need 24.
    // With 23 bytes after the header the count itself is refused and nothing is kept; with 31 the
    // first record is read before the second fails.
    const Case cases[] = {
        {"first tag byte not examined",   VaoBytes().header(1, 1, '\0').record(3, 1).rgb(two).bytes, true, 1},
        {"no records",                    VaoBytes().header(0).bytes, true, 0},
        {"flag 1 is allowed",             VaoBytes().header(1).record(3, 1, 1).rgb(two).bytes, true, 1},
        {"trailing bytes are ignored",    VaoBytes().header(1).record(3, 0).u32(0xDEADBEEF).bytes, true, 1},
        {"version 2",                     VaoBytes().header(1, 2).record(3, 0).bytes, false, 0},
        {"wrong tag",                     std::string("QSVX") + VaoBytes().u32(1).u32(0).bytes, false, 0},
        {"header cut short",              VaoBytes().header(1).bytes.substr(0, 9), false, 0},
        {"flag 2",                        VaoBytes().header(2).record(3, 0).record(4, 0, 2).bytes, false, 1},
        {"colour format 2",               VaoBytes().header(1).record(3, 1).u8(2).u32(0).bytes, false, 0},
        {"more records than bytes",       VaoBytes().header(0xFFFFFFFF).record(3, 0).bytes, false, 0},
        {"more buffers than bytes",       VaoBytes().header(1).record(3, 0xFFFFFFFF).grey(1, 0).bytes, false, 0},
        {"more colours than bytes",       VaoBytes().header(1).record(3, 1).u8(1).u32(0xFFFFFFFF).u8(1).bytes, false, 0},
        // 3 x 0x55555556 wraps to 2 in 32 bits: the check is made in 64.
        {"colour bytes wrap in 32 bits",  VaoBytes().header(1).record(3, 1).u8(1).u32(0x55555556).u8(1).u8(2).bytes, false, 0},
        {"colour bytes cut short",        VaoBytes().header(1).record(3, 1).rgb(two).bytes.substr(0, 12 + 12 + 5 + 4), false, 0},
        {"second record cut short",       VaoBytes().header(2).record(3, 1).rgb(two).u32(4).u32(0).bytes, false, 1},
        {"record count says two, one given", VaoBytes().header(2).record(3, 1).rgb(two).bytes, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case, so records kept by an earlier read cannot affect the count.
        VertexColorFile file;
        EXPECT_EQ(read(file, c.bytes), c.accepted);
        EXPECT_EQ(file.getMeshCount(), c.recordsKept);
    }
    VertexColorFile file;
    // A null file is reported as a failed read, not a crash.
    EXPECT_FALSE(file.read(nullptr));
}

TEST_F(VertexColorTest, ColoursOnlyBuffersOfTheSameVertexCountAndType)
{
    // A record of 90 colours against a 78-vertex box: nothing changes.
    VaoBytes bytes;
    // One record of 90 black greys serves both halves of the test. Black on white would show at
    // once if it were applied.
    bytes.header(1).record(1, 1).grey(90, 0);
    VertexColorFile file;
    ASSERT_TRUE(read(file, bytes.bytes));
    scene::IAnimatedMesh* box = buildTiledBoxMesh(core::vector3df(2, 1, 1), 0.5f, false, nullptr, allBoxFaces,
                                                  video::SColor(0xFFFFFFFF), true, core::dimension2df(1, 1),
                                                  core::vector2df(0, 0));
    // The test needs a count other than 90. The record is longer than the buffer, and still its
    // first 78 colours are not used.
    ASSERT_EQ(bufferOf(box)->getVertexCount(), 78u);
    file.getMesh(0).applyTo(box->getMesh(0), false);
    for (u32 i = 0; i < 78; ++i)
        EXPECT_EQ(verticesOf(bufferOf(box))[i].Color.color, 0xFFFFFFFFu);
    box->drop();

    // The same count in vertices of another layout: the record would be laid at the wrong stride.
    scene::CMeshBuffer<video::S3DVertex2TCoords>* twoCoords = new scene::CMeshBuffer<video::S3DVertex2TCoords>();
    // Ninety vertices match the record's count, so the vertex type is the one thing left to
    // refuse.
    for (u32 i = 0; i < 90; ++i)
    {
        video::S3DVertex2TCoords vertex;
        vertex.Color = video::SColor(0xFFFFFFFF);
        twoCoords->Vertices.push_back(vertex);
    }
    file.getMesh(0).buffers[0].applyTo(twoCoords, false);
    for (u32 i = 0; i < 90; ++i)
        EXPECT_EQ(twoCoords->Vertices[i].Color.color, 0xFFFFFFFFu);
    twoCoords->drop();

    // A null buffer or a null mesh is accepted, and the call does nothing.
    file.getMesh(0).buffers[0].applyTo(nullptr, true);
    file.getMesh(0).applyTo(nullptr, true);
}

TEST_F(VertexColorTest, RecordsWithMoreBuffersThanTheMeshColourWhatExists)
{
    VaoBytes bytes;
    // Three different greys, so the value read back tells which of the three was laid on the box's
    // single buffer.
    bytes.header(1).record(1, 3).grey(24, 10).grey(24, 20).grey(24, 30);
    VertexColorFile file;
    ASSERT_TRUE(read(file, bytes.bytes));
    scene::IAnimatedMesh* box = unitBox(video::SColor(0xFFFFFFFF));
    file.getMesh(0).applyTo(box->getMesh(0), false);
    EXPECT_EQ(verticesOf(bufferOf(box))[0].Color.getRed(), 10u);
    box->drop();
}

namespace
{
// Builds a new box for the node, so colouring one node leaves the others alone. The node holds its
// own reference to the mesh, so the box can be dropped here; a null parent means the scene's root.
scene::IMeshSceneNode* addMeshNode(scene::ISceneManager* smgr, scene::ISceneNode* parent, s32 id)
{
    scene::IAnimatedMesh* box = unitBox(video::SColor(0xFFFFFFFF));
    scene::IMeshSceneNode* node = smgr->addMeshSceneNode(box->getMesh(0), parent, id);
    box->drop();
    return node;
}

u32 firstRed(scene::IMeshSceneNode* node)
{
    return verticesOf(node->getMesh()->getMeshBuffer(0))[0].Color.getRed();
}
}

// The file holds the cuboids' records first, so a caller pairs the rest by giving the index of the
// first record to use. Nodes of the wanted type are matched to records in the order in which the
// scene tree is walked.
TEST_F(VertexColorTest, RecordsAfterTheCuboidsGoToTheMeshNodesInOrder)
{
    CuboidSceneNodeFactory* factory = registerCuboidSceneNodeFactory(smgr);
    for (s32 id = 0; id < 3; ++id)
        factory->addSceneNode(cuboidSceneNodeType, nullptr)->setID(id);
    // The group is added before the other two mesh nodes, so its child is reached first although
    // it lies one level deeper.
    scene::ISceneNode* group = smgr->addEmptySceneNode();
    scene::IMeshSceneNode* first = addMeshNode(smgr, group, 10);   // depth-first: before the next two
    scene::IMeshSceneNode* second = addMeshNode(smgr, nullptr, 11);
    scene::IMeshSceneNode* third = addMeshNode(smgr, nullptr, 12);

    VaoBytes bytes;
    bytes.header(5);
    // Records 0 to 2 stand for the cuboids. Their value 1 would be easy to see if it landed on a
    // mesh node.
    for (u32 id = 0; id < 3; ++id)
        bytes.record(id, 1).grey(24, 1);
    bytes.record(10, 1).grey(24, 33).record(11, 1).grey(24, 44);
    VertexColorFile file;
    ASSERT_TRUE(read(file, bytes.bytes));

    // The result counts the nodes of the type that were found, not those coloured: it is 3
    // although two records remain from index 3 on. The cuboids are not counted.
    EXPECT_EQ(file.applyToNodesOfType(smgr, 3, scene::ESNT_MESH, false), 3u);
    EXPECT_EQ(firstRed(first), 33u);
    EXPECT_EQ(firstRed(second), 44u);
    EXPECT_EQ(firstRed(third), 255u);   // no record left for it

    // Pairs go by position: a record whose id differs from its node's is skipped.
    second->setID(99);
    EXPECT_EQ(file.applyToNodesOfType(smgr, 3, scene::ESNT_MESH, true), 3u);
    EXPECT_EQ(firstRed(first), 4u);    // 33 x 33 / 255, rounded
    // The skipped node keeps its 44, where tinting would have given 44 x 44 / 255 = 8.
    EXPECT_EQ(firstRed(second), 44u);

    // A first record past the end pairs nothing.
    EXPECT_EQ(file.applyToNodesOfType(smgr, 9, scene::ESNT_MESH, false), 3u);
    EXPECT_EQ(firstRed(first), 4u);
    // Without a scene manager there are no nodes to find, so the count is 0.
    EXPECT_EQ(file.applyToNodesOfType(nullptr, 0, scene::ESNT_MESH, false), 0u);
}

// The same pairing for animated mesh nodes, whose mesh is a set of frames; the colours are looked
// for in frame 0.
TEST_F(VertexColorTest, AnimatedMeshNodesTakeColoursOnTheirFirstFrame)
{
    scene::IAnimatedMesh* box = unitBox(video::SColor(0xFFFFFFFF));
    scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(box, nullptr, 8);
    // The node holds its own reference to the mesh, so the test can release the one it got from
    // unitBox().
    box->drop();
    VaoBytes bytes;
    bytes.header(1).record(8, 1).grey(24, 70);
    VertexColorFile file;
    ASSERT_TRUE(read(file, bytes.bytes));
    EXPECT_EQ(file.applyToNodesOfType(smgr, 0, scene::ESNT_ANIMATED_MESH, false), 1u);
    // One grey byte sets all the channels, so green is as good a check as red, and vertex 5 shows
    // that more than the first vertex was coloured.
    EXPECT_EQ(verticesOf(node->getMesh()->getMesh(0)->getMeshBuffer(0))[5].Color.getGreen(), 70u);
}
