// ScenarioLoadingTest.cpp: scene files with markers and cuboids become levels: settings,
// ground, spawn, cameras, physics boxes, decal receivers and baked colours.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"
#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/CuboidVertexBudget.h"
#include "scene/DecalSceneNode.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/PuffSceneNode.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace irr;

namespace
{
// The colour "#fa1020" of the red lighting file, written out: 0xfa is 250, 0x10 is 16 and 0x20 is
// 32. The file states no alpha, and 255 is expected for it. The blue colour below is "#2030fa" in
// the same way. Both must stay in step with the strings that SetUp writes.
const video::SColor redGround(255, 250, 16, 32);
const video::SColor blueGround(255, 32, 48, 250);
// 72 degrees in radians, the field of view an Irrlicht camera has until it is given another. A
// case that expects this value therefore expects the load to have left or restored the engine's
// own.
const float engineDefaultFov = core::PI / 2.5f;

// Builds the smallest lighting file the tests need. Only the ground plane colour differs between
// two such files, so a test can read getGroundColor after a load and tell from it which file was
// applied last.
std::string lightingFile(const char* colour)
{
    return std::string("<lighting version=\"2\"><groundplane color=\"") + colour +
           "\"/><ambient r=\"0.2\" g=\"0.2\" b=\"0.2\"/><light type=\"Point\"/></lighting>";
}

// Takes the expected colour from the day lighting file itself instead of a constant, so the tests
// follow that file when its colour changes. The settings object is a local one, so the scene's own
// environment is not touched by the question.
video::SColor dayGround()
{
    EnvironmentSettings day;
    day.load("data/lighting_day.xml");
    return day.getGroundColor();
}

// A level world with the fixture files every case may name.
class ScenarioLoading : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a world that did not
    // come up or lacks its textures.
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        // The two files must give different ground colours. Blue marks the level loaded before a
        // case and red marks a file named by the case itself, so a kept setting and a newly read
        // one cannot be mistaken for each other.
        world.writeFile("data/lit_red.xml", lightingFile("#fa1020"));
        world.writeFile("data/lit_blue.xml", lightingFile("#2030fa"));
        // Copies outside data/ and in a folder below it, which no marker may reach.
        world.writeFile("lit_red.xml", lightingFile("#fa1020"));
        world.writeFile("data/sub/lit_red.xml", lightingFile("#fa1020"));
        // A real picture is needed, since the tests expect a texture object for "data/grid.png"
        // and not just the name. The copy beside the data folder gives "../grid.png" something to
        // reach, so that ignoring the name is what keeps it out.
        ASSERT_TRUE(world.writeTexture("data/grid.png", video::SColor(255, 90, 90, 90)));
        ASSERT_TRUE(world.writeTexture("grid.png", video::SColor(255, 90, 90, 90)));
    }

    // The level every case starts from: blue lighting, figure offset (7, 3, 7).
    void loadBaseline()
    {
        // Blue lighting and the spawn offset are values no default gives. After a following load,
        // blue means the lighting was kept, the day colour means it was reset, and an offset of
        // (7, 3, 7) means the scene set none. The spawn marker stands at y 4 and the figure's
        // offset comes out 1 lower, at y 3.
        SceneText baseline;
        baseline.open("empty", "properties", -1).empty("lit_blue.xml", 10001).close();
        baseline.empty("spawn", -1, {7, 4, 7});
        load("data/baseline", baseline);
        // A fatal failure in a helper ends only the helper, not the test that called it. A
        // baseline that fails to load is reported here, and the case then still runs on.
        ASSERT_EQ(scene().environment->getGroundColor(), blueGround);
    }

    // The path has no extension: ".irr" is added for the file on disk, while loadScenario gets the
    // bare path. The file is written first, because the load reads it at once. Cases that share a
    // path such as "data/case" overwrite each other's file.
    void load(const char* path, const SceneText& text)
    {
        world.writeFile(std::string(path) + ".irr", text.text());
        scene().loadScenario(path);
    }

    GameScene& scene() { return world.scene(); }
    PhysicsWorld& physicsWorld() { return *world.physics().getWorld(); }

    // A member of the fixture, so gtest builds a new world for each test. Within one test the
    // world lives on through every load, which is what lets the tests check what a second load
    // keeps from the first.
    GameplayWorld world;
};

// Compares axis by axis, so the tolerance holds for each component and not for the distance. The
// checks are not fatal: a wrong vector reports all of its wrong axes, and the caller goes on.
void expectNear(const core::vector3df& actual, const core::vector3df& expected, const char* what, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}
}

// The settings under "properties": which lighting file, what friction, which ground texture.
TEST_F(ScenarioLoading, PropertyMarkersSetFrictionLightingAndGroundTexture)
{
    // Previous stands for the blue lighting that loadBaseline leaves behind. It is the expected
    // result when a scene has a "properties" node but no usable lighting marker, whereas Day is
    // expected only when the scene has neither.
    enum Lighting { Day, Red, Previous };
    struct Case
    {
        const char* name;
        SceneText scene;
        // The friction is carried by the marker's id: an id of 2500 gives 2500. Values are held to
        // the range 0 to 1000000, so -5 gives 0 and 2000000 gives 1000000. Without a usable marker
        // the result is 500, not the previous level's friction.
        float friction;
        Lighting lighting;
        const char* groundTexture;
        const char* leftInScene;   // a node that must survive the load, or null
    };
    // A marker counts only when it is an "empty" node. The two mesh cases give a mesh a marker's
    // name and id, and expect that the setting is not taken and that the node stays in the scene.
    // Friction is read only below "properties", while the lighting and texture markers are also
    // found beside it.
    const Case cases[] = {
        {"no properties", SceneText(), 500.0f, Day, "data/concrete.png", nullptr},
        {"all three",
         SceneText()
             .open("empty", "properties", -1)
             .empty("lit_red.xml", 10001)
             .empty("default_friction", 2500)
             .empty("grid.png", 10002)
             .close(),
         2500.0f, Red, "data/grid.png", nullptr},
        {"properties without a lighting marker keeps the lighting",
         SceneText().open("empty", "properties", -1).empty("default_friction", 700).close(), 700.0f, Previous,
         "data/concrete.png", nullptr},
        {"negative friction", SceneText().open("empty", "properties", -1).empty("default_friction", -5).close(),
         0.0f, Previous, "data/concrete.png", nullptr},
        {"friction above the limit",
         SceneText().open("empty", "properties", -1).empty("default_friction", 2000000).close(), 1000000.0f,
         Previous, "data/concrete.png", nullptr},
        {"friction marker that is a mesh",
         SceneText().empty("properties", -1).open("mesh", "default_friction", 2500).close(), 500.0f, Previous,
         "data/concrete.png", "default_friction"},
        {"lighting marker that is a mesh",
         SceneText().empty("properties", -1).open("mesh", "lit_red.xml", 10001).close(), 500.0f, Previous,
         "data/concrete.png", "lit_red.xml"},
        {"markers outside properties count",
         SceneText().empty("properties", -1).empty("lit_red.xml", 10001).empty("grid.png", 10002), 500.0f, Red,
         "data/grid.png", nullptr},
        {"ground texture that does not exist",
         SceneText().open("empty", "properties", -1).empty("nothing.png", 10002).close(), 500.0f, Previous,
         "data/nothing.png", nullptr},
    };
    const video::SColor day = dayGround();
    // If two of the three colours were equal, the lighting checks below could pass with the wrong
    // file applied. The day colour comes from a file that may change, so the difference is
    // asserted instead of taken for granted.
    ASSERT_NE(day, blueGround);
    ASSERT_NE(day, redGround);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Loaded again for every case, so that Previous means blue each time and not what the case
        // before happened to leave.
        loadBaseline();
        load("data/case", c.scene);
        EXPECT_FLOAT_EQ(physicsWorld().getFriction(), c.friction);
        const video::SColor expected = c.lighting == Day ? day : c.lighting == Red ? redGround : blueGround;
        EXPECT_EQ(scene().environment->getGroundColor().color, expected.color);
        ASSERT_NE(scene().groundTextureName, nullptr);
        EXPECT_STREQ(scene().groundTextureName, c.groundTexture);
        // A texture that cannot be loaded still leaves its name in groundTextureName, with a null
        // texture beside it. Code that reads the name must not conclude from it that there is a
        // picture.
        if (std::string(c.groundTexture) == "data/nothing.png")
            EXPECT_EQ(scene().groundTexture, nullptr);
        else
            ASSERT_NE(scene().groundTexture, nullptr);
        // Markers the load has used are removed from the scene. All four names are tried in every
        // case: one that the case never had is simply not found, which is also the expected
        // answer.
        for (const char* marker : {"properties", "default_friction", "lit_red.xml", "grid.png"})
        {
            // The null test comes first because comparing a std::string with a null pointer is not
            // allowed, and most cases leave no marker behind.
            const bool shouldStay = c.leftInScene && std::string(marker) == c.leftInScene;
            EXPECT_EQ(world.level()->getSceneNodeFromName(marker) != nullptr, shouldStay) << marker;
        }
    }
}

// A marker's name becomes "data/" + name: names that would leave the folder, or name no
// file at all, are ignored as if the marker were absent, even where the file they point
// at exists.
TEST_F(ScenarioLoading, MarkerNamesThatLeaveTheDataFolderAreIgnored)
{
    // Covers a step up, a subfolder with either slash, a drive prefix, the bare parent folder and
    // an empty name. SetUp has put red files at "lit_red.xml" and "data/sub/lit_red.xml", so if
    // "../lit_red.xml" were followed, "data/../lit_red.xml" would be read and the ground would
    // turn red instead of staying blue.
    const char* lightingNames[] = {"../lit_red.xml", "sub/lit_red.xml", "sub\\lit_red.xml", "C:lit_red.xml", "..", ""};
    for (const char* name : lightingNames)
    {
        SCOPED_TRACE(name);
        loadBaseline();
        // The grid.png marker next to the bad name is a good one. It must still take effect, which
        // shows that a refused name drops only its own setting and not the rest of the properties.
        load("data/case", SceneText().open("empty", "properties", -1).empty(name, 10001).empty("grid.png", 10002).close());
        EXPECT_EQ(scene().environment->getGroundColor(), blueGround) << "no lighting file is read";
        EXPECT_STREQ(scene().groundTextureName, "data/grid.png");
        // Looked up by id, since the name under test may be empty. The refused marker must be gone
        // from the scene just like one that was used.
        EXPECT_EQ(world.level()->getSceneNodeFromId(10001), nullptr);
    }
    // The same rule for the texture marker, now with the good marker on the lighting side. A
    // refused texture falls back to the concrete default, while refused lighting keeps the level's
    // previous one, so the two loops expect different outcomes.
    const char* textureNames[] = {"../grid.png", "/grid.png", "..\\grid.png", "d:grid.png", ""};
    for (const char* name : textureNames)
    {
        SCOPED_TRACE(name);
        loadBaseline();
        load("data/case", SceneText().open("empty", "properties", -1).empty("lit_red.xml", 10001).empty(name, 10002).close());
        EXPECT_STREQ(scene().groundTextureName, "data/concrete.png");
        EXPECT_EQ(scene().environment->getGroundColor(), redGround);
        EXPECT_EQ(world.level()->getSceneNodeFromId(10002), nullptr);
    }
}

// Where things go: ground centre, figure offset, panorama and orbit camera.
TEST_F(ScenarioLoading, PlacementMarkersSetGroundSpawnPanoramaAndOrbit)
{
    struct Case
    {
        const char* name;
        SceneText scene;
        // A position on the ground: the Y component holds the world z. A marker at (4, 9, -6)
        // gives {4, -6}, and its height is not part of what is compared.
        core::vector2df groundCentre;
        core::vector3df offset;
        core::vector3df panoramaPos;
        core::vector3df panoramaTarget;
        float panoramaFov;
        // The angle the view is heading for, as opposed to the panorama's own. It is capped at 110
        // degrees, or 1.9198622 radians: a panorama of 150 degrees keeps 150 in panoramaFov but
        // gives 110 here, while one of 40 degrees gives 40 in both.
        float targetFov;
        float orbitDistance;
        // Measured in the xz plane from +x towards +z, in radians. A camera on the -z side is
        // expected at 1.5 pi, not at the equivalent -0.5 pi.
        float orbitYaw;
        std::optional<core::vector3df> focus;   // the camera target, when the markers set one
        const char* leftInScene;
    };
    // The markers carry whole degrees in their id, while the scene holds radians: 150 becomes
    // about 2.618 and 40 about 0.698.
    const float d150 = float(150.0 * core::PI64 / 180.0);
    const float d40 = float(40.0 * core::PI64 / 180.0);
    // A spawn marker also places the panorama. At (1, 5, 2) it gives the offset (1, 4, 2), which
    // becomes the panorama target, and the position lies (0, -2, -10) from it, at (1, 2, -8). The
    // orbit distance is the horizontal one: from (10, 5, 0) to (0, 1, 0) it is 10, not the 10.77
    // of the straight line. A camera position without its target is not used and stays in the
    // scene.
    const Case cases[] = {
        {"no markers", SceneText(), {0, 0}, {7, 3, 7}, {0, -2, -10}, {0, 0, 0}, engineDefaultFov, engineDefaultFov,
         10.0f, 0.0f, std::nullopt, nullptr},
        {"ground centre", SceneText().empty("groundplane", -1, {4, 9, -6}), {4, -6}, {7, 3, 7}, {0, -2, -10},
         {0, 0, 0}, engineDefaultFov, engineDefaultFov, 10.0f, 0.0f, std::nullopt, nullptr},
        {"spawn lowered by half its box", SceneText().empty("spawn", -1, {1, 5, 2}), {0, 0}, {1, 4, 2},
         {1, 2, -8}, {1, 4, 2}, engineDefaultFov, engineDefaultFov, 10.0f, 0.0f, std::nullopt, nullptr},
        {"panorama of 150 degrees",
         SceneText()
             .empty("panorama_cam_pos", -1, {3, 4, 5})
             .empty("panorama_cam_target", -1, {6, 7, 8})
             .empty("panorama_cam_fov", 150),
         {0, 0}, {7, 3, 7}, {3, 4, 5}, {6, 7, 8}, d150, 1.9198622f, 10.0f, 0.0f, std::nullopt, nullptr},
        {"panorama of 40 degrees", SceneText().empty("panorama_cam_fov", 40), {0, 0}, {7, 3, 7}, {0, -2, -10},
         {0, 0, 0}, d40, d40, 10.0f, 0.0f, std::nullopt, nullptr},
        {"camera along +x",
         SceneText().empty("camera_pos", -1, {10, 5, 0}).empty("camera_target", -1, {0, 1, 0}), {0, 0},
         {7, 3, 7}, {0, -2, -10}, {0, 0, 0}, engineDefaultFov, engineDefaultFov, 10.0f, 0.0f,
         core::vector3df(0, 1, 0), nullptr},
        {"camera along -z",
         SceneText().empty("camera_pos", -1, {0, 1, -10}).empty("camera_target", -1, {0, 1, 0}), {0, 0},
         {7, 3, 7}, {0, -2, -10}, {0, 0, 0}, engineDefaultFov, engineDefaultFov, 10.0f, 1.5f * core::PI,
         core::vector3df(0, 1, 0), nullptr},
        {"camera position alone", SceneText().empty("camera_pos", -1, {0, 1, -10}), {0, 0}, {7, 3, 7},
         {0, -2, -10}, {0, 0, 0}, engineDefaultFov, engineDefaultFov, 10.0f, 0.0f, std::nullopt, "camera_pos"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        loadBaseline();
        // None of these three is a value that a case expects, so each load has to write all of
        // them. Without this, a load that left the orbit alone could pass on what the case before
        // had set.
        scene().orbitYaw = 2.0f;
        scene().orbitHeight = 3.0f;
        scene().orbitDistance = 4.0f;
        load("data/case", c.scene);
        GameScene& s = scene();
        ASSERT_NE(s.groundTiles, nullptr);
        EXPECT_FLOAT_EQ(s.groundTiles->getPosition().X, c.groundCentre.X);
        EXPECT_FLOAT_EQ(s.groundTiles->getPosition().Z, c.groundCentre.Y);
        expectNear(world.physics().getRagdollOffset(), c.offset, "figure offset");
        expectNear(s.panoramaPos, c.panoramaPos, "panorama position");
        expectNear(s.panoramaTarget, c.panoramaTarget, "panorama target");
        EXPECT_NEAR(s.panoramaFov, c.panoramaFov, 1e-6f);
        EXPECT_NEAR(s.targetFov, c.targetFov, 1e-6f);
        // The default stays the engine's even when a panorama marker changes the other two angles,
        // so there is still a normal view to go back to.
        EXPECT_NEAR(s.defaultFov, engineDefaultFov, 1e-6f);
        EXPECT_NEAR(s.orbitDistance, c.orbitDistance, 1e-4f);
        EXPECT_NEAR(s.orbitYaw, c.orbitYaw, 1e-5f);
        EXPECT_FLOAT_EQ(s.orbitHeight, 0.0f);
        // Only the cases with both camera markers have a focus. The target and its smoothed copy
        // must be equal right after the load, or the view would drift to its place during the
        // first ticks.
        if (c.focus)
        {
            expectNear(s.focus, *c.focus, "focus");
            expectNear(s.smoothedFocus, *c.focus, "smoothed focus");
            expectNear(s.sceneFocus, *c.focus, "scene focus");
            // The camera starts level with the focus, whatever height its marker had: a marker at
            // (10, 5, 0) with its target at (0, 1, 0) starts the camera at (10, 1, 0). With a yaw
            // of 1.5 pi and the same target it starts at (0, 1, -10).
            const core::vector3df onLevel(c.focus->X + std::cos(c.orbitYaw) * c.orbitDistance, c.focus->Y,
                                          c.focus->Z + std::sin(c.orbitYaw) * c.orbitDistance);
            expectNear(s.smoothedCameraPos, onLevel, "camera start", 1e-3f);
            expectNear(s.camera->getPosition(), onLevel, "camera placed", 1e-3f);
        }
        for (const char* marker : {"groundplane", "spawn", "panorama_cam_pos", "panorama_cam_target",
                                   "panorama_cam_fov", "camera_pos", "camera_target"})
        {
            const bool shouldStay = c.leftInScene && std::string(marker) == c.leftInScene;
            EXPECT_EQ(world.level()->getSceneNodeFromName(marker) != nullptr, shouldStay) << marker;
        }
    }
}

namespace
{
// One cuboid as written in the scene file, together with what is expected of it. The rotation is
// in degrees, and the size is the one before scaling, so the box in the physics measures size
// times the length of the scale.
struct CuboidCase
{
    const char* name;
    int id;
    core::vector3df position;
    core::vector3df size;
    core::vector3df rotation;
    core::vector3df scale;
    bool dynamic;
    bool scaled;   // counts as scaled: normals are normalized
};

// The corners of an ODE box, in the sign order (-,-,-), (+,-,-), ..., x fastest.
std::vector<core::vector3df> odeBoxCorners(dGeomID geom)
{
    // ODE keeps a rotation as three rows of four numbers, the fourth being padding, so the rows
    // start at 0, 4 and 8. Each corner is the position plus the rotation applied to a local corner
    // at half the side lengths.
    const dReal* p = dGeomGetPosition(geom);
    const dReal* r = dGeomGetRotation(geom);
    dVector3 lengths;
    dGeomBoxGetLengths(geom, lengths);
    std::vector<core::vector3df> corners;
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i choose the signs: bit 0 for x, bit 1 for y and bit 2 for z. Corner 5 is
        // therefore (+, -, +). boxCorners must use the same order, because the tests compare the
        // two lists index by index.
        const double l[3] = {(i & 1 ? 0.5 : -0.5) * lengths[0], (i & 2 ? 0.5 : -0.5) * lengths[1],
                             (i & 4 ? 0.5 : -0.5) * lengths[2]};
        corners.push_back(core::vector3df(float(p[0] + r[0] * l[0] + r[1] * l[1] + r[2] * l[2]),
                                          float(p[1] + r[4] * l[0] + r[5] * l[1] + r[6] * l[2]),
                                          float(p[2] + r[8] * l[0] + r[9] * l[1] + r[10] * l[2])));
    }
    return corners;
}

// The corners of a box of the size centred on the origin, moved by the transformation.
std::vector<core::vector3df> boxCorners(const core::matrix4& transformation, const core::vector3df& size)
{
    std::vector<core::vector3df> corners;
    for (int i = 0; i < 8; ++i)
    {
        core::vector3df c((i & 1 ? 0.5f : -0.5f) * size.X, (i & 2 ? 0.5f : -0.5f) * size.Y,
                          (i & 4 ? 0.5f : -0.5f) * size.Z);
        // transformVect changes the vector it is given, which is why the corner is a plain local
        // and not const.
        transformation.transformVect(c);
        corners.push_back(c);
    }
    return corners;
}

std::vector<core::vector3df> nodeBoxCorners(scene::ISceneNode* node, const core::vector3df& size)
{
    // The engine refreshes absolute transformations when it animates the scene, and no frame runs
    // between the load and this call. Without the update the matrix could still be an old one. The
    // update builds on the parent's absolute matrix as it stands.
    node->updateAbsolutePosition();
    return boxCorners(node->getAbsoluteTransformation(), size);
}

// Finds the physics object through the node it moves, since the file's id is known only to the
// scene side. The pointer still belongs to the world and must not be kept over a load. Null means
// that no object shows this node.
PositionedObject* objectShownBy(const PhysicsWorld& world, const scene::ISceneNode* node)
{
    for (const auto& entry : world.getObjects())
        if (entry.second->getSceneNode() == node)
            return entry.second.get();
    return nullptr;
}

// Looks only among animated mesh nodes, the type the loader puts in a cuboid's place. A cuboid
// node that was left behind under the same id would not be returned. The first match wins, so the
// ids in a test must be unique among these nodes.
scene::ISceneNode* shownCuboid(scene::ISceneManager* level, int id)
{
    core::array<scene::ISceneNode*> nodes;
    level->getSceneNodesFromType(scene::ESNT_ANIMATED_MESH, nodes);
    for (u32 i = 0; i < nodes.size(); ++i)
        if (nodes[i]->getID() == id)
            return nodes[i];
    return nullptr;
}
}

// Every cuboid becomes a display mesh and an ODE box in the same place; the corners of the
// two agree, scaled, rotated, nested or not.
TEST_F(ScenarioLoading, CuboidsBecomeBoxesWhoseCornersAgreeWithTheirMeshes)
{
    // The last flag follows the lengths of the scale with a small tolerance: 1.00005 still counts
    // as unscaled, and so does -1, whose length is 1, while -1.5 counts as scaled. All six go into
    // one scene, so a box that disturbed another would show as well.
    const CuboidCase cuboidCases[] = {
        {"rotated", 1001, {0, 1, 0}, {2, 1, 3}, {0, 30, 0}, {1, 1, 1}, false, false},
        {"scaled and turned", 1002, {5, 1, 0}, {1, 1, 1}, {10, 20, 30}, {2, 1, 1}, false, true},
        {"dynamic", 1003, {-5, 2, 0}, {1, 1, 1}, {0, 0, 45}, {1, 1, 1}, true, false},
        {"scaled by 1.00005", 1004, {0, 1, -6}, {1, 2, 1}, {0, 0, 0}, {1.00005f, 1, 1}, false, false},
        {"mirrored in x", 1005, {0, 1, 6}, {2, 1, 1}, {0, 0, 0}, {-1.5f, 1, 1}, false, true},
        {"mirrored and turned", 1006, {8, 1, 6}, {2, 1, 1}, {0, 30, 0}, {1, -1, 1}, false, false},
    };
    SceneText text;
    for (const CuboidCase& c : cuboidCases)
        text.cuboid(c.name, c.id, c.position, c.size, c.rotation, c.scale, c.dynamic);
    load("data/boxes", text);

    ASSERT_EQ(physicsWorld().getObjects().size(), 1u + std::size(cuboidCases)) << "the ground plane and one box a cuboid";
    core::array<scene::ISceneNode*> left;
    world.level()->getSceneNodesFromType(cuboidSceneNodeType, left);
    EXPECT_EQ(left.size(), 0u) << "every cuboid node is removed";

    for (const CuboidCase& c : cuboidCases)
    {
        SCOPED_TRACE(c.name);
        scene::ISceneNode* shown = shownCuboid(world.level(), c.id);
        ASSERT_NE(shown, nullptr);
        PositionedObject* object = objectShownBy(physicsWorld(), shown);
        ASSERT_NE(object, nullptr);
        // The static_cast below holds only for a box, so any other type has to end the test here.
        ASSERT_EQ(object->getType(), ObjectBox);
        const BoxObject* box = static_cast<BoxObject*>(object);
        // A mirrored axis keeps its length: the box fills the same space either way.
        const core::vector3df lengths(std::fabs(c.scale.X), std::fabs(c.scale.Y), std::fabs(c.scale.Z));
        // For the box mirrored in x, a scale of -1.5 must arrive as 1.5 on the mesh, and the size
        // of 2 becomes 3 in the physics.
        expectNear(shown->getScale(), lengths, "mesh scale");
        expectNear(box->getSize(), core::vector3df(c.size.X * lengths.X, c.size.Y * lengths.Y, c.size.Z * lengths.Z),
                   "box size");
        EXPECT_EQ(box->isDynamic(), c.dynamic);
        // A box that does not move has a geom but no ODE body, so things collide with it while the
        // simulation never moves it.
        EXPECT_EQ(box->getShape()->hasBody(), c.dynamic);

        // Corner i of one list must be corner i of the other. That works because the mesh and the
        // ODE box are both built from the unmirrored lengths. It is a stricter check than matching
        // the same set of points, as a box turned the wrong way round would fail it.
        const std::vector<core::vector3df> ode = odeBoxCorners(box->getShape()->getGeom());
        const std::vector<core::vector3df> mesh = nodeBoxCorners(shown, c.size);
        for (int i = 0; i < 8; ++i)
            expectNear(ode[i], mesh[i], "corner", 2e-4f);
        // And where the scene file put it: every corner of the file's box, mirrored or
        // not, is a corner of the mesh.
        core::matrix4 placed;
        // Scale, then rotation, then translation is the order in which a point has to be moved.
        // The scale sits in a matrix of its own and is multiplied on the right, so that it acts
        // first; setting it on the first matrix would overwrite part of the rotation.
        placed.setRotationDegrees(c.rotation);
        placed.setTranslation(c.position);
        core::matrix4 fileScale;
        fileScale.setScale(c.scale);
        placed *= fileScale;
        for (const core::vector3df& corner : boxCorners(placed, c.size))
        {
            // Mirroring swaps corners, so the file's corner i need not be the mesh's corner i.
            // Each file corner instead looks for its nearest mesh corner. The sides are at least 1
            // long, so no two corners can share a match within 2e-4.
            float nearest = 1e9f;
            for (const core::vector3df& meshCorner : mesh)
                nearest = std::min(nearest, meshCorner.getDistanceFrom(corner));
            EXPECT_LT(nearest, 2e-4f) << "file corner " << corner.X << ", " << corner.Y << ", " << corner.Z;
        }

        const video::SMaterial& material = shown->getMaterial(0);
        // Scaling a node also scales its normals, which would change how bright it is lit.
        // Normalizing is therefore expected exactly where the scale differs from 1 by more than
        // the tolerance.
        EXPECT_EQ(material.NormalizeNormals, c.scaled);
        EXPECT_EQ(material.ColorMaterial, video::ECM_DIFFUSE_AND_AMBIENT) << "baked colours must show";
        EXPECT_FALSE(material.getFlag(video::EMF_BILINEAR_FILTER));
        EXPECT_FALSE(material.getFlag(video::EMF_TRILINEAR_FILTER));
        EXPECT_EQ(material.getTexture(0), scene().groundTexture);
    }

    // The ground quad and the six faces of every box that does not move.
    ASSERT_NE(scene().decalNode, nullptr);
    // Five of the six cases are static, which makes 31 receivers. A dynamic box could move away
    // from under a decal that was cut to its old place.
    EXPECT_EQ(scene().decalNode->getReceiverCount(), 1 + 6 * 5);
    // Receivers are 0.02 larger than their box: the first box's top face (receiver 1, after
    // the ground) lies flat at y = 1 + (1 + 0.02) / 2.
    const DecalReceiver& top = scene().decalNode->getReceiver(1);
    for (const core::vector3df& corner : top.corners)
        EXPECT_NEAR(corner.Y, 1.0f + 0.51f, 1e-4f);
}

// A cuboid inside a cuboid keeps its place in the world after its parent went, and a camera
// in the scene file neither takes over the view nor is used after the load.
TEST_F(ScenarioLoading, NestedCuboidAndSceneCameraAreSafe)
{
    SceneText text;
    // The last argument leaves the node open, so the next cuboid becomes its child. The close
    // after it ends the outer one. Without the flag the two would be siblings, and the nesting
    // would go untested.
    text.cuboid("outer", 2001, {0, 1, 10}, {2, 2, 2}, {0, 90, 0}, {1, 1, 1}, false, true);
    text.cuboid("inner", 2002, {3, 0, 0}, {1, 1, 1}, {0, 0, 20});
    text.close();
    text.open("camera", "file camera", 77, {5, 5, 5});
    text.close();
    load("data/nested", text);

    EXPECT_EQ(world.level()->getActiveCamera(), scene().camera);
    EXPECT_NE(world.level()->getSceneNodeFromId(77), nullptr) << "the file's camera stays in the scene";

    // The expected place is worked out independently of the loader. The outer turn of 90 degrees
    // about y carries the inner position (3, 0, 0) to (0, 0, -3), and with the outer position (0,
    // 1, 10) the inner box belongs at (0, 1, 7).
    core::matrix4 outer;
    outer.setRotationDegrees(core::vector3df(0, 90, 0));
    outer.setTranslation(core::vector3df(0, 1, 10));
    core::matrix4 inner;
    inner.setRotationDegrees(core::vector3df(0, 0, 20));
    inner.setTranslation(core::vector3df(3, 0, 0));
    const core::matrix4 innerWorld = outer * inner;

    scene::ISceneNode* shown = shownCuboid(world.level(), 2002);
    ASSERT_NE(shown, nullptr);
    // getPosition is relative to the node's parent. That it equals the world position shows that
    // the display node no longer depends on the outer cuboid, whose node is removed.
    expectNear(shown->getPosition(), innerWorld.getTranslation(), "inner position");
    PositionedObject* box = objectShownBy(physicsWorld(), shown);
    ASSERT_NE(box, nullptr);
    const std::vector<core::vector3df> ode = odeBoxCorners(box->getShape()->getGeom());
    for (int i = 0; i < 8; ++i)
    {
        // The inner box has size 1 and scale 1, so plain halves are its corners, in the same sign
        // order as odeBoxCorners.
        core::vector3df expected((i & 1 ? 0.5f : -0.5f), (i & 2 ? 0.5f : -0.5f), (i & 4 ? 0.5f : -0.5f));
        innerWorld.transformVect(expected);
        expectNear(ode[i], expected, "inner corner", 2e-4f);
    }
    core::array<scene::ISceneNode*> left;
    world.level()->getSceneNodesFromType(cuboidSceneNodeType, left);
    EXPECT_EQ(left.size(), 0u);
}

namespace
{
// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes the bytes 04
// 03 02 01.
void appendU32(std::string& bytes, u32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char((v >> (8 * i)) & 0xFF));
}

// A ".vao" of grey records, one buffer each.
std::string greyColourFile(const std::vector<std::pair<u32, std::pair<u32, u8>>>& records)
{
    // The length is given because the first byte is zero; without it the string would end before
    // its first character.
    std::string bytes("\0SVC", 4);
    appendU32(bytes, 1);
    appendU32(bytes, u32(records.size()));
    for (const auto& record : records)
    {
        // A record is given as its node id, then a pair of vertex count and grey value. The count
        // is written ahead of the greys and must equal the number of bytes that follow, one for
        // each vertex, or the next record would be read from the wrong place.
        appendU32(bytes, record.first);
        appendU32(bytes, 0);
        appendU32(bytes, 1);
        bytes.push_back('\0');
        appendU32(bytes, record.second.first);
        bytes.append(record.second.first, char(record.second.second));
    }
    return bytes;
}

video::SColor firstVertexColour(scene::ISceneNode* node)
{
    // A mesh node hands out its mesh directly, an animated one through its first frame. Any type
    // other than a plain mesh node is taken to be animated, so callers must pass one of these two.
    // One vertex is enough to judge by, since a record here gives all of its vertices the same
    // grey.
    scene::IMesh* mesh = node->getType() == scene::ESNT_MESH
                             ? static_cast<scene::IMeshSceneNode*>(node)->getMesh()
                             : static_cast<scene::IAnimatedMeshSceneNode*>(node)->getMesh()->getMesh(0);
    return static_cast<video::S3DVertex*>(mesh->getMeshBuffer(0)->getVertices())[0].Color;
}
}

// The colour file's records go to the cuboids in their order, dynamic ones taking a place
// without being coloured, then to the file's mesh nodes.
TEST_F(ScenarioLoading, BakedColoursGoToStaticCuboidsByOrderAndId)
{
    const core::vector3df size(1, 1, 1);
    // The record must hold as many values as the cuboid has vertices. The count is taken from the
    // tiling function itself and not written as a number, so that the file and the mesh agree.
    const u32 vertices = boxTiling(size, 0.5f, false, 0x37).vertexCount();
    world.writeFile("data/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    SceneText text;
    text.cuboid("coloured", 1, {0, 0.5f, 0}, size);
    text.cuboid("dynamic", 2, {3, 0.5f, 0}, size, {0, 0, 0}, {1, 1, 1}, true);
    text.cuboid("coloured too", 3, {6, 0.5f, 0}, size);
    text.cuboid("record of another node", 4, {9, 0.5f, 0}, size);
    text.open("mesh", "triangle", 50, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, "<string name=\"Mesh\" value=\"data/tri.obj\" />");
    text.close();
    // The triangle's red is read and kept as a number before the scenario loads, because the load
    // multiplies the vertex colours. Read afterwards, the value could already contain the factor
    // that the test is about to check.
    scene::IAnimatedMesh* triangleMesh = world.level()->getMesh("data/tri.obj");
    ASSERT_NE(triangleMesh, nullptr);
    const u32 triangleRed =
        static_cast<video::S3DVertex*>(triangleMesh->getMesh(0)->getMeshBuffer(0)->getVertices())[0].Color.getRed();
    // Five records for four cuboids and one mesh. The second goes to the dynamic cuboid and is
    // used up without colouring it, so the third still meets cuboid 3. The fourth has id 99 where
    // cuboid 4 stands, so it is not applied, yet it keeps its place, and the triangle with id 50
    // gets the fifth.
    world.writeFile("data/baked.vao", greyColourFile({{1, {vertices, 100}},
                                                      {2, {vertices, 50}},
                                                      {3, {vertices, 200}},
                                                      {99, {vertices, 10}},
                                                      {50, {3, 80}}}));
    load("data/baked", text);

    struct Expect
    {
        int id;
        u32 grey;
    };
    // A grey of 255 means the cuboid was left white. The values in the unused records, 50 and 10,
    // differ from it, so a record applied by mistake would show.
    for (const Expect& e : {Expect{1, 100}, Expect{2, 255}, Expect{3, 200}, Expect{4, 255}})
    {
        SCOPED_TRACE(e.id);
        scene::ISceneNode* shown = shownCuboid(world.level(), e.id);
        ASSERT_NE(shown, nullptr);
        const video::SColor colour = firstVertexColour(shown);
        EXPECT_EQ(colour.getRed(), e.grey);
        EXPECT_EQ(colour.getGreen(), e.grey);
        EXPECT_EQ(colour.getBlue(), e.grey);
    }
    scene::ISceneNode* triangle = world.level()->getSceneNodeFromName("triangle");
    ASSERT_NE(triangle, nullptr);
    ASSERT_EQ(triangle->getType(), scene::ESNT_MESH);
    // Integer arithmetic, multiplying before dividing: a red of 255 becomes 80. The mesh's own
    // colour is scaled and not replaced, unlike a white cuboid, where the two could not be told
    // apart.
    EXPECT_EQ(firstVertexColour(triangle).getRed(), triangleRed * 80 / 255) << "modulated by the record after the cuboids'";
    EXPECT_EQ(triangle->getMaterial(0).ColorMaterial, video::ECM_DIFFUSE_AND_AMBIENT);
}

// Without a colour file every cuboid keeps the colour of its attributes; a scene file that
// does not exist leaves an empty level on the ground plane with every default.
TEST_F(ScenarioLoading, MissingFilesLeaveDefaults)
{
    // No "data/plain.vao" is written, so the white checked below comes from the cuboid itself.
    load("data/plain", SceneText().cuboid("box", 5, {0, 0.5f, 0}, {1, 1, 1}));
    scene::ISceneNode* shown = shownCuboid(world.level(), 5);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(firstVertexColour(shown).color, 0xFFFFFFFFu);

    // The baseline comes first so that the defaults have something to replace. Blue lighting must
    // turn back to the day colour, which a fresh world could show without the load doing anything.
    loadBaseline();
    scene().loadScenario("data/no_such_scene");
    // The name of the current scenario changes even though its file was not found.
    EXPECT_STREQ(currentScenarioDir, "data/no_such_scene");
    EXPECT_EQ(physicsWorld().getObjects().size(), 1u) << "only the ground plane";
    EXPECT_EQ(physicsWorld().getSensors().size(), 2u);
    EXPECT_FLOAT_EQ(physicsWorld().getFriction(), 500.0f);
    EXPECT_EQ(scene().environment->getGroundColor(), dayGround());
    EXPECT_STREQ(scene().groundTextureName, "data/concrete.png");
    expectNear(scene().panoramaPos, core::vector3df(0, -2, -10), "panorama");
    EXPECT_EQ(world.level()->getActiveCamera(), scene().camera);
}

// The ground texture object is kept while scenarios name the same file and removed from
// the driver when the next one names another; the cuboids' texture offsets vary per load.
TEST_F(ScenarioLoading, GroundTextureIsKeptOrReplacedByName)
{
    const SceneText concrete = SceneText().cuboid("box", 5, {0, 0.5f, 0}, {1, 1, 1});
    load("data/first", concrete);
    // Kept only to be compared with the pointer after the second load. An equal pointer shows that
    // the texture was neither dropped nor loaded a second time.
    video::ITexture* held = scene().groundTexture;
    ASSERT_NE(held, nullptr);
    const char* heldName = scene().groundTextureName;
    // Copied out as a value, so the comparison below does not depend on the first load's vertices
    // still being there.
    const core::vector2df firstOffset =
        static_cast<video::S3DVertex*>(static_cast<scene::IAnimatedMeshSceneNode*>(shownCuboid(world.level(), 5))
                                           ->getMesh()->getMesh(0)->getMeshBuffer(0)->getVertices())[0].TCoords;

    load("data/first", concrete);
    EXPECT_EQ(scene().groundTexture, held) << "the same driver texture";
    EXPECT_STREQ(scene().groundTextureName, "data/concrete.png");
    (void)heldName;
    const core::vector2df secondOffset =
        static_cast<video::S3DVertex*>(static_cast<scene::IAnimatedMeshSceneNode*>(shownCuboid(world.level(), 5))
                                           ->getMesh()->getMesh(0)->getMeshBuffer(0)->getVertices())[0].TCoords;
    EXPECT_NE(firstOffset, secondOffset) << "the generator advances between loads";

    // This scene names another texture, so the held one must be released. The driver is asked by
    // file name afterwards, because the old pointer must not be used any more.
    load("data/second", SceneText().open("empty", "properties", -1).empty("grid.png", 10002).close());
    EXPECT_STREQ(scene().groundTextureName, "data/grid.png");
    EXPECT_EQ(world.device()->getVideoDriver()->findTexture("data/concrete.png"), nullptr)
        << "the old ground texture leaves the driver";

    // Passing the held name itself must not read it after it was released.
    EXPECT_NE(scene().setGroundTexture(scene().groundTextureName), nullptr);
    EXPECT_STREQ(scene().groundTextureName, "data/grid.png");
}

// The load ends in the aiming set-up: sensors, a first pick on the figure, push strength
// 0.5, scores cleared; Aim is asked for unless a scenario is being loaded.
TEST_F(ScenarioLoading, LoadLeavesTheAimSetUp)
{
    GameScene& s = scene();
    // Everything set from here to the load is the opposite of what the aiming set-up should leave,
    // so each check below needs the load to have written that field.
    s.state = s.requestedState = GameState::Results;
    s.score = s.shownScore = s.finalScore = 12.0;
    s.pendingBonus = s.bankedBonus = 400;
    s.dragActive = true;
    s.dragMode = DragPointer;
    s.showDebugOverlay = true;
    // The spawn at y 1 puts the figure's offset at the origin, where the ray of the first pick has
    // to meet it.
    load("data/aim", SceneText().empty("spawn", -1, {0, 1, 0}));

    EXPECT_NE(s.cameraSensors[0], nullptr);
    EXPECT_NE(s.cameraSensors[1], nullptr);
    EXPECT_NE(s.cameraSensors[0], s.cameraSensors[1]);
    ASSERT_NE(s.pickedBody, nullptr) << "the horizontal ray at the spawn meets the figure";
    EXPECT_NEAR(s.pushDirection.getLength(), 1.0f, 1e-5f);
    EXPECT_LT(s.pushDirection.Z, 0.0f) << "the ray comes from +z";
    EXPECT_FLOAT_EQ(s.pushStrength, 0.5f);
    EXPECT_EQ(s.score, 0.0);
    EXPECT_EQ(s.shownScore, 0.0);
    EXPECT_EQ(s.finalScore, 0.0);
    EXPECT_EQ(s.pendingBonus, 0);
    EXPECT_EQ(s.bankedBonus, 0);
    EXPECT_FALSE(s.dragActive);
    EXPECT_EQ(s.dragMode, DragOrbit);
    EXPECT_FALSE(s.showDebugOverlay);
    EXPECT_EQ(s.getRequestedState(), GameState::Aim);

    // While a scenario is being loaded the state change belongs to that loading. The same load
    // must then leave the request alone, where it asked for Aim above.
    s.state = s.requestedState = GameState::LoadingScenario;
    load("data/aim", SceneText().empty("spawn", -1, {0, 1, 0}));
    EXPECT_EQ(s.getRequestedState(), GameState::LoadingScenario);
}

// The lighting reload: a file that does not read changes nothing; one that does is applied
// to both scenes and gives the dust its colours.
TEST_F(ScenarioLoading, LoadLightingAppliesOnlyAFileThatReads)
{
    // Blue is the colour to be kept: if the failed read below had reset the settings, even to
    // their defaults, the ground would no longer be blue.
    loadBaseline();
    scene().loadLighting("data/no_such_lighting.xml");
    EXPECT_EQ(scene().environment->getGroundColor(), blueGround);
    world.writeFile("data/dusty.xml",
                    "<lighting version=\"2\"><particles bottompartdivisor=\"2\"><puff color=\"#ff204060\"/></particles>"
                    "<groundplane color=\"#fa1020\"/><light type=\"Point\"/></lighting>");
    scene().loadLighting("data/dusty.xml");
    EXPECT_EQ(scene().environment->getGroundColor(), redGround);
    // The divisor of 2 in the file divides 255 as an integer, which gives 127.
    EXPECT_EQ(scene().puffNode->getBottomShade(), 255 / 2);
    // The puff colour has eight digits with alpha first: ff is alpha, 20 red, 40 green and 60
    // blue. Were alpha read last, green would be 0x20.
    EXPECT_EQ(scene().puffNode->getPuffColor().getGreen(), 0x40u);
}

// A node written without its scale loads with scale 0: such a cuboid has no volume and no
// rotation that could be taken from its matrix, so it must not reach the physics.
TEST_F(ScenarioLoading, CuboidWithoutVolumeIsLeftOut)
{
    // The first cuboid has no extent on any axis, the second only lacks its height and is dynamic;
    // both have no volume. The solid one comes last, to show that leaving out the others does not
    // end the load.
    SceneText text;
    text.cuboid("flat", 3001, {0, 1, 0}, {1, 1, 1}, {0, 30, 0}, {0, 0, 0});
    text.cuboid("flat dynamic", 3002, {2, 1, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0, 1}, true);
    text.cuboid("solid", 3003, {4, 1, 0}, {1, 1, 1});
    load("data/flat", text);
    EXPECT_EQ(shownCuboid(world.level(), 3001), nullptr);
    EXPECT_EQ(shownCuboid(world.level(), 3002), nullptr);
    ASSERT_NE(shownCuboid(world.level(), 3003), nullptr);
    EXPECT_EQ(physicsWorld().getObjects().size(), 2u) << "the ground plane and the solid box";
    core::array<scene::ISceneNode*> left;
    world.level()->getSceneNodesFromType(cuboidSceneNodeType, left);
    EXPECT_EQ(left.size(), 0u);
    // Runs the simulation for 50 steps. A rotation taken from a matrix without volume would hold
    // values that are not numbers, and stepping would spread them into positions, where the loop
    // below looks for them.
    scene().state = scene().requestedState = GameState::Play;
    scene().stepsLeft = 50;
    for (int i = 0; i < 50; ++i)
        scene().updatePlayStates();
    for (const auto& entry : physicsWorld().getObjects())
    {
        const core::vector3df at = entry.second->getPosition();
        EXPECT_TRUE(std::isfinite(at.X) && std::isfinite(at.Y) && std::isfinite(at.Z));
    }
}

namespace
{
// Names that no node below the root may carry once a scene is loaded.
const char* const markerNames[] = {"properties", "default_friction", "lit_red.xml", "groundplane", "spawn",
                                   "panorama_cam_pos", "panorama_cam_target", "panorama_cam_fov", "camera_pos",
                                   "camera_target"};

// The search starts at each child of the root, because a search from the root also compares the
// root's own name. Some of the scenes name the root "spawn" or "camera_pos", and that must not
// count as a marker left behind.
bool markerBelowRoot(scene::ISceneManager* level, const char* name)
{
    const core::list<scene::ISceneNode*>& top = level->getRootSceneNode()->getChildren();
    for (core::list<scene::ISceneNode*>::ConstIterator it = top.begin(); it != top.end(); ++it)
        if (level->getSceneNodeFromName(name, *it))
            return true;
    return false;
}

// Puts an attributes element directly after the opening tag, so that it belongs to the root and
// not to a child. The text must contain the tag exactly as "<irr_scene>", since the place is found
// by searching for it.
std::string rootNamed(const std::string& rootAttributes, const SceneText& children = SceneText())
{
    const std::string text = children.text();
    const size_t open = text.find("<irr_scene>") + std::string("<irr_scene>").size();
    return text.substr(0, open) + "<attributes>" + rootAttributes + "</attributes>" + text.substr(open);
}
}

// Scene files found by fuzzing that crashed the loader (markers inside markers, a marker's
// name on the root, text the engine's XML reader runs past), each with the level it must
// give. Markers that sit where they cannot be used are ignored; a file that is not
// well-formed XML loads like a missing one, with a message naming it.
TEST_F(ScenarioLoading, HostileScenesGiveTheseLevels)
{
    enum Lighting { Day, Red };
    struct Case
    {
        const char* name;
        // Raw text and not a SceneText, because some of the files are no complete tree of nodes.
        std::string file;
        core::vector3df offset;
        Lighting lighting;
        float friction;
        float orbitDistance;
        float orbitYaw;
        core::vector3df panoramaPos;
        const char* leftInScene;   // a marker the loader does not take, or null
        bool malformed;
    };
    // A valid spawn marker followed by a cut. The cases below expect (7, 3, 7) and not (1, 4, 2),
    // so nothing may be used from a file that turns out to be malformed, not even the part before
    // the break.
    std::string spawnThenCut = SceneText().empty("spawn", -1, {1, 5, 2}).text();
    spawnThenCut.erase(spawnThenCut.rfind("</irr_scene>"));
    // Positions of nested markers add up. A target at (-10, -4, 0) inside a camera at (10, 5, 0)
    // stands at (0, 1, 0) in the world, giving distance 10 and yaw 0. A marker inside one that is
    // removed first goes with it: below "spawn" the panorama position (3, 4, 5) is lost, and the
    // one derived from the spawn, (1, 2, -8), is used.
    const Case cases[] = {
        {"camera_target inside camera_pos",
         SceneText().open("empty", "camera_pos", -1, {10, 5, 0}).empty("camera_target", -1, {-10, -4, 0}).close().text(),
         {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f, {0, -2, -10}, nullptr, false},
        {"camera_pos inside camera_target",
         SceneText().open("empty", "camera_target", -1, {0, 1, 0}).empty("camera_pos", -1, {0, 0, -10}).close().text(),
         {7, 3, 7}, Day, 500.0f, 10.0f, 1.5f * core::PI, {0, -2, -10}, nullptr, false},
        {"panorama marker inside spawn goes with it",
         SceneText().open("empty", "spawn", -1, {1, 5, 2}).empty("panorama_cam_pos", -1, {3, 4, 5}).close().text(),
         {1, 4, 2}, Day, 500.0f, 10.0f, 0.0f, {1, 2, -8}, nullptr, false},
        {"properties inside the lighting marker",
         SceneText()
             .open("empty", "lit_red.xml", 10001)
             .empty("properties", -1)
             .empty("default_friction", 2500)
             .close()
             .text(),
         {7, 3, 7}, Red, 500.0f, 10.0f, 0.0f, {0, -2, -10}, nullptr, false},
        {"every marker inside the ground centre",
         SceneText()
             .open("empty", "groundplane", -1)
             .empty("spawn", -1, {1, 5, 2})
             .empty("camera_pos", -1, {10, 5, 0})
             .empty("camera_target", -1, {0, 1, 0})
             .close()
             .text(),
         {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f, {0, -2, -10}, nullptr, false},
        {"spawn named on the root", rootNamed("<string name=\"Name\" value=\"spawn\"/>"), {7, 3, 7}, Day, 500.0f,
         10.0f, 0.0f, {0, -2, -10}, nullptr, false},
        {"properties named on the root",
         rootNamed("<string name=\"Name\" value=\"properties\"/><int name=\"Id\" value=\"10001\"/>",
                   SceneText().empty("default_friction", 2500)),
         {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f, {0, -2, -10}, "default_friction", false},
        {"camera_pos named on the root",
         rootNamed("<string name=\"Name\" value=\"camera_pos\"/>", SceneText().empty("camera_target", -1, {0, 1, 0})),
         {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f, {0, -2, -10}, "camera_target", false},
        {"three bytes <!>", "<!>", {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f, {0, -2, -10}, nullptr, true},
        {"ends inside a tag", spawnThenCut + "<a b", {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f, {0, -2, -10}, nullptr, true},
        {"ends inside a long tag", "<a " + std::string(5000, 'x'), {7, 3, 7}, Day, 500.0f, 10.0f, 0.0f,
         {0, -2, -10}, nullptr, true},
    };
    const video::SColor day = dayGround();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        loadBaseline();
        world.writeFile("data/hostile.irr", c.file);
        ::testing::internal::CaptureStderr();
        scene().loadScenario("data/hostile");
        // Only the load runs while stderr is captured, so the text holds the loader's messages and
        // nothing from the checks.
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Compares both ways: a malformed file must be named in the message, and a well-formed one
        // must not bring the message up, however oddly its markers are nested.
        EXPECT_EQ(said.find("'data/hostile.irr' is not well-formed XML") != std::string::npos, c.malformed) << said;

        expectNear(world.physics().getRagdollOffset(), c.offset, "figure offset");
        EXPECT_EQ(scene().environment->getGroundColor(), c.lighting == Day ? day : redGround);
        EXPECT_FLOAT_EQ(physicsWorld().getFriction(), c.friction);
        EXPECT_NEAR(scene().orbitDistance, c.orbitDistance, 1e-4f);
        EXPECT_NEAR(scene().orbitYaw, c.orbitYaw, 1e-5f);
        expectNear(scene().panoramaPos, c.panoramaPos, "panorama position");
        for (const char* marker : markerNames)
        {
            const bool shouldStay = c.leftInScene && std::string(marker) == c.leftInScene;
            EXPECT_EQ(markerBelowRoot(world.level(), marker), shouldStay) << marker;
        }
        EXPECT_EQ(world.level()->getActiveCamera(), scene().camera);
    }
}

// A file of many cuboids that each ask for the most vertices a box can have: the scene's
// boxes share one vertex budget, and past it every box is built with single-quad faces, so
// a small file cannot make the game allocate gigabytes. Every box still stands in the
// physics.
TEST_F(ScenarioLoading, CuboidsShareOneVertexBudget)
{
    // Enough boxes to use up the budget many times over, so that nearly all of them must fall back
    // to the coarse form.
    const int count = 400;
    std::ostringstream file;
    file << "<?xml version=\"1.0\"?>\n<irr_scene>\n";
    for (int i = 0; i < count; ++i)
    {
        SceneText one;
        // A grid of 20 boxes to a row, 3 apart and each 2 wide, so no two touch. The division i /
        // 20 is meant to be a whole number: box 45 stands at x 15 and z 6.
        one.open("qzCuboid", "big", 3000 + i, {float(i % 20) * 3.0f, 1.0f, float(i / 20) * 3.0f}, {0, 0, 0}, {1, 1, 1},
                 "<vector3d name=\"Size\" value=\"2, 2, 2\" /><float name=\"SubdivisionValue\" value=\"255\" />"
                 "<bool name=\"SubdivIsCountAndNotSizeGuide\" value=\"true\" />"
                 "<string name=\"FaceSubDivEnabled\" value=\"111111\" />")
            .close();
        const std::string text = one.text();
        // Each SceneText yields a whole document with its own root. Only the part from its node up
        // to the closing root tag is copied, so that the 400 nodes share a single root.
        const size_t from = text.find("<node");
        file << text.substr(from, text.rfind("</irr_scene>") - from);
    }
    file << "</irr_scene>\n";
    world.writeFile("data/many.irr", file.str());
    scene().loadScenario("data/many");

    core::array<scene::ISceneNode*> shown;
    world.level()->getSceneNodesFromType(scene::ESNT_ANIMATED_MESH, shown);
    uint64_t vertices = 0;
    u32 boxes = 0, coarse = 0;
    for (u32 i = 0; i < shown.size(); ++i)
    {
        // Other animated mesh nodes may be in the level. The cuboids were given ids from 3000 up,
        // which tells them apart.
        if (shown[i]->getID() < 3000)
            continue;
        ++boxes;
        const u32 n = static_cast<scene::IAnimatedMeshSceneNode*>(shown[i])->getMesh()->getMesh(0)->getMeshBuffer(0)->getVertexCount();
        vertices += n;
        // A box with a single quad on each face has 6 x 4 = 24 vertices, which marks it as built
        // after the budget ran out.
        coarse += n == 24 ? 1 : 0;
    }
    EXPECT_EQ(boxes, u32(count));
    EXPECT_EQ(physicsWorld().getObjects().size(), size_t(count) + 1) << "every box and the ground plane";
    // Coarse boxes are built even when the budget is spent, so the total may pass the limit by up
    // to 24 vertices for each box, 9600 for all 400. The next check sets a lower bound, so that a
    // budget refusing everything would fail as well.
    EXPECT_LE(vertices, CuboidVertexBudget::sceneVertexLimit + 24u * count);
    EXPECT_GT(vertices, CuboidVertexBudget::sceneVertexLimit / 2) << "the first boxes get the tiling they ask for";
    // Fewer than ten boxes may have got the fine tiling; more than 390 must be coarse.
    EXPECT_GT(coarse, u32(count) - 10);
    EXPECT_EQ(scene().cuboidFactory->getVertexBudget().used(), 0u) << "the removed cuboids gave their vertices back";
}

// A scene's mesh nodes name files that the engine's scene loader would hand to its mesh
// loaders unchecked. Each goes through the mesh check first, named as the loader decodes
// it: a good one shows, a damaged one (the face index past the vertices crashed the
// loader) or one of a kind the check does not know is refused with a line naming it and
// leaves its node without a mesh, and a missing one says nothing, as before.
TEST_F(ScenarioLoading, MeshesASceneNamesAreCheckedFirst)
{
    // Three vertices and a face whose last index is 200000000. Indices in this format count from
    // 1, so 3 would be the highest valid one.
    const std::string farIndex = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 200000000\n";
    struct Case
    {
        const char* name;
        const char* nodeType;
        const char* attribute;   // the "Mesh" value as written in the scene file
        const char* file;        // the file that name reaches, or null for none
        std::string bytes;
        bool shows;
        const char* refused;     // the name in the refusing line, or null for silence
    };
    // Each damaged case has a file name of its own, so an engine that keeps meshes by name cannot
    // answer one case with the result of another. The entity case is written "a&amp;b" in the
    // scene and "a&b" on disk: a check that used the undecoded name would look for a file that is
    // not there and say nothing. The last mesh contains zero bytes, so its length is given.
    const Case cases[] = {
        {"a good mesh", "mesh", "data/good.obj", "data/good.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", true,
         nullptr},
        {"an index past the vertices", "mesh", "data/far.obj", "data/far.obj", farIndex, false, "data/far.obj"},
        {"in an animated mesh node", "animatedMesh", "data/far2.obj", "data/far2.obj", farIndex, false,
         "data/far2.obj"},
        {"in an octree node", "octTree", "data/far3.obj", "data/far3.obj", farIndex, false, "data/far3.obj"},
        {"a name with an entity", "mesh", "data/a&amp;b.obj", "data/a&b.obj", farIndex, false, "data/a&b.obj"},
        {"another kind of mesh file", "mesh", "data/box.3ds", "data/box.3ds", std::string("MM\x10\0\0\0", 6), false,
         "data/box.3ds"},
        {"a missing file", "mesh", "data/missing.obj", nullptr, "", false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        loadBaseline();
        if (c.file)
            world.writeFile(c.file, c.bytes);
        SceneText text;
        text.open(c.nodeType, "shown", -1, {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
                  std::string("<string name=\"Mesh\" value=\"") + c.attribute + "\"/>")
            .close();
        // Stands after the mesh node in the file, so it takes effect only if the load goes on past
        // a refused mesh. The offset must move from the baseline's (7, 3, 7) to (1, 4, 2).
        text.empty("spawn", -1, {1, 5, 2});
        world.writeFile("data/meshes.irr", text.text());
        ::testing::internal::CaptureStderr();
        scene().loadScenario("data/meshes");
        const std::string said = ::testing::internal::GetCapturedStderr();

        if (c.refused)
            EXPECT_NE(said.find(std::string("'") + c.refused + "' is refused"), std::string::npos) << said;
        else
            EXPECT_EQ(said.find("is refused"), std::string::npos) << said;
        expectNear(world.physics().getRagdollOffset(), {1, 4, 2}, "the rest of the scene loaded");
        scene::ISceneNode* node = world.level()->getSceneNodeFromName("shown");
        // A refused mesh leaves its node in place, merely without a mesh, so the node must be
        // found in every case.
        ASSERT_NE(node, nullptr);
        // Stays null when the node has no mesh. An animated node may have none or one without
        // frames, so both are ruled out before its first frame is asked for; the other node types
        // give their mesh directly.
        scene::IMesh* mesh = nullptr;
        if (node->getType() == scene::ESNT_ANIMATED_MESH)
        {
            scene::IAnimatedMesh* animated = static_cast<scene::IAnimatedMeshSceneNode*>(node)->getMesh();
            mesh = animated && animated->getFrameCount() > 0 ? animated->getMesh(0) : nullptr;
        }
        else
        {
            mesh = static_cast<scene::IMeshSceneNode*>(node)->getMesh();
        }
        // The good file is one triangle, hence 3 vertices. The tests run from left to right, so a
        // missing mesh or one without buffers gives false before a buffer is touched.
        const bool shows = mesh && mesh->getMeshBufferCount() > 0 && mesh->getMeshBuffer(0)->getVertexCount() == 3;
        EXPECT_EQ(shows, c.shows);
    }
}
