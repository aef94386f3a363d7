// FigureRenderTest.cpp: the figure drawn with OpenGL as the game places it: its meshes
// on their bodies (the mirrored copies on the other side), the face on the head. The
// frames are written as PNG files beside the test for a person to look at.
#include "data/FigureRig.h"

#include "scene/MeshBuilders.h"
#include "support/EngineDevices.h"
#include "support/FrameCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <map>
#include <utility>

using namespace figuretest;
using namespace irr;

// Mesa's software OpenGL (llvmpipe under Xvfb) keeps 112 bytes for good after the first
// textured draw of a process and unloads its module before the leak check runs, so no
// suppression can name it. The meshes load under the leak check in the headless tests.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
const video::SColor background(255, 40, 70, 110);
constexpr u32 width = 320, height = 480;

// A frame of the figure in front of the background.
struct Frame : testsupport::Frame
{
    explicit Frame(testsupport::Frame read) : testsupport::Frame(std::move(read)) {}
    bool figure(int x, int y) const
    {
        const video::SColor c = at(x, y);
        return std::abs(int(c.getRed()) - int(background.getRed())) + std::abs(int(c.getGreen()) - int(background.getGreen())) +
                   std::abs(int(c.getBlue()) - int(background.getBlue())) > 30;
    }
};

class FigureRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.ready());
        device = testsupport::createGlDevice(core::dimension2du(width, height));
        ASSERT_NE(device, nullptr);
        device->getFileSystem()->addFileArchive("data/ragdoll.zip", false, false, io::EFAT_ZIP);
        scenes = device->getSceneManager();
        driver = device->getVideoDriver();
    }
    void TearDown() override
    {
        if (device)
            device->drop();
    }

    // Every part shows its mesh as the game attaches it; the figure build then poses them.
    void buildFigure()
    {
        scene::IMeshManipulator* manipulator = scenes->getMeshManipulator();
        for (const auto& entry : partMeshes)
        {
            scene::IAnimatedMesh* loaded = scenes->getMesh(entry.file);
            ASSERT_NE(loaded, nullptr) << entry.file;
            scene::IMesh* mesh = entry.mirrored ? createMirroredMesh(manipulator, loaded) : loaded->getMesh(0);
            ASSERT_NE(mesh, nullptr);
            scene::IMeshSceneNode* node = scenes->addMeshSceneNode(mesh);
            if (entry.mirrored)
                mesh->drop();
            rig.part(entry.part).setSceneNode(node);
            nodes[entry.part] = node;
        }
        rig.build(core::vector3df(0, 0, 0), 0);
        scene::IAnimatedMesh* face = scenes->getMesh("data/qmx_face.obj");
        ASSERT_NE(face, nullptr);
        scenes->addMeshSceneNode(face, nodes["Head"]);
        scenes->setAmbientLight(video::SColorf(0.6f, 0.6f, 0.62f));
        // A light beside the camera: every view is lit, so only the painted face is dark.
        light = scenes->addLightSceneNode(nullptr, core::vector3df(0, 0, 0), video::SColorf(0.6f, 0.58f, 0.54f), 80);
        camera = scenes->addCameraSceneNode(nullptr, core::vector3df(0, 2.3f, -9), core::vector3df(0, 2.2f, 0));
    }

    Frame render(core::vector3df cameraAt, const char* file, core::vector3df target = core::vector3df(0, 2.2f, 0))
    {
        camera->setPosition(cameraAt);
        light->setPosition(cameraAt + core::vector3df(-2, 4, 0));
        camera->setTarget(target);
        driver->beginScene(true, true, background);
        scenes->drawAll();
        const Frame frame(testsupport::readBackBuffer(driver));
        driver->endScene();
        frame.write(driver, std::string(KV_RENDER_DIR) + "/" + file);
        return frame;
    }

    core::position2di onScreen(const char* part)
    {
        return scenes->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(nodes[part]->getAbsolutePosition(),
                                                                                     camera);
    }

    FigureRig rig;   // also the working folder, with the generated data/ in it
    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* scenes = nullptr;
    video::IVideoDriver* driver = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
    scene::ILightSceneNode* light = nullptr;
    std::map<std::string, scene::IMeshSceneNode*> nodes;
};

// Pixels of the face's dark brown ink around the point: dark, and warmer than the figure's
// blue, which its own shade only darkens.
int inkPixelsAround(const Frame& frame, core::position2di centre, int radius)
{
    int ink = 0;
    for (int y = std::max(0, centre.Y - radius); y < std::min(int(height), centre.Y + radius); ++y)
        for (int x = std::max(0, centre.X - radius); x < std::min(int(width), centre.X + radius); ++x)
        {
            const video::SColor c = frame.at(x, y);
            if (frame.figure(x, y) && c.getLuminance() < 70 && c.getRed() >= c.getBlue())
                ++ink;
        }
    return ink;
}
}

TEST_F(FigureRender, StandsLikeAPersonFacingMinusZ)
{
    buildFigure();
    render(core::vector3df(0, 2.3f, -9), "figure_front.png");   // the first frame after a device may be incomplete
    const Frame front = render(core::vector3df(0, 2.3f, -9), "figure_front.png");
    render(core::vector3df(0, 2.3f, 9), "figure_back.png");
    render(core::vector3df(9, 2.3f, 0), "figure_side.png");
    render(core::vector3df(-5, 4.5f, -7), "figure_three_quarters.png");

    // The silhouette: a standing person, as wide left as right of its middle.
    int left = int(width), right = -1, top = int(height), bottom = -1;
    long leftCount = 0, rightCount = 0;
    for (int y = 0; y < int(height); ++y)
        for (int x = 0; x < int(width); ++x)
            if (front.figure(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                (x < int(width) / 2 ? leftCount : rightCount) += 1;
            }
    ASSERT_GT(right, left);
    const double tall = bottom - top + 1, wide = right - left + 1;
    EXPECT_GT(tall / wide, 2.6) << "height " << tall << " width " << wide;
    EXPECT_LT(tall / wide, 4.2) << "height " << tall << " width " << wide;
    EXPECT_NEAR(double(leftCount) / double(rightCount), 1.0, 0.06);
    EXPECT_NEAR((left + right) / 2.0, width / 2.0, 3.0);

    // The face shows from the front and not from behind.
    const core::vector3df headAt = nodes["Head"]->getAbsolutePosition();
    const Frame face = render(headAt + core::vector3df(0, 0, -2.5f), "figure_face.png", headAt);
    const core::position2di head = onScreen("Head");   // front and back close-ups see it at one place
    const Frame nape = render(headAt + core::vector3df(0, 0, 2.5f), "figure_nape.png", headAt);
    EXPECT_GT(inkPixelsAround(face, head, 60), 50) << "eyes and mouth";
    EXPECT_EQ(inkPixelsAround(nape, head, 60), 0);
}
