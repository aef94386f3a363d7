// ScenarioDataTest.cpp: the generated scenarios, their colour files, the lighting files and
// the world textures are what the game's loaders expect.
#include "data/SceneBoxes.h"

#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/CuboidVertexBudget.h"
#include "scene/DecalSceneNode.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/VertexColorFile.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

using namespace irr;
using core::vector3df;

namespace
{
using scenetest::sceneNames;
const char* const lightingFiles[] = {"lighting_day.xml", "lighting_evening.xml", "lighting_easteregg.xml"};

std::string dataPath(const std::string& name)
{
    return std::string(testsupport::gameDataDir()) + "/" + name;
}

// One node of a scene file as written: its type, how deep it sits (1 = top level) and its
// attributes by name (kind and text).
struct SceneNodeText
{
    std::string type;
    int depth = 0;
    std::map<std::string, std::pair<std::string, std::string>> attributes;

    bool has(const char* name, const char* kind) const
    {
        auto found = attributes.find(name);
        return found != attributes.end() && found->second.first == kind;
    }
    std::string text(const char* name) const
    {
        auto found = attributes.find(name);
        return found == attributes.end() ? std::string() : found->second.second;
    }
    int integer(const char* name) const { return std::atoi(text(name).c_str()); }
    float number(const char* name) const { return float(std::atof(text(name).c_str())); }
    vector3df vector(const char* name) const
    {
        vector3df v(-999, -999, -999);
        std::sscanf(text(name).c_str(), "%f, %f, %f", &v.X, &v.Y, &v.Z);
        return v;
    }
};

void collectNodes(const TiXmlElement* parent, int depth, std::vector<SceneNodeText>& out)
{
    for (const TiXmlElement* node = parent->FirstChildElement("node"); node; node = node->NextSiblingElement("node"))
    {
        SceneNodeText record;
        record.type = node->Attribute("type") ? node->Attribute("type") : "";
        record.depth = depth;
        if (const TiXmlElement* attributes = node->FirstChildElement("attributes"))
            for (const TiXmlElement* a = attributes->FirstChildElement(); a; a = a->NextSiblingElement())
                record.attributes[a->Attribute("name") ? a->Attribute("name") : ""] = {
                    a->Value(), a->Attribute("value") ? a->Attribute("value") : ""};
        out.push_back(record);
        collectNodes(node, depth + 1, out);
    }
}

std::vector<SceneNodeText> readSceneText(const std::string& scene)
{
    TiXmlDocument document;
    std::vector<SceneNodeText> nodes;
    if (document.LoadFile(dataPath(scene + ".irr").c_str()) && document.FirstChildElement("irr_scene"))
        collectNodes(document.FirstChildElement("irr_scene"), 1, nodes);
    return nodes;
}

std::vector<SceneNodeText> cuboidsOf(const std::vector<SceneNodeText>& nodes)
{
    std::vector<SceneNodeText> cuboids;
    for (const SceneNodeText& node : nodes)
        if (node.type == "qzCuboid")
            cuboids.push_back(node);
    return cuboids;
}

// Axis-aligned extent of an unrotated cuboid.
struct Extent
{
    vector3df low, high;
};

Extent extentOf(const SceneNodeText& cuboid)
{
    const vector3df centre = cuboid.vector("Position");
    const vector3df half = cuboid.vector("Size") * 0.5f;
    return {centre - half, centre + half};
}

bool isRotated(const SceneNodeText& cuboid)
{
    return cuboid.vector("Rotation").getLengthSQ() > 1e-8f;
}
}

// Every node carries every base attribute: the engine reads an absent "Scale" as 0 and an
// absent "Visible" as hidden.
TEST(ScenarioData, EveryNodeCarriesTheBaseAttributes)
{
    const std::pair<const char*, const char*> base[] = {
        {"Name", "string"}, {"Id", "int"},       {"Position", "vector3d"},         {"Rotation", "vector3d"},
        {"Scale", "vector3d"}, {"Visible", "bool"}, {"AutomaticCulling", "int"}, {"DebugDataVisible", "int"},
        {"IsDebugObject", "bool"}};
    for (const char* scene : sceneNames)
    {
        SCOPED_TRACE(scene);
        const std::vector<SceneNodeText> nodes = readSceneText(scene);
        ASSERT_FALSE(nodes.empty());
        for (const SceneNodeText& node : nodes)
        {
            SCOPED_TRACE(node.text("Name"));
            for (const auto& [name, kind] : base)
                EXPECT_TRUE(node.has(name, kind)) << name;
            EXPECT_EQ(node.vector("Scale"), vector3df(1, 1, 1));
            EXPECT_EQ(node.text("Visible"), "true");
            EXPECT_NE(node.type, "camera") << "a camera node would become the active camera";
        }
    }
}

TEST(ScenarioData, CuboidsAreTopLevelWithEveryAttributeAndUniqueIds)
{
    const std::pair<const char*, const char*> own[] = {
        {"Size", "vector3d"},        {"SubdivisionValue", "float"}, {"SubdivIsCountAndNotSizeGuide", "bool"},
        {"FaceSubDivEnabled", "string"}, {"VertexColors", "color"}, {"VertexAlpha", "int"},
        {"DynamicSimulation", "bool"}, {"PhysicsMaterialName", "string"}};
    for (const char* scene : sceneNames)
    {
        SCOPED_TRACE(scene);
        const std::vector<SceneNodeText> cuboids = cuboidsOf(readSceneText(scene));
        ASSERT_GE(cuboids.size(), 10u);
        std::set<int> ids;
        int staticCount = 0;
        for (const SceneNodeText& cuboid : cuboids)
        {
            SCOPED_TRACE(cuboid.text("Name"));
            EXPECT_EQ(cuboid.depth, 1);
            for (const auto& [name, kind] : own)
                EXPECT_TRUE(cuboid.has(name, kind)) << name;
            const int id = cuboid.integer("Id");
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
            EXPECT_NE(id, 10001);   // the loader finds the lighting and texture markers by id
            EXPECT_NE(id, 10002);
            EXPECT_NE(id, groundTilesNodeId);   // the ground tiles' own record is matched by this id
            const vector3df size = cuboid.vector("Size");
            EXPECT_GT(size.X, 0.0f);
            EXPECT_GT(size.Y, 0.0f);
            EXPECT_GT(size.Z, 0.0f);
            staticCount += cuboid.text("DynamicSimulation") == "false" ? 1 : 0;
        }
        // The decal node's receivers: the ground and six faces per static box.
        EXPECT_LE(staticCount, (maxDecalReceivers - 1) / 6);
    }
}

// The engine itself reads the markers: where they are, what they carry, and that the
// settings markers the loader finds by id are empty nodes under "properties".
TEST(ScenarioData, TheEngineLoadsTheMarkers)
{
    for (const char* scene : sceneNames)
    {
        SCOPED_TRACE(scene);
        testsupport::EngineDevice device(testsupport::createNullDevice());
        ASSERT_TRUE(device.get());
        scene::ISceneManager* manager = device.sceneManager();
        // Without the cuboid factory the engine skips the cuboids and keeps the rest.
        ASSERT_TRUE(manager->loadScene(dataPath(std::string(scene) + ".irr").c_str()));

        scene::ISceneNode* properties = manager->getSceneNodeFromName("properties");
        ASSERT_TRUE(properties);
        scene::ISceneNode* lighting = manager->getSceneNodeFromId(10001);
        scene::ISceneNode* friction = manager->getSceneNodeFromName("default_friction");
        scene::ISceneNode* texture = manager->getSceneNodeFromId(10002);
        for (scene::ISceneNode* node : {lighting, friction, texture})
        {
            ASSERT_TRUE(node);
            EXPECT_EQ(node->getType(), scene::ESNT_EMPTY);
            EXPECT_EQ(node->getParent(), properties);
        }
        EXPECT_TRUE(testsupport::fileExists(dataPath(lighting->getName()))) << lighting->getName();
        EXPECT_TRUE(testsupport::fileExists(dataPath(texture->getName()))) << texture->getName();
        EXPECT_GE(friction->getID(), 0);
        EXPECT_LE(friction->getID(), 1000000);

        for (const char* name : {"groundplane", "spawn", "panorama_cam_pos", "panorama_cam_target", "panorama_cam_fov",
                                 "camera_pos", "camera_target"})
        {
            scene::ISceneNode* marker = manager->getSceneNodeFromName(name);
            ASSERT_TRUE(marker) << name;
            EXPECT_EQ(marker->getParent(), manager->getRootSceneNode()) << name;
            EXPECT_EQ(marker->getScale(), vector3df(1, 1, 1)) << name;
            EXPECT_TRUE(marker->isVisible()) << name;
        }
        // The field of view travels in the marker's id, in degrees; the game limits it to 25..110.
        const int fov = manager->getSceneNodeFromName("panorama_cam_fov")->getID();
        EXPECT_GE(fov, 25);
        EXPECT_LE(fov, 110);
        const vector3df cameraPos = manager->getSceneNodeFromName("camera_pos")->getAbsolutePosition();
        const vector3df cameraTarget = manager->getSceneNodeFromName("camera_target")->getAbsolutePosition();
        const float orbit = vector3df(cameraPos.X - cameraTarget.X, 0, cameraPos.Z - cameraTarget.Z).getLength();
        // Nearer than 3.5 the figure, 4.4 tall, would not fit the view.
        EXPECT_GE(orbit, 3.5f);
        EXPECT_LT(orbit, 20.0f);
    }
}

// The figure is built on the spawn point: it must be the top of a static box, the point at
// least 0.4 inside its edges (the toes, 0.49 ahead of it, may reach a hair over the front
// edge, so that the weakest push tips the figure over), and the cameras must not start
// inside a box.
TEST(ScenarioData, TheFigureSpawnsOnAFloorAndTheCamerasAreInTheOpen)
{
    for (const char* scene : sceneNames)
    {
        SCOPED_TRACE(scene);
        const std::vector<SceneNodeText> nodes = readSceneText(scene);
        std::map<std::string, vector3df> markers;
        for (const SceneNodeText& node : nodes)
            if (node.type == "empty")
                markers[node.text("Name")] = node.vector("Position");
        ASSERT_TRUE(markers.count("spawn"));
        // The loader lowers the marker by half its bounding box: an empty node's is 2 tall.
        const vector3df feet = markers["spawn"] - vector3df(0, 1, 0);

        int floors = 0;
        for (const SceneNodeText& cuboid : cuboidsOf(nodes))
        {
            if (isRotated(cuboid) || cuboid.text("DynamicSimulation") == "true")
                continue;
            const Extent box = extentOf(cuboid);
            const bool under = feet.X > box.low.X + 0.4f && feet.X < box.high.X - 0.4f &&
                               feet.Z > box.low.Z + 0.4f && feet.Z < box.high.Z - 0.4f;
            if (under && std::fabs(box.high.Y - feet.Y) < 0.01f)
                ++floors;
            // Nothing may stand where the figure stands (4.4 tall, arms and feet within 1 of
            // its middle).
            const bool overlapsFigure = feet.X > box.low.X - 1.0f && feet.X < box.high.X + 1.0f &&
                                        feet.Z > box.low.Z - 1.0f && feet.Z < box.high.Z + 1.0f &&
                                        box.high.Y > feet.Y + 0.01f && box.low.Y < feet.Y + 4.6f;
            EXPECT_FALSE(overlapsFigure) << cuboid.text("Name") << " stands in the figure's place";
            for (const char* camera : {"camera_pos", "panorama_cam_pos"})
            {
                const vector3df p = markers[camera];
                const bool inside = p.X > box.low.X && p.X < box.high.X && p.Y > box.low.Y && p.Y < box.high.Y &&
                                    p.Z > box.low.Z && p.Z < box.high.Z;
                EXPECT_FALSE(inside) << camera << " inside " << cuboid.text("Name");
            }
        }
        EXPECT_EQ(floors, 1);
    }
}

// A broken bake shows as flat colour (all white, all black): every static box that can be
// seen must carry both light and shade, and most of the level must be lit.
TEST(ScenarioData, TheBakedColoursHoldLightAndShade)
{
    for (const char* scene : sceneNames)
    {
        SCOPED_TRACE(scene);
        const std::vector<SceneNodeText> cuboids = cuboidsOf(readSceneText(scene));
        testsupport::EngineDevice device(testsupport::createNullDevice());
        ASSERT_TRUE(device.get());
        VertexColorFile records;
        io::IReadFile* file = device.get()->getFileSystem()->createAndOpenFile(dataPath(std::string(scene) + ".vao").c_str());
        ASSERT_TRUE(file);
        EXPECT_TRUE(records.read(file));
        file->drop();
        ASSERT_EQ(records.getMeshCount(), cuboids.size() + 1);
        size_t lit = 0, all = 0;
        for (size_t i = 0; i < cuboids.size(); ++i)
        {
            if (cuboids[i].text("DynamicSimulation") == "true")
                continue;
            SCOPED_TRACE(cuboids[i].text("Name"));
            int brightest = 0, darkest = 255;
            ASSERT_FALSE(records.getMesh(u32(i)).buffers.empty());
            for (const VertexRGB& colour : records.getMesh(u32(i)).buffers[0].colours())
            {
                const int red = colour.r;
                brightest = std::max(brightest, red);
                if (red > 0)   // vertices buried in other boxes are black and never seen
                    darkest = std::min(darkest, red);
                lit += red > 150 ? 1 : 0;
                ++all;
            }
            EXPECT_GT(brightest, 200);
            EXPECT_LT(darkest, brightest - 40);
        }
        EXPECT_GT(lit, all / 4);
    }
}

TEST(ScenarioData, LightingFilesReadAsTheGameReadsThem)
{
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ASSERT_TRUE(device.get());
    for (const char* file : lightingFiles)
    {
        SCOPED_TRACE(file);
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(dataPath(file).c_str())) << document.ErrorDesc();
        const TiXmlElement* root = document.FirstChildElement("lighting");
        ASSERT_TRUE(root);
        int version = 0;
        ASSERT_EQ(root->QueryIntAttribute("version", &version), TIXML_SUCCESS);
        EXPECT_LT(version, 3);
        int lights = 0;
        for (const TiXmlElement* light = root->FirstChildElement("light"); light;
             light = light->NextSiblingElement("light"))
        {
            const char* type = light->Attribute("type");
            ASSERT_TRUE(type);
            EXPECT_TRUE(!strcasecmp(type, "Point") || !strcasecmp(type, "Spot") || !strcasecmp(type, "Directional"))
                << type;
            ++lights;
        }
        EXPECT_GE(lights, 1);
        // Elements after the first light are never read: everything else comes first.
        bool pastLights = false;
        for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            pastLights = pastLights || std::string(child->Value()) == "light";
            EXPECT_FALSE(pastLights && std::string(child->Value()) != "light") << child->Value();
        }
        const TiXmlElement* sky = root->FirstChildElement("skydome");
        ASSERT_TRUE(sky && sky->Attribute("texture"));
        // Texture names in lighting files are paths from the game's working folder.
        const std::string skyTexture = sky->Attribute("texture");
        ASSERT_EQ(skyTexture.compare(0, 5, "data/"), 0) << skyTexture;
        video::IImage* image = device.driver()->createImageFromFile(dataPath(skyTexture.substr(5)).c_str());
        ASSERT_TRUE(image) << skyTexture;
        EXPECT_EQ(image->getDimension().Width, 4 * image->getDimension().Height);
        image->drop();
        EXPECT_TRUE(root->FirstChildElement("fog"));
    }
}

namespace
{
struct TextureImage
{
    video::IImage* image = nullptr;
    u32 width = 0, height = 0;
    u32 alpha(u32 x, u32 y) const { return image->getPixel(x, y).getAlpha(); }
    float u(u32 x) const { return (x + 0.5f) / width; }
    float v(u32 y) const { return (y + 0.5f) / height; }
};

// Mean difference of two columns, over the three colour channels.
float columnDifference(const TextureImage& t, u32 a, u32 b)
{
    float sum = 0;
    for (u32 y = 0; y < t.height; ++y)
    {
        const video::SColor p = t.image->getPixel(a, y), q = t.image->getPixel(b, y);
        sum += std::abs(int(p.getRed()) - int(q.getRed())) + std::abs(int(p.getGreen()) - int(q.getGreen())) +
               std::abs(int(p.getBlue()) - int(q.getBlue()));
    }
    return sum / (3.0f * t.height);
}

bool isPowerOfTwo(u32 n)
{
    return n && !(n & (n - 1));
}
}

// Alpha laid out as each texture is used: patches whose texture coordinates reach the
// edge fade out before it; the dust quads turn and wrap their coordinates, so the dust
// keeps within 0.3 of the middle; depth gradients are clear at both ends.
TEST(ScenarioData, WorldTexturesHaveTheirAlphaLayout)
{
    enum Check { BorderClear, CentreSquareOnly, EndRowsClear, Opaque };
    struct TextureCase
    {
        const char* file;
        Check check;
    };
    const TextureCase cases[] = {
        {"shadowblob.png", BorderClear},   {"hitdecal.png", BorderClear}, {"puff.png", CentreSquareOnly},
        {"shadowgrad.png", EndRowsClear}, {"hitdecalgrad.png", EndRowsClear}, {"concrete.png", Opaque},
    };
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ASSERT_TRUE(device.get());
    for (const TextureCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        TextureImage t;
        t.image = device.driver()->createImageFromFile(dataPath(c.file).c_str());
        ASSERT_TRUE(t.image);
        t.width = t.image->getDimension().Width;
        t.height = t.image->getDimension().Height;
        EXPECT_TRUE(isPowerOfTwo(t.width) && isPowerOfTwo(t.height));
        u32 strongest = 0, outside = 0;
        for (u32 y = 0; y < t.height; ++y)
        {
            for (u32 x = 0; x < t.width; ++x)
            {
                const u32 a = t.alpha(x, y);
                strongest = std::max(strongest, a);
                const bool border = x == 0 || y == 0 || x == t.width - 1 || y == t.height - 1;
                const bool offCentre = std::fabs(t.u(x) - 0.5f) > 0.3f || std::fabs(t.v(y) - 0.5f) > 0.3f;
                const bool endRow = y == 0 || y == t.height - 1;
                if ((c.check == BorderClear && border) || (c.check == CentreSquareOnly && offCentre) ||
                    (c.check == EndRowsClear && endRow))
                    outside = std::max(outside, a);
                if (c.check == Opaque)
                    outside = std::max(outside, 255 - a);
            }
        }
        EXPECT_EQ(outside, 0u);
        EXPECT_GT(strongest, 150u);
        if (c.check == Opaque)
        {
            // It tiles: the last column runs on into the first as smoothly as neighbours do.
            const float seam = columnDifference(t, t.width - 1, 0);
            const float inside = columnDifference(t, t.width / 2, t.width / 2 + 1);
            EXPECT_LT(seam, inside * 1.5f + 1.0f);
        }
        t.image->drop();
    }
}

// The sky dome wraps its panorama once around: the right edge must meet the left one.
TEST(ScenarioData, SkyPanoramasAreSeamless)
{
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ASSERT_TRUE(device.get());
    for (const char* sky : {"sky_day.png", "sky_evening.png", "sky_easteregg.png"})
    {
        SCOPED_TRACE(sky);
        TextureImage t;
        t.image = device.driver()->createImageFromFile(dataPath(sky).c_str());
        ASSERT_TRUE(t.image);
        t.width = t.image->getDimension().Width;
        t.height = t.image->getDimension().Height;
        EXPECT_TRUE(isPowerOfTwo(t.width) && isPowerOfTwo(t.height));
        float typical = 0;
        for (u32 x = 0; x + 1 < t.width; x += t.width / 16)
            typical = std::max(typical, columnDifference(t, x, x + 1));
        EXPECT_LE(columnDifference(t, t.width - 1, 0), typical + 0.5f);
        t.image->drop();
    }
}

// The way the game loads a scenario: the engine's scene loader with the cuboid factory,
// then the colour file read by the game's reader and paired with the cuboids by position
// and with the ground tiles after them.
TEST(ScenarioData, ScenesLoadWithTheCuboidFactoryAndTheirColoursFit)
{
    for (const char* scene : sceneNames)
    {
        SCOPED_TRACE(scene);
        testsupport::EngineDevice device(testsupport::createNullDevice());
        ASSERT_TRUE(device.get());
        scene::ISceneManager* manager = device.sceneManager();
        CuboidSceneNodeFactory* factory = registerCuboidSceneNodeFactory(manager);
        ASSERT_TRUE(factory);
        ASSERT_TRUE(manager->loadScene(dataPath(std::string(scene) + ".irr").c_str()));
        const uint64_t vertices = factory->getVertexBudget().used();
        EXPECT_LT(vertices, CuboidVertexBudget::sceneVertexLimit / 4) << "far inside the scene's vertex budget";
        std::printf("%s: the cuboids hold %llu vertices\n", scene, static_cast<unsigned long long>(vertices));

        core::array<scene::ISceneNode*> cuboids;
        manager->getSceneNodesFromType(cuboidSceneNodeType, cuboids);
        EXPECT_EQ(cuboids.size(), cuboidsOf(readSceneText(scene)).size()) << "every cuboid of the file loads";

        VertexColorFile colours;
        io::IReadFile* file = device.get()->getFileSystem()->createAndOpenFile(dataPath(std::string(scene) + ".vao").c_str());
        ASSERT_TRUE(file);
        EXPECT_TRUE(colours.read(file));
        file->drop();
        ASSERT_EQ(colours.getMeshCount(), cuboids.size() + 1);

        std::set<s32> ids;
        for (u32 i = 0; i < cuboids.size(); ++i)
        {
            CuboidSceneNode* cuboid = static_cast<CuboidSceneNode*>(cuboids[i]);
            SCOPED_TRACE(cuboid->getName());
            EXPECT_EQ(cuboid->getParent(), manager->getRootSceneNode()) << "cuboids are not nested";
            EXPECT_EQ(cuboid->getScale(), vector3df(1, 1, 1));
            EXPECT_TRUE(cuboid->isVisible());
            EXPECT_TRUE(ids.insert(cuboid->getID()).second);

            const VertexColorMesh& record = colours.getMesh(i);
            EXPECT_EQ(s32(record.nodeId), cuboid->getID());
            ASSERT_EQ(record.buffers.size(), 1u);
            // The scenario loader's display mesh for this cuboid.
            const video::SMaterial material;
            scene::IAnimatedMesh* mesh = buildTiledBoxMesh(
                cuboid->getSize(), cuboid->getSubdivisionValue(), cuboid->getSubdivIsCountAndNotSizeGuide(), &material,
                cuboid->getFaceSubdivisionMask(), cuboid->getVertexColor(), false, core::dimension2df(5, 5),
                core::vector2df(0.25f, 0.75f));
            scene::IMeshBuffer* buffer = mesh->getMesh(0)->getMeshBuffer(0);
            EXPECT_EQ(record.buffers[0].colours().size(), buffer->getVertexCount());
            EXPECT_EQ(cuboid->getMesh()->getMesh(0)->getMeshBuffer(0)->getVertexCount(), buffer->getVertexCount());
            // Applied with modulation, the record shades the box (unless it moves).
            if (!isDynamicCuboid(cuboid))
            {
                record.buffers[0].applyTo(buffer, true);
                const video::S3DVertex* v = static_cast<const video::S3DVertex*>(buffer->getVertices());
                u32 shaded = 0;
                for (u32 k = 0; k < buffer->getVertexCount(); ++k)
                    shaded += v[k].Color.getRed() < cuboid->getVertexColor().getRed() ? 1 : 0;
                EXPECT_GT(shaded, 0u);
            }
            mesh->drop();
        }

        // The loader removes the cuboids and builds the ground; the ground tiles are then
        // the scene's only mesh node and take the record after the cuboids'.
        for (u32 i = 0; i < cuboids.size(); ++i)
            cuboids[i]->remove();
        scene::ISceneNode* groundplane = manager->getSceneNodeFromName("groundplane");
        ASSERT_TRUE(groundplane);
        const video::SColor groundColour(255, 200, 200, 200);
        const GroundTiling& tiling = scenarioGroundTiling;
        scene::IMeshSceneNode* ground = buildGroundTiles(
            manager, tiling.extent, tiling.tileSize, tiling.ringSizes[0], tiling.ringSizes[1], tiling.ringSizes[2],
            tiling.ringSizes[3], litLevelMaterial(),
            core::vector2df(groundplane->getPosition().X, groundplane->getPosition().Z), groundColour, nullptr);
        ASSERT_TRUE(ground);
        const VertexColorMesh& groundRecord = colours.getMesh(cuboids.size());
        EXPECT_EQ(s32(groundRecord.nodeId), groundTilesNodeId);
        ASSERT_EQ(groundRecord.buffers.size(), 1u);
        EXPECT_EQ(groundRecord.buffers[0].colours().size(), ground->getMesh()->getMeshBuffer(0)->getVertexCount());
        EXPECT_EQ(colours.applyToNodesOfType(manager, cuboids.size(), scene::ESNT_MESH, true), 1u);
        const video::S3DVertex* v = static_cast<const video::S3DVertex*>(ground->getMesh()->getMeshBuffer(0)->getVertices());
        u32 shaded = 0;
        for (u32 k = 0; k < ground->getMesh()->getMeshBuffer(0)->getVertexCount(); ++k)
            shaded += v[k].Color.getRed() < 190 ? 1 : 0;
        EXPECT_GT(shaded, 0u) << "the boxes shade the ground around them";
    }
}

// The lighting files through the game's own reader, applied to a level scene: every file
// reads, and its sky dome gets its texture.
TEST(ScenarioData, LightingFilesLoadThroughTheGamesReader)
{
    testsupport::ScratchDir scratch;
    scratch.linkGameData();   // the files name their sky textures from the game's folder
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ASSERT_TRUE(device.get());
    for (const char* file : lightingFiles)
    {
        SCOPED_TRACE(file);
        EnvironmentSettings environment;
        EXPECT_TRUE(environment.load((std::string("data/") + file).c_str()));
        EXPECT_GE(environment.getLightCount(), 1u);
        environment.apply(device.driver(), device.sceneManager(), false);
        EXPECT_TRUE(environment.getSkyTexture());
    }
}
