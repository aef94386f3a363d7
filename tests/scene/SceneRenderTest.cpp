// SceneRenderTest.cpp: a level drawn by OpenGL (cuboid, ground tiles, sky dome, baked
// colours) to check what reaches the screen. Needs an X display.
#include "scene/CuboidSceneNode.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/VertexColorFile.h"

#include "support/EngineDevices.h"
#include "support/FrameCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>
#include <tinyxml.h>

#include <filesystem>

using namespace irr;

// Mesa's GL driver leaks a few small blocks per context and is unloaded before the leak
// check runs, so no suppression can name it: this program leaves leak checking to the
// headless tests, which run the same scene code without a GL driver.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
const u32 width = 320;
const u32 height = 240;

class SceneRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = testsupport::createGlDevice(core::dimension2du(width, height));
        ASSERT_NE(device, nullptr) << "no OpenGL device: is there an X display?";
        driver = device->getVideoDriver();
        smgr = device->getSceneManager();
        registerCuboidSceneNodeFactory(smgr);
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 1.5f, -4), core::vector3df(0, 0.5f, 0));
    }
    void TearDown() override
    {
        if (device)
            device->drop();
    }

    CuboidSceneNode* addCuboid(const core::vector3df& size, video::SColor colour)
    {
        CuboidSceneNode* node = static_cast<CuboidSceneNode*>(
            smgr->getSceneNodeFactory(smgr->getRegisteredSceneNodeFactoryCount() - 1)->addSceneNode("qzCuboid"));
        io::IAttributes* in = device->getFileSystem()->createEmptyAttributes(driver);
        in->addVector3d("Scale", core::vector3df(1, 1, 1));
        in->addBool("Visible", true);
        in->addVector3d("Size", size);
        in->addFloat("SubdivisionValue", 0.5f);
        in->addString("FaceSubDivEnabled", "111011");
        in->addColor("VertexColors", colour);
        in->addInt("VertexAlpha", colour.getAlpha());
        node->deserializeAttributes(in);
        in->drop();
        return node;
    }

    // Draws one frame and reads it back; with KV_SCENE_SNAPSHOT set, the frame is written there.
    testsupport::Frame drawFrame()
    {
        driver->beginScene(true, true, video::SColor(255, 0, 0, 255));
        smgr->drawAll();
        const testsupport::Frame frame = testsupport::readBackBuffer(driver);
        driver->endScene();
        frame.writeIfAsked(driver, "KV_SCENE_SNAPSHOT");
        return frame;
    }

    IrrlichtDevice* device = nullptr;
    video::IVideoDriver* driver = nullptr;
    scene::ISceneManager* smgr = nullptr;
};
}

// Under the level's white ambient light a lit cuboid shows its vertex colour; with the
// engine's default colour material it would come out white.
TEST_F(SceneRender, LitCuboidKeepsItsVertexColourUnderWhiteAmbient)
{
    TiXmlDocument document;
    document.Parse("<lighting version=\"2\"><ambient r=\"0.2\" g=\"0.2\" b=\"0.2\"/><light type=\"Point\"/></lighting>");
    EnvironmentSettings settings;
    ASSERT_TRUE(settings.read(document));
    settings.apply(driver, smgr, false);

    CuboidSceneNode* cuboid = addCuboid(core::vector3df(1.5f, 1, 1), video::SColor(255, 200, 40, 20));
    cuboid->setPosition(core::vector3df(0, 0.5f, 0));
    testsupport::Frame frame = drawFrame();
    video::SColor centre = frame.at(width / 2, height / 2);
    EXPECT_NEAR(int(centre.getRed()), 200, 3);
    EXPECT_NEAR(int(centre.getGreen()), 40, 3);
    EXPECT_NEAR(int(centre.getBlue()), 20, 3);

    cuboid->getMaterial(0).ColorMaterial = video::ECM_DIFFUSE;
    frame = drawFrame();
    centre = frame.at(width / 2, height / 2);
    EXPECT_GT(int(centre.getGreen()), 200) << "the default colour material should wash the colour out";
}

// A whole small level: sky dome, ground tiles and a cuboid with baked colours from a ".vao".
TEST_F(SceneRender, LevelShowsSkyGroundAndBakedColours)
{
    testsupport::ScratchDir scratch;
    std::filesystem::create_directory("data");   // a lighting file's sky stays inside data/
    ASSERT_TRUE(testsupport::writeImage(driver, "data/sky.png", core::dimension2du(64, 64),
                                        [](u32, u32 y) { return video::SColor(255, 90, 160, 230 - y); }));
    scratch.writeFile("lighting.xml", "<lighting version=\"2\"><skydome texture=\"data/sky.png\" hres=\"16\" vres=\"8\""
                                      " sphereAmount=\"1.2\"/><ambient color=\"#808080\"/>"
                                      "<groundplane color=\"#6a8a50\"/><light type=\"Point\"/></lighting>");
    EnvironmentSettings settings;
    ASSERT_TRUE(settings.load("lighting.xml"));
    settings.apply(driver, smgr, false);

    video::SMaterial groundMaterial;
    ASSERT_NE(buildGroundTiles(smgr, 30, 2.0f, 6, 90, 270, 0, groundMaterial, core::vector2df(0, 0),
                               settings.getGroundColor(), nullptr),
              nullptr);

    // Bake a dark lower half into a white cuboid: the ".vao" order is the builder's order.
    CuboidSceneNode* cuboid = addCuboid(core::vector3df(1.5f, 1, 1), video::SColor(0xFFFFFFFF));
    cuboid->setPosition(core::vector3df(0, 0.5f, 0));
    scene::IMeshBuffer* buffer = cuboid->getMesh()->getMesh(0)->getMeshBuffer(0);
    std::string bytes("\0SVC", 4);
    auto u32le = [&bytes](u32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
    };
    u32le(1);
    u32le(1);
    u32le(u32(cuboid->getID()));
    u32le(0);
    u32le(1);
    bytes.push_back('\0');
    u32le(buffer->getVertexCount());
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        bytes.push_back(char(buffer->getPosition(i).Y > 0.1f ? 255 : 60));
    io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(&bytes[0], s32(bytes.size()), "box.vao", false);
    VertexColorFile colours;
    ASSERT_TRUE(colours.read(file));
    file->drop();
    colours.getMesh(0).applyTo(cuboid->getMesh()->getMesh(0), true);

    const testsupport::Frame frame = drawFrame();
    const video::SColor top = frame.at(width / 2, 4);
    EXPECT_NEAR(int(top.getRed()), 90, 12) << "sky";
    EXPECT_NEAR(int(top.getGreen()), 160, 12) << "sky";
    const video::SColor ground = frame.at(10, height - 6);
    EXPECT_NEAR(int(ground.getRed()), 0x6a, 6) << "ground";
    EXPECT_NEAR(int(ground.getGreen()), 0x8a, 6) << "ground";
    // The cuboid's face towards the camera: light at the top, dark below the middle.
    scene::ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
    const core::position2di high = collision->getScreenCoordinatesFrom3DPosition(core::vector3df(0, 0.95f, -0.5f));
    const core::position2di low = collision->getScreenCoordinatesFrom3DPosition(core::vector3df(0, 0.25f, -0.5f));
    const video::SColor upper = frame.at(high.X, high.Y);
    const video::SColor lower = frame.at(low.X, low.Y);
    EXPECT_GT(int(upper.getRed()), 200);
    EXPECT_LT(int(lower.getRed()), 100);
}
