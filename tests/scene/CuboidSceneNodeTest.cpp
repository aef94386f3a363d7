// CuboidSceneNodeTest.cpp: the "qzCuboid" node's attributes, mesh, drawing and cloning, and
// its factory as the engine's scene loader uses it.
#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/CuboidVertexBudget.h"
#include "scene/MeshBuilders.h"

#include "NullDevice.h"
#include "support/TestSupport.h"

#include <string>

using namespace irr;

namespace
{
// Fixture for the tests below: a null-device scene whose manager has the cuboid factory
// registered. Tests make nodes through that factory and feed them attribute lists, so creation,
// parenting and vertex budgeting run the way they do when a scene is loaded.
class CuboidTest : public NullDeviceTest
{
protected:
    // The base fixture has to run first, because registration needs the smgr it sets up.
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        factory = registerCuboidSceneNodeFactory(smgr);
    }

    // Passing no parent puts the node under the scene root, which then holds its only reference.
    // Callers therefore never drop the result; remove() or clearing the scene destroys it and
    // leaves the pointer dangling. The cast is valid because this type name yields only cuboids,
    // and a null result stays null for the caller to check.
    CuboidSceneNode* addCuboid()
    {
        return static_cast<CuboidSceneNode*>(factory->addSceneNode(cuboidSceneNodeTypeName, nullptr));
    }

    // An attribute list as a scene file gives it: the engine's base attributes and ours.
    io::IAttributes* cuboidAttributes(const char* faces, s32 alpha)
    {
        // The list is returned with one reference that belongs to the caller, so each test drops
        // it after its last use.
        io::IAttributes* in = device->getFileSystem()->createEmptyAttributes(driver);
        in->addString("Name", "step");
        in->addInt("Id", 42);
        in->addVector3d("Position", core::vector3df(1, 2, 3));
        in->addVector3d("Rotation", core::vector3df(0, 0, 0));
        in->addVector3d("Scale", core::vector3df(1, 1, 1));
        in->addBool("Visible", true);
        in->addVector3d("Size", core::vector3df(4, 2, 1));
        in->addFloat("SubdivisionValue", 0.5f);
        in->addBool("SubdivIsCountAndNotSizeGuide", false);
        in->addString("FaceSubDivEnabled", faces);
        // The alpha here, 0x40, differs on purpose from the separate VertexAlpha value. A node
        // that took its alpha from the colour would show 64 instead of the requested number.
        in->addColor("VertexColors", video::SColor(0x40336699));
        in->addInt("VertexAlpha", alpha);
        in->addBool("DynamicSimulation", true);
        in->addString("PhysicsMaterialName", "ice");
        return in;
    }

    // Borrowed from registration in SetUp; the fixture never drops it.
    CuboidSceneNodeFactory* factory = nullptr;
};

// Counts the vertices of frame 0, buffer 0. That is the whole box, as a cuboid's mesh has a single
// buffer.
u32 vertexCountOf(const CuboidSceneNode* node)
{
    return node->getMesh()->getMesh(0)->getMeshBuffer(0)->getVertexCount();
}
}

// Pins the state a cuboid has before any attributes are read. Character i of the face text maps to
// bit i of the mask, so the 0 at index 3 of "111011" clears bit 3: 0x3F - 0x08 = 0x37. That bit is
// the bottom face.
TEST_F(CuboidTest, StartsAsAUnitBoxWithEveryFaceButTheBottomTiled)
{
    CuboidSceneNode* node = addCuboid();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), cuboidSceneNodeType);
    EXPECT_EQ(u32(node->getType()), 0x44425543u);
    EXPECT_EQ(node->getSize(), core::vector3df(1, 1, 1));
    EXPECT_FLOAT_EQ(node->getSubdivisionValue(), 0.5f);
    EXPECT_FALSE(node->getSubdivIsCountAndNotSizeGuide());
    EXPECT_STREQ(node->getFaceSubDivEnabled().c_str(), "111011");
    EXPECT_EQ(node->getFaceSubdivisionMask(), 0x37u);
    EXPECT_EQ(node->getVertexColor().color, 0xFFFFFFFFu);
    EXPECT_FALSE(node->getDynamicSimulation());
    EXPECT_STREQ(node->getPhysicsMaterialName().c_str(), "default");
    // The expected count comes from boxTiling with the default values, so this checks that the
    // initial mesh agrees with the attributes reported above.
    EXPECT_EQ(vertexCountOf(node), boxTiling(core::vector3df(1, 1, 1), 0.5f, false, 0x37).vertexCount());
    EXPECT_EQ(node->getScale(), core::vector3df(1, 1, 1));
    // Level geometry keeps its vertex colours under the white ambient light.
    EXPECT_EQ(node->getMaterial(0).ColorMaterial, video::ECM_DIFFUSE_AND_AMBIENT);
}

// Only the first six characters matter, '0' and '.' clear their bit, and missing characters count
// as set. For "1x0", 'x' sets bit 1, '0' clears bit 2 and the three absent characters stay set,
// giving 0x3B and the rewritten text "110111".
TEST_F(CuboidTest, FaceTextGivesTheMaskAndIsRewrittenAsSixDigits)
{
    struct Case
    {
        const char* name;
        const char* text;
        uint32_t mask;
        const char* normalized;
    };
    const Case cases[] = {
        {"empty: every face tiled",        "",           0x3F, "111111"},
        {"'.' clears a face, rest set",    "1.",         0x3D, "101111"},
        {"ten characters: six count",      "1111111111", 0x3F, "111111"},
        {"the default",                    "111011",     0x37, "111011"},
        {"'0' and '.' both clear",         "0.0.0.",     0x00, "000000"},
        {"any other character sets",       "1x0",        0x3B, "110111"},
        {"characters past six ignored",    "1111110000", 0x3F, "111111"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh node for each case keeps one case's mask from hiding a failure in the next.
        CuboidSceneNode* node = addCuboid();
        io::IAttributes* in = cuboidAttributes(c.text, 255);
        node->deserializeAttributes(in);
        in->drop();
        EXPECT_EQ(node->getFaceSubdivisionMask(), c.mask);
        EXPECT_STREQ(node->getFaceSubDivEnabled().c_str(), c.normalized);
        // The mask must reach the mesh as well as the getters. A face whose bit is clear is a
        // single quad, so mask 0 leaves 6 x 4 = 24 vertices.
        EXPECT_EQ(vertexCountOf(node), boxTiling(core::vector3df(4, 2, 1), 0.5f, false, c.mask).vertexCount());
        node->remove();
    }
}

// Values above 255 stop at 255, and negative ones also end at 255, not at 0. A change to an
// ordinary signed clamp would turn -1 into a fully transparent box and fail here.
TEST_F(CuboidTest, VertexAlphaIsLimitedTo255AndOverridesTheColoursAlpha)
{
    struct Case
    {
        s32 alpha;
        u32 expected;
    };
    const Case cases[] = {{128, 128}, {0, 0}, {255, 255}, {300, 255}, {-1, 255}, {-100000, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        CuboidSceneNode* node = addCuboid();
        io::IAttributes* in = cuboidAttributes("111011", c.alpha);
        node->deserializeAttributes(in);
        in->drop();
        EXPECT_EQ(node->getVertexColor().getAlpha(), c.expected);
        // Red, green and blue come through untouched; only the top byte of the colour is replaced.
        EXPECT_EQ(node->getVertexColor().color & 0x00FFFFFFu, 0x00336699u);
        // Every vertex of the rebuilt mesh carries the colour.
        const scene::IMeshBuffer* buffer = node->getMesh()->getMesh(0)->getMeshBuffer(0);
        // getVertices() returns untyped memory, so the cast relies on the mesh using the standard
        // vertex layout. Another vertex type would have a different stride and make v[i] read the
        // wrong bytes.
        const video::S3DVertex* v = static_cast<const video::S3DVertex*>(buffer->getVertices());
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
            ASSERT_EQ(v[i].Color, node->getVertexColor()) << i;
        node->remove();
    }
}

// Reading attributes replaces every cuboid value, so a missing key does not keep the constructor's
// default: the material name goes from "default" to empty and the alpha from 255 to 0. The face
// text is also read as empty, but empty text means all six faces are tiled.
TEST_F(CuboidTest, AbsentKeysReadAsZeroFalseOrEmpty)
{
    CuboidSceneNode* node = addCuboid();
    io::IAttributes* in = device->getFileSystem()->createEmptyAttributes(driver);
    // Scale belongs to the engine's base attributes, and its absence would likewise be read as
    // zero. Supplying it keeps the test about the cuboid's own keys.
    in->addVector3d("Scale", core::vector3df(1, 1, 1));
    node->deserializeAttributes(in);
    in->drop();
    EXPECT_EQ(node->getSize(), core::vector3df(0, 0, 0));
    EXPECT_FLOAT_EQ(node->getSubdivisionValue(), 0.0f);
    EXPECT_STREQ(node->getFaceSubDivEnabled().c_str(), "111111");
    EXPECT_STREQ(node->getPhysicsMaterialName().c_str(), "");
    EXPECT_EQ(node->getVertexColor().getAlpha(), 0u);
    // A zero size and a zero size guide give a degenerate box, not infinities.
    const scene::IMeshBuffer* buffer = node->getMesh()->getMesh(0)->getMeshBuffer(0);
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(buffer->getVertices());
    // Dividing the zero size by the zero guide would produce NaN or infinity, and neither compares
    // equal to the origin.
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_EQ(v[i].Pos, core::vector3df(0, 0, 0)) << i;
}

// Writes one node's attributes and reads them into another. The values differ from the defaults,
// so an attribute that was skipped on either side would show up in the second node.
TEST_F(CuboidTest, AttributesSurviveARoundTrip)
{
    CuboidSceneNode* first = addCuboid();
    io::IAttributes* in = cuboidAttributes("1.1", 77);
    // setAttribute overwrites the entry already in the list, whereas another add call would append
    // a second entry under the same name.
    in->setAttribute("SubdivIsCountAndNotSizeGuide", true);
    in->setAttribute("SubdivisionValue", 3.0f);
    first->deserializeAttributes(in);
    in->drop();

    io::IAttributes* written = device->getFileSystem()->createEmptyAttributes(driver);
    first->serializeAttributes(written);
    const char* keys[] = {"Size", "SubdivisionValue", "SubdivIsCountAndNotSizeGuide", "FaceSubDivEnabled",
                          "VertexColors", "VertexAlpha", "DynamicSimulation", "PhysicsMaterialName"};
    // The engine's node attributes come first, then ours in table order.
    const s32 base = written->findAttribute("Size");
    // findAttribute gives -1 for a missing name and 0 for the first entry, so a positive index
    // proves both that Size was written and that engine attributes precede it.
    ASSERT_GT(base, 0);
    for (s32 i = 0; i < 8; ++i)
        EXPECT_STREQ(written->getAttributeName(base + i), keys[i]);
    EXPECT_EQ(written->getAttributeAsInt("VertexAlpha"), 77);

    CuboidSceneNode* second = addCuboid();
    second->deserializeAttributes(written);
    written->drop();
    EXPECT_EQ(second->getSize(), first->getSize());
    EXPECT_FLOAT_EQ(second->getSubdivisionValue(), 3.0f);
    EXPECT_TRUE(second->getSubdivIsCountAndNotSizeGuide());
    // The text "1.1" was normalised on first reading, so the second node receives the six-digit
    // form.
    EXPECT_STREQ(second->getFaceSubDivEnabled().c_str(), "101111");
    EXPECT_EQ(second->getVertexColor(), first->getVertexColor());
    EXPECT_EQ(second->getVertexColor().getAlpha(), 77u);
    EXPECT_TRUE(second->getDynamicSimulation());
    EXPECT_STREQ(second->getPhysicsMaterialName().c_str(), "ice");
    EXPECT_EQ(second->getID(), 42);
    EXPECT_STREQ(second->getName(), "step");
    EXPECT_EQ(vertexCountOf(second), vertexCountOf(first));
}

TEST_F(CuboidTest, OneMaterialWhateverTheIndex)
{
    CuboidSceneNode* node = addCuboid();
    EXPECT_EQ(node->getMaterialCount(), 1u);
    // Compares addresses: an index past the count still yields the one material, not a copy or an
    // engine fallback.
    EXPECT_EQ(&node->getMaterial(5), &node->getMaterial(0));
}

// The box is centred on the node's origin, so each edge lies at half the size: 4 x 2 x 1 gives
// -2..2, -1..1 and -0.5..0.5.
TEST_F(CuboidTest, BoundingBoxFollowsTheSize)
{
    CuboidSceneNode* node = addCuboid();
    io::IAttributes* in = cuboidAttributes("111011", 255);
    node->deserializeAttributes(in);
    in->drop();
    EXPECT_EQ(node->getBoundingBox().MinEdge, core::vector3df(-2, -1, -0.5f));
    EXPECT_EQ(node->getBoundingBox().MaxEdge, core::vector3df(2, 1, 0.5f));
}

// The clone points at the same mesh object, while the attributes are its own copies.
TEST_F(CuboidTest, CloneSharesTheMeshAndCopiesTheAttributes)
{
    CuboidSceneNode* node = addCuboid();
    io::IAttributes* in = cuboidAttributes("1.", 90);
    node->deserializeAttributes(in);
    in->drop();
    scene::ISceneNode* parent = smgr->addEmptySceneNode();

    scene::ISceneNode* copy = node->clone(parent, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), parent);
    EXPECT_EQ(copy->getReferenceCount(), 1);   // held by its parent only
    EXPECT_EQ(copy->getType(), cuboidSceneNodeType);
    CuboidSceneNode* cuboid = static_cast<CuboidSceneNode*>(copy);
    EXPECT_EQ(cuboid->getMesh(), node->getMesh());
    EXPECT_EQ(cuboid->getID(), 42);
    EXPECT_EQ(cuboid->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(cuboid->getSize(), node->getSize());
    EXPECT_STREQ(cuboid->getFaceSubDivEnabled().c_str(), "101111");
    EXPECT_EQ(cuboid->getVertexColor(), node->getVertexColor());
    EXPECT_TRUE(cuboid->getDynamicSimulation());
    EXPECT_STREQ(cuboid->getPhysicsMaterialName().c_str(), "ice");

    // Without arguments the clone goes beside the source. Removing the source leaves the
    // shared mesh to the clone.
    scene::ISceneNode* sibling = node->clone();
    EXPECT_EQ(sibling->getParent(), node->getParent());
    // The root held the only reference, so this destroys the source. Reading the mesh through the
    // clone afterwards shows that the clone keeps its own hold on it.
    node->remove();
    EXPECT_EQ(cuboid->getMesh()->getMesh(0)->getMeshBufferCount(), 1u);
}

// The check needs both the cuboid type and the DynamicSimulation flag. Null and nodes of other
// types give false, so callers may pass any scene node pointer.
TEST_F(CuboidTest, IsDynamicCuboidOnlyForMovingCuboids)
{
    CuboidSceneNode* still = addCuboid();
    CuboidSceneNode* moving = addCuboid();
    io::IAttributes* in = cuboidAttributes("111011", 255);
    moving->deserializeAttributes(in);
    in->drop();
    EXPECT_FALSE(isDynamicCuboid(still));
    EXPECT_TRUE(isDynamicCuboid(moving));
    EXPECT_FALSE(isDynamicCuboid(nullptr));
    EXPECT_FALSE(isDynamicCuboid(smgr->addEmptySceneNode()));
}

// Visible debug data adds one more draw of the same triangles, which doubles the frame's count.
// Hiding the node suppresses both draws.
TEST_F(CuboidTest, DrawsItsTrianglesInTheAutomaticPassAndOnceMoreForDebugData)
{
    CuboidSceneNode* node = addCuboid();
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 1, -5), core::vector3df(0, 0, 0));
    const u32 triangles = node->getMesh()->getMesh(0)->getMeshBuffer(0)->getIndexCount() / 3;
    EXPECT_EQ(drawFrame(), triangles);
    node->setDebugDataVisible(scene::EDS_BBOX);
    EXPECT_EQ(drawFrame(), 2 * triangles);
    node->setVisible(false);
    EXPECT_EQ(drawFrame(), 0u);
}

// ---- the factory ----

TEST_F(CuboidTest, FactoryMakesOnlyCuboids)
{
    EXPECT_EQ(factory->getCreatableSceneNodeTypeCount(), 1u);
    EXPECT_EQ(factory->getCreateableSceneNodeType(0), cuboidSceneNodeType);
    EXPECT_EQ(factory->getCreateableSceneNodeType(1), scene::ESNT_UNKNOWN);
    // An unsigned argument selects the lookup by index, a node type the lookup by type.
    EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(0u), "qzCuboid");
    EXPECT_EQ(factory->getCreateableSceneNodeTypeName(1u), nullptr);
    EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(cuboidSceneNodeType), "qzCuboid");
    EXPECT_EQ(factory->getCreateableSceneNodeTypeName(scene::ESNT_MESH), nullptr);

    EXPECT_EQ(factory->addSceneNode("QZCUBOID", nullptr), nullptr);   // names are case-sensitive
    EXPECT_EQ(factory->addSceneNode("mesh", nullptr), nullptr);
    EXPECT_EQ(factory->addSceneNode(static_cast<const c8*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(factory->addSceneNode(scene::ESNT_EMPTY, nullptr), nullptr);

    scene::ISceneNode* node = factory->addSceneNode(cuboidSceneNodeType, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(node->getID(), -1);
    EXPECT_EQ(node->getReferenceCount(), 1);
    scene::ISceneNode* parent = smgr->addEmptySceneNode();
    EXPECT_EQ(factory->addSceneNode("qzCuboid", parent)->getParent(), parent);
}

// The factory's cuboids take their vertices from one budget while they live: past it a box
// gets single-quad faces (24 vertices), whatever its attributes ask for, and a box that goes
// gives its vertices back.
TEST_F(CuboidTest, FactoryCuboidsShareOneVertexBudget)
{
    const CuboidVertexBudget& budget = factory->getVertexBudget();
    io::IAttributes* big = device->getFileSystem()->createEmptyAttributes(driver);
    big->addVector3d("Scale", core::vector3df(1, 1, 1));
    big->addVector3d("Size", core::vector3df(2, 2, 2));
    big->addFloat("SubdivisionValue", 255.0f);
    // In count mode 255 is the number of subdivisions, not a tile size, which makes the box
    // expensive enough to fill the budget with few nodes.
    big->addBool("SubdivIsCountAndNotSizeGuide", true);
    big->addString("FaceSubDivEnabled", "111111");
    const u32 wanted = boxTiling(core::vector3df(2, 2, 2), 255.0f, true, allBoxFaces).vertexCount();
    ASSERT_GT(wanted, 50000u);

    std::vector<CuboidSceneNode*> boxes;
    // Stops when one more full box would not fit. The limit has to admit at least one, because
    // boxes[0] is used below.
    while (budget.used() + wanted <= budget.getLimit())
    {
        boxes.push_back(addCuboid());
        boxes.back()->deserializeAttributes(big);
        EXPECT_EQ(vertexCountOf(boxes.back()), wanted);
        EXPECT_EQ(boxes.back()->getMeshFaceMask(), allBoxFaces);
    }
    CuboidSceneNode* past = addCuboid();
    past->deserializeAttributes(big);
    EXPECT_EQ(vertexCountOf(past), 24u);
    EXPECT_EQ(past->getMeshFaceMask(), 0u);
    EXPECT_EQ(past->getFaceSubDivEnabled(), "111111") << "the attributes stay as the file gave them";

    // A clone shares its source's mesh and charges nothing more.
    const u64 withPast = budget.used();
    boxes[0]->clone();
    EXPECT_EQ(budget.used(), withPast);

    boxes[0]->remove();   // the clone still holds the shared mesh, but the source gave its share back
    EXPECT_EQ(budget.used(), withPast - wanted);
    // The fallback is not permanent: reading the same attributes again asks the budget afresh, and
    // the share just returned is enough for full tiling.
    past->deserializeAttributes(big);
    EXPECT_EQ(vertexCountOf(past), wanted) << "room again";
    big->drop();
    smgr->clear();
    // The budget lives in the factory and not in a node, so it can still be read after the scene
    // is cleared.
    EXPECT_EQ(budget.used(), 0u) << "every cuboid gave its vertices back";
}

// A scene file as the scenario data writes it: a cuboid nested in a group, with a material.
const char* const cuboidSceneFile = R"(<?xml version="1.0"?>
<irr_scene>
  <attributes>
    <string name="Name" value="root" />
    <int name="Id" value="-1" />
  </attributes>
  <node type="empty">
    <attributes>
      <string name="Name" value="group" />
      <int name="Id" value="-1" />
      <vector3d name="Position" value="10.000000, 0.000000, 0.000000" />
      <vector3d name="Rotation" value="0.000000, 0.000000, 0.000000" />
      <vector3d name="Scale" value="1.000000, 1.000000, 1.000000" />
      <bool name="Visible" value="true" />
    </attributes>
    <node type="qzCuboid">
      <attributes>
        <string name="Name" value="stair1" />
        <int name="Id" value="7" />
        <vector3d name="Position" value="0.000000, 0.500000, 2.000000" />
        <vector3d name="Rotation" value="0.000000, 15.000000, 0.000000" />
        <vector3d name="Scale" value="1.000000, 1.000000, 1.000000" />
        <bool name="Visible" value="true" />
        <vector3d name="Size" value="2.000000, 1.000000, 1.000000" />
        <float name="SubdivisionValue" value="0.500000" />
        <bool name="SubdivIsCountAndNotSizeGuide" value="false" />
        <string name="FaceSubDivEnabled" value="111011" />
        <color name="VertexColors" value="ff204060" />
        <int name="VertexAlpha" value="200" />
        <bool name="DynamicSimulation" value="false" />
        <string name="PhysicsMaterialName" value="stone" />
      </attributes>
      <materials>
        <attributes>
          <enum name="Type" value="solid" />
          <bool name="Wireframe" value="true" />
          <bool name="Lighting" value="true" />
        </attributes>
      </materials>
    </node>
  </node>
</irr_scene>
)";

TEST_F(CuboidTest, SceneLoaderCreatesCuboidsThroughTheFactory)
{
    testsupport::ScratchDir scratch;
    scratch.writeFile("level.irr", cuboidSceneFile);
    ASSERT_TRUE(smgr->loadScene("level.irr"));

    core::array<scene::ISceneNode*> cuboids;
    // The search descends through the whole scene, so it finds the cuboid inside the group node.
    smgr->getSceneNodesFromType(cuboidSceneNodeType, cuboids);
    ASSERT_EQ(cuboids.size(), 1u);
    CuboidSceneNode* node = static_cast<CuboidSceneNode*>(cuboids[0]);
    EXPECT_STREQ(node->getName(), "stair1");
    EXPECT_EQ(node->getID(), 7);
    EXPECT_STREQ(node->getParent()->getName(), "group");
    EXPECT_EQ(node->getSize(), core::vector3df(2, 1, 1));
    EXPECT_EQ(node->getFaceSubdivisionMask(), 0x37u);
    // VertexAlpha 200 is 0xC8 and replaces the ff of the stored colour.
    EXPECT_EQ(node->getVertexColor().color, 0xC8204060u);
    EXPECT_STREQ(node->getPhysicsMaterialName().c_str(), "stone");
    EXPECT_TRUE(node->getMaterial(0).Wireframe);   // the material record fills the one material
    // With 0.5 tiles, the two 2 x 1 sides and the top have 5 x 3 = 15 vertices each, the two 1 x 1
    // ends 3 x 3 = 9 each, and the untiled bottom 4: 45 + 18 + 4 = 67.
    EXPECT_EQ(vertexCountOf(node), 67u);           // the 2 x 1 x 1 box with the bottom untiled
}

TEST_F(CuboidTest, SavedSceneLoadsBackTheSameCuboid)
{
    testsupport::ScratchDir scratch;
    CuboidSceneNode* node = addCuboid();
    io::IAttributes* in = cuboidAttributes("0.1", 33);
    node->deserializeAttributes(in);
    in->drop();
    ASSERT_TRUE(smgr->saveScene("saved.irr"));
    // Loading adds to the current scene, so without this the original would remain beside the
    // loaded cuboid and the count below would be two. The node pointer is dead from here on.
    smgr->clear();
    ASSERT_TRUE(smgr->loadScene("saved.irr"));

    core::array<scene::ISceneNode*> cuboids;
    smgr->getSceneNodesFromType(cuboidSceneNodeType, cuboids);
    ASSERT_EQ(cuboids.size(), 1u);
    CuboidSceneNode* loaded = static_cast<CuboidSceneNode*>(cuboids[0]);
    EXPECT_EQ(loaded->getSize(), core::vector3df(4, 2, 1));
    EXPECT_STREQ(loaded->getFaceSubDivEnabled().c_str(), "001111");
    // Alpha 33 is 0x21, so the saved file carries the overridden alpha and not the 0x40 of the
    // input colour.
    EXPECT_EQ(loaded->getVertexColor().color, 0x21336699u);
    EXPECT_TRUE(loaded->getDynamicSimulation());
    EXPECT_STREQ(loaded->getPhysicsMaterialName().c_str(), "ice");
    EXPECT_EQ(loaded->getPosition(), core::vector3df(1, 2, 3));
}
