// DecalPuffSceneWindowTest.cpp: a small box scene with the figure's shadow, hit decals and
// a burst of dust, drawn the way the game draws it (scenery, then the figure's scene
// manager with the effect nodes). Set KV_EFFECTS_SHOT to a PNG path to keep the frame.
#include "DecalWindowSupport.h"

#include "app/CasualRandom.h"
#include "app/RandomHelpers.h"
#include "scene/DecalMaterialRenderer.h"
#include "scene/DecalSceneNode.h"
#include "scene/PuffSceneNode.h"

#include "support/EngineDevices.h"
#include "support/FrameCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace irr;
using core::vector3df;

namespace
{
// The frame size. drawFrame samples every second pixel both ways, which gives 160 x 240 = 38400
// samples, so the limits at the end of the test stand for 768 and 76 of them.
constexpr u32 width = 320, height = 480;

// The alpha formulas below run past 0 and 1. They are clamped before the cast to u32, because
// casting a negative float to an unsigned type is undefined.
f32 clamp01(f32 v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

// Distance from the middle of the image, scaled so that the middle of each side is at 1 and the
// corners at about 1.41. An alpha of 1 - radius therefore reaches zero at the border and the image
// has no hard edge.
f32 radius(f32 u, f32 v)
{
    return 2.0f * std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
}

// Writes to relative paths, so it has to run once the working directory is settled and before the
// decal node is built, since the node picks up its textures on construction.
void writeEffectTextures(video::IVideoDriver* driver)
{
    std::filesystem::create_directories("data");
    effecttest::writeTexture(driver, "data/shadowblob.png", 64, 64, [](float u, float v) {
        const f32 a = clamp01(1.0f - radius(u, v));
        // Smooth falloff, flat at the centre and at the rim: a = 0.5 gives 0.25 * 2 = 0.5, an
        // alpha of 127.
        return video::SColor(u32(255 * a * a * (3 - 2 * a)), 255, 255, 255);
    });
    effecttest::writeTexture(driver, "data/shadowgrad.png", 4, 64, [](float, float v) {
        return video::SColor(u32(255 * clamp01(1.0f - v)), 255, 255, 255);
    });
    effecttest::writeTexture(driver, "data/hitdecal.png", 64, 64, [](float u, float v) {
        const f32 angle = std::atan2(v - 0.5f, u - 0.5f);
        // The lobe counts 7 and 13 are whole numbers, so the outline closes where atan2 jumps from
        // pi to -pi. The edge stays between 0.37 and 0.73, clear of the border.
        const f32 edge = 0.55f + 0.12f * std::sin(7 * angle) + 0.06f * std::sin(13 * angle);
        // The rim is 0.15 wide: with the edge at 0.55, radius 0.475 gives 0.075 / 0.15 = 0.5 and
        // an alpha of 115.
        const f32 a = clamp01((edge - radius(u, v)) / 0.15f);
        return video::SColor(u32(230 * a), 70, 20, 15);
    });
    effecttest::writeTexture(driver, "data/hitdecalgrad.png", 4, 64, [](float, float v) {
        // Opaque at half depth and clear at both ends, so a hit decal is strongest where its box
        // is centred.
        return video::SColor(u32(255 * clamp01(1.0f - std::fabs(2 * v - 1))), 255, 255, 255);
    });
    effecttest::writeTexture(driver, "data/puff.png", 64, 64, [](float u, float v) {
        const f32 a = clamp01(1.0f - radius(u, v));
        return video::SColor(u32(255 * a * a), 255, 255, 255);
    });
    effecttest::writeTexture(driver, "data/checker.png", 64, 64, [](float u, float v) {
        const bool odd = (int(u * 4) + int(v * 4)) % 2 != 0;
        return odd ? video::SColor(255, 230, 150, 60) : video::SColor(255, 240, 230, 210);
    });
}

// One record feeds both the drawn cube and the decal receiver, which keeps the two aligned.
struct SceneBox
{
    vector3df position;
    vector3df rotationDegrees;
    vector3df size;
};

// The game's shadow blob: a box around the figure's points, cast along a fixed slant.
void castShadow(DecalSceneNode* decal, const vector3df* points, int count)
{
    // Three perpendicular unit axes: z runs down and towards +z, x comes out as (1, 0, 0), and y
    // needs no normalizing because z and x are already perpendicular units.
    const vector3df z = vector3df(0, -1, 0.5f).normalize();
    const vector3df x = vector3df(0, 1, 0).crossProduct(z).normalize();
    const vector3df y = z.crossProduct(x);
    // The bounds start inside out so that the first point sets both. count must be at least 1, or
    // the half size would come out negative.
    vector3df lo(10000, 10000, 10000), hi(-10000, -10000, -10000);
    for (int i = 0; i < count; ++i)
    {
        const vector3df p(points[i].dotProduct(x), points[i].dotProduct(y), points[i].dotProduct(z));
        lo.set(std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z));
        hi.set(std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z));
    }
    vector3df c = (lo + hi) * 0.5f;
    // Moving the centre by 1 while adding 4 to the half depth stretches the box from 3 before the
    // nearest point to 5 beyond the farthest, so it reaches on to the ground.
    c.Z += 1.0f;
    const vector3df h = (hi - lo) * 0.5f + vector3df(2, 2, 4);
    // c is in box axes; summing along x, y and z turns it back into a world position.
    const vector3df centre = x * c.X + y * c.Y + z * c.Z - vector3df(0, 1, 0);
    decal->clearShadows();
    decal->addShadowBlob(centre, h, x, y, z);
}
}

TEST(DecalPuffScene, ShadowDecalsAndDustShowOverTheScenery)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the window tests under xvfb-run)";
    testsupport::ScratchDir scratch;
    IrrlichtDevice* device = testsupport::createGlDevice(core::dimension2du(width, height), effecttest::windowBits);
    ASSERT_NE(device, nullptr);
    video::IVideoDriver* driver = device->getVideoDriver();
    scene::ISceneManager* scenery = device->getSceneManager();
    // The material type must exist before the decal node is built, because the node's materials
    // take it in the constructor.
    ASSERT_GE(createDecalMaterial(driver), 0);
    writeEffectTextures(driver);
    seedCasualRandom(99);

    // Scenery: the ground and three boxes, one of them turned.
    const vector3df ground[4] = {{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}};
    effecttest::addColouredQuad(scenery, ground, video::SColor(255, 150, 150, 140));
    const SceneBox boxes[] = {
        {{-1.6f, 0.5f, 1.5f}, {0, 0, 0}, {1.4f, 1, 1.4f}},
        {{1.7f, 0.25f, 0.6f}, {0, 30, 0}, {1.2f, 0.5f, 2.0f}},
        {{0.2f, 0.15f, 3.5f}, {0, 0, 0}, {4, 0.3f, 1}},
    };
    video::ITexture* checker = driver->getTexture("data/checker.png");
    for (const SceneBox& b : boxes)
    {
        scene::IMeshSceneNode* cube = scenery->addCubeSceneNode(1.0f, nullptr, -1, b.position,
                                                                b.rotationDegrees, b.size);
        // No light is added to this scene, so lit boxes would come out dark and hide the darkening
        // measured below.
        cube->setMaterialFlag(video::EMF_LIGHTING, false);
        cube->setMaterialTexture(0, checker);
    }
    scene::ICameraSceneNode* camera = scenery->addCameraSceneNode(nullptr, {0, 3, -6}, {0, 0.5f, 0});

    // The figure's scene manager, drawn over the scenery from the same viewpoint.
    scene::ISceneManager* figure = scenery->createNewSceneManager(false);
    scene::ICameraSceneNode* overlayCamera = figure->addCameraSceneNode(nullptr, camera->getPosition(),
                                                                         camera->getTarget());
    // Position, target and field of view must all match, or the decals would slide off the scenery
    // they belong to.
    overlayCamera->setFOV(camera->getFOV());
    DecalSceneNode* decal = new DecalSceneNode(figure->getRootSceneNode(), figure, -2);
    decal->setAutomaticCulling(scene::EAC_OFF);
    // The root node holds its own reference, so the pointer stays usable after this one is given
    // up.
    decal->drop();
    PuffSceneNode* puffs = new PuffSceneNode(figure->getRootSceneNode(), figure, -1);
    puffs->drop();

    // Receivers as the scenario loader registers them.
    decal->addReceiverQuad({-100, 0.02f, -100}, {-100, 0.02f, 100}, {100, 0.02f, 100},
                           {100, 0.02f, -100});
    for (const SceneBox& b : boxes)
    {
        core::quaternion q;
        q.set(b.rotationDegrees * core::DEGTORAD);
        // The receiver grows by 0.01 on each side, which keeps decals just off the drawn faces and
        // avoids depth fighting.
        decal->addReceiverBox(b.position, q, b.size + vector3df(0.02f, 0.02f, 0.02f));
    }

    // Hard hits as the game lays them: normal into the surface, a random slant.
    struct Hit
    {
        vector3df position;
        vector3df normal;
    };
    const Hit hits[] = {
        {{-0.6f, 0.0f, -0.4f}, {0, -1, 0}},
        {{1.3f, 0.5f, 0.3f}, {0, -1, 0}},
        {{-1.6f, 1.0f, 1.3f}, {0, -1, 0}},
        {{-0.88f, 0.4f, 1.0f}, {-1, 0, 0}},   // against the first box's +x side
        {{0.9f, 0.0f, -1.4f}, {0, -1, 0}},
    };
    for (const Hit& hit : hits)
    {
        const f32 a = randomSigned() * core::PI / 2;
        const f32 life = 4 + 2 * randomUnit();
        const f32 size = 0.9f * (1 + 0.2f * randomSigned());
        // For a downward normal and a = 0 this is (0, -1.5, 0.5), mostly into the surface with a
        // slight slant.
        const vector3df direction =
            hit.normal * 0.5f + vector3df(0.5f * std::sin(a), -1, 0.5f * std::cos(a));
        decal->addHitDecal(hit.position, direction, size * 0.5f, life, 0.1f, 0.25f);
    }
    // A new decal has a fade of 0 and would be invisible; one second takes it past the 0.1
    // fade-in.
    decal->ageHitDecals(1.0f);
    puffs->emit(0.8f, {0.9f, 0.0f, -1.4f}, {0, -1, 0});
    puffs->emit(0.4f, {-0.6f, 0.0f, -0.4f}, {0, -1, 0});
    puffs->update(0.12f);

    // A standing figure's points.
    vector3df body[12];
    for (int i = 0; i < 12; ++i)
        body[i] = vector3df(0.1f + 0.3f * std::sin(f32(i)), 0.1f + 0.15f * i, -0.8f + 0.1f * std::cos(f32(i)));

    auto drawFrame = [&](bool showDecals, bool showPuffs, const char* shot) {
        // Drawing leaves the hit decals in the arrays the shadow uses, so the shadow is rebuilt
        // for each frame.
        castShadow(decal, body, 12);
        decal->setVisible(showDecals);
        puffs->setVisible(showPuffs);
        driver->beginScene(true, true, video::SColor(255, 128, 100, 84));
        scenery->drawAll();
        figure->drawAll();
        // Read before endScene, since the back buffer's content is not defined after the swap.
        const testsupport::Frame frame = testsupport::readBackBuffer(driver);
        std::vector<video::SColor> pixels;
        for (u32 y = 0; y < height; y += 2)
            for (u32 x = 0; x < width; x += 2)
                pixels.push_back(frame.at(int(x), int(y)));
        if (shot)
        {
            EXPECT_TRUE(frame.write(driver, shot));
        }
        driver->endScene();
        return pixels;
    };
    // Nothing ages between the three frames, so they differ by the visibility flags alone.
    const std::vector<video::SColor> plain = drawFrame(false, false, nullptr);
    const std::vector<video::SColor> decals = drawFrame(true, false, nullptr);
    const std::vector<video::SColor> all = drawFrame(true, true, std::getenv("KV_EFFECTS_SHOT"));

    auto brightness = [](video::SColor c) { return int(c.getRed()) + int(c.getGreen()) + int(c.getBlue()); };
    int darkened = 0, dusted = 0;
    for (size_t i = 0; i < plain.size(); ++i)
    {
        // A sample counts when its channel sum, out of 765, drops by more than 30.
        darkened += brightness(decals[i]) < brightness(plain[i]) - 30;
        // Dust may lighten or darken what lies behind it, so the change counts either way.
        dusted += std::abs(brightness(all[i]) - brightness(decals[i])) > 15;
    }
    // The shadow and the decals darken part of the scenery, and the dust changes some.
    EXPECT_GT(darkened, int(plain.size()) / 50);
    EXPECT_GT(dusted, int(plain.size()) / 500);

    // createNewSceneManager handed over a reference, released here while the device still exists.
    figure->drop();
    device->drop();
}
