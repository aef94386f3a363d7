// DecalRendererWindowTest.cpp: the decal material's GL state on a real OpenGL driver:
// a patch shows on its receiver, fades with depth, blends after 2-D drawing and leaves
// no blending behind for the next solid draw.
#include "DecalWindowSupport.h"

#include "scene/DecalMaterialRenderer.h"
#include "scene/DecalSceneNode.h"

#include "support/EngineDevices.h"
#include "support/FrameCapture.h"
#include "support/TestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <filesystem>

using namespace irr;
using core::vector3df;

namespace
{
constexpr u32 width = 320, height = 240;
const video::SColor groundColour(255, 200, 200, 200);

// Looking straight down on a grey ground that is one decal receiver. The shadow box is
// cast slanted (45 degrees towards +x), so its depth runs across the ground: 0 at the
// left end of the patch, 1 at the right end, with the gradient fading it out.
class DecalRendererWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the window tests under xvfb-run)";
        device = testsupport::createGlDevice(core::dimension2du(width, height), effecttest::windowBits);
        ASSERT_NE(device, nullptr) << "no OpenGL device on this display";
        driver = device->getVideoDriver();
        smgr = device->getSceneManager();
        ASSERT_GE(createDecalMaterial(driver), 0);

        std::filesystem::create_directories("data");
        auto white = [](float, float) { return video::SColor(255, 255, 255, 255); };
        ASSERT_TRUE(effecttest::writeTexture(driver, "data/shadowblob.png", 8, 8, white));
        ASSERT_TRUE(effecttest::writeTexture(driver, "data/shadowgrad.png", 4, 64, [](float, float v) {
            return video::SColor(u32(255 * (1.0f - v)), 255, 255, 255);
        }));
        ASSERT_TRUE(effecttest::writeTexture(driver, "data/hitdecal.png", 8, 8, white));
        ASSERT_TRUE(effecttest::writeTexture(driver, "data/hitdecalgrad.png", 4, 4, white));

        const vector3df ground[4] = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
        effecttest::addColouredQuad(smgr, ground, groundColour);
        camera = smgr->addCameraSceneNode(nullptr, {0, 10, 0}, {0, 0, 0});
        camera->setUpVector({0, 0, 1});

        decal = new DecalSceneNode(smgr->getRootSceneNode(), smgr, -2);
        decal->setAutomaticCulling(scene::EAC_OFF);
        decal->drop();
        decal->addReceiverQuad({-100, 0.02f, -100}, {-100, 0.02f, 100}, {100, 0.02f, 100},
                               {100, 0.02f, -100});
    }
    void TearDown() override
    {
        if (device)
            device->drop();
    }
    void addSlantedShadow()
    {
        decal->clearShadows();
        const vector3df z = vector3df(1, -1, 0).normalize();
        const vector3df x = vector3df(1, 1, 0).normalize();
        decal->addShadowBlob({0, 0.02f, 0}, {2, 2, 2}, x, {0, 0, 1}, z);
    }
    core::position2di screenOf(const vector3df& world)
    {
        return smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(world, camera);
    }
    // The red channel of the ground point at world x (z = 0); the ground is grey, so
    // red alone tells how much shadow covers it.
    u32 groundRedAt(f32 x)
    {
        const core::position2di p = screenOf({x, 0.02f, 0});
        return testsupport::readBackPixel(driver, p.X, p.Y).getRed();
    }

    testsupport::ScratchDir scratch;
    IrrlichtDevice* device = nullptr;
    video::IVideoDriver* driver = nullptr;
    scene::ISceneManager* smgr = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
    DecalSceneNode* decal = nullptr;
};
}

TEST_F(DecalRendererWindow, PatchShowsOnItsReceiverAndFadesWithDepth)
{
    addSlantedShadow();
    ASSERT_EQ(decal->getSharedTriangleCount(), 2);
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    // Ground 200 under the shadow colour (0, 4, 8) at alpha 0.75 x (1 - depth):
    // depth 0.15 at x = -2, 0.5 at x = 0, 0.85 at x = 2.
    const u32 shallow = groundRedAt(-2), middle = groundRedAt(0), deep = groundRedAt(2);
    const u32 outside = groundRedAt(4);
    driver->endScene();

    EXPECT_NEAR(f32(shallow), 200.0f * (1.0f - 0.753f * 0.854f), 8.0f);
    EXPECT_NEAR(f32(middle), 200.0f * (1.0f - 0.753f * 0.5f), 8.0f);
    EXPECT_NEAR(f32(deep), 200.0f * (1.0f - 0.753f * 0.146f), 8.0f);
    EXPECT_LT(shallow, middle);
    EXPECT_LT(middle, deep);
    EXPECT_EQ(outside, 200u);
}

TEST_F(DecalRendererWindow, HitDecalShowsWhereItWasLaid)
{
    decal->addHitDecal({3, 0.02f, 3}, {0, -1, 0}, 0.5f, 5.0f, 0.1f, 0.25f);
    decal->ageHitDecals(1.0f);
    // Without a decal image stage 0 passes the white vertex colour on unchanged.
    decal->getDecalMaterial().setTexture(0, nullptr);
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    const core::position2di at = screenOf({3, 0.02f, 3});
    const core::position2di beside = screenOf({4, 0.02f, 3});
    const video::SColor onDecal = testsupport::readBackPixel(driver, at.X, at.Y);
    const video::SColor offDecal = testsupport::readBackPixel(driver, beside.X, beside.Y);
    driver->endScene();
    EXPECT_EQ(onDecal.getRed(), 255u);
    EXPECT_EQ(offDecal.getRed(), 200u);
}

TEST_F(DecalRendererWindow, BlendingDoesNotLeakIntoTheNextSolidDraw)
{
    addSlantedShadow();
    video::ITexture* red = nullptr;
    {
        video::IImage* image = testsupport::createFilledImage(driver, core::dimension2du(4, 4), video::SColor(255, 255, 0, 0));
        red = driver->addTexture("red", image);
        image->drop();
    }
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    // A textured solid quad over the patch whose vertices carry alpha 0: it must come
    // out opaque red, with no blending and no second texture stage left on.
    video::SMaterial solid;
    solid.Lighting = false;
    solid.setTexture(0, red);
    driver->setMaterial(solid);
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    const video::SColor clear(0, 255, 255, 255);
    video::S3DVertex quad[4] = {
        video::S3DVertex({-3, 1, -1}, {0, 1, 0}, clear, {0, 0}),
        video::S3DVertex({-3, 1, 1}, {0, 1, 0}, clear, {0, 1}),
        video::S3DVertex({3, 1, 1}, {0, 1, 0}, clear, {1, 1}),
        video::S3DVertex({3, 1, -1}, {0, 1, 0}, clear, {1, 0}),
    };
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    driver->drawVertexPrimitiveList(quad, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                    video::EIT_16BIT);
    const GLboolean blendOn = glIsEnabled(GL_BLEND);
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    const core::position2di p = screenOf({-2, 1, 0});
    const video::SColor covered = testsupport::readBackPixel(driver, p.X, p.Y);
    driver->endScene();

    EXPECT_FALSE(blendOn);
    EXPECT_EQ(activeUnit, GL_TEXTURE0);
    EXPECT_EQ(covered, video::SColor(255, 255, 0, 0));
}

TEST_F(DecalRendererWindow, StillBlendsAfterTwoDimensionalDrawing)
{
    addSlantedShadow();
    u32 middles[3] = {};
    for (u32& middle : middles)
    {
        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        // The interface of the previous frame, and a 2-D draw just before the scene.
        driver->draw2DRectangle(video::SColor(128, 255, 0, 0), core::recti(0, 0, 20, 20));
        smgr->drawAll();
        middle = groundRedAt(0);
        driver->draw2DRectangle(video::SColor(128, 0, 255, 0), core::recti(20, 0, 40, 20));
        driver->endScene();
        addSlantedShadow();
    }
    for (u32 middle : middles)
        EXPECT_NEAR(f32(middle), 200.0f * (1.0f - 0.753f * 0.5f), 8.0f);
}
