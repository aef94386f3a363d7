// Drawer2DTest.cpp: texture creation, its uv and flags, sprites from files, the 2-D projection.
#include "ui/Drawer2D.h"

#include "support/TestSupport.h"
#include "ui/DrawFlags.h"
#include "ui/ISprite.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace irr;
using uitest::NullDevice;

namespace
{
// The order here fixes the index of each flag in the vectors of creationFlags.
const video::E_TEXTURE_CREATION_FLAG allCreationFlags[] =
{
    video::ETCF_ALWAYS_16_BIT, video::ETCF_ALWAYS_32_BIT, video::ETCF_OPTIMIZED_FOR_QUALITY,
    video::ETCF_OPTIMIZED_FOR_SPEED, video::ETCF_CREATE_MIP_MAPS, video::ETCF_NO_ALPHA_CHANNEL,
    video::ETCF_ALLOW_NON_POWER_2,
};

// Takes a snapshot of the driver's flags that can be compared with == before and after an upload.
std::vector<bool> creationFlags(video::IVideoDriver* driver)
{
    std::vector<bool> flags;
    for (video::E_TEXTURE_CREATION_FLAG flag : allCreationFlags)
        flags.push_back(driver->getTextureCreationFlag(flag));
    return flags;
}
}

// Sides that are not powers of two are padded up to the next one, and the uv covers only the used
// part: 100 / 128 = 0.78125 and 60 / 64 = 0.9375. A region is cut out into a texture of its own,
// so its uv starts at 0 and is measured against its own padded size, 17 / 32 and 9 / 16, not
// against the 256 x 256 image.
TEST(Drawer2D, TextureUvCoversTheUsedRegion)
{
    NullDevice device;
    Drawer2D drawer(device.get());
    struct Case { const char* name; u32 w, h; bool hasRegion; Rect16 region; UvRect uv; };
    const Case cases[] =
    {
        {"100 x 60 padded",       100, 60, false, Rect16(),               UvRect(0, 0, 0.78125f, 0.9375f)},
        {"64 x 32 as it is",       64, 32, false, Rect16(),               UvRect(0, 0, 1, 1)},
        {"region of 256 x 256",   256, 256, true, Rect16(16, 0, 32, 32),  UvRect(0, 0, 1, 1)},
        {"odd region",            256, 256, true, Rect16(3, 5, 17, 9),    UvRect(0, 0, 17 / 32.0f, 9 / 16.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        video::IImage* image = device.makeImage(c.w, c.h, video::SColor(255, 1, 2, 3));
        video::ITexture* texture = nullptr;
        // The 9s are no valid result here, so a corner that createTexture left unset would show.
        UvRect uv(9, 9, 9, 9);
        ASSERT_TRUE(drawer.createTexture(c.name, &texture, uv, image, 0x10003, c.hasRegion ? &c.region : nullptr));
        EXPECT_NE(texture, nullptr);
        EXPECT_EQ(device.driver()->getTexture(c.name), texture);   // the name is the cache key
        EXPECT_FLOAT_EQ(uv.topLeft.x, c.uv.topLeft.x);
        EXPECT_FLOAT_EQ(uv.topLeft.y, c.uv.topLeft.y);
        EXPECT_FLOAT_EQ(uv.bottomRight.x, c.uv.bottomRight.x);
        EXPECT_FLOAT_EQ(uv.bottomRight.y, c.uv.bottomRight.y);
        // The image still belongs to the caller after the upload, so the test drops its own
        // reference.
        image->drop();
    }
}

TEST(Drawer2D, ImageUploadedAsItIsIsStillBledInPlace)
{
    NullDevice device;
    Drawer2D drawer(device.get());
    video::IImage* image = device.makeImage(64, 32, video::SColor(0, 0, 0, 0));
    image->setPixel(10, 10, video::SColor(255, 0, 255, 0));
    video::ITexture* texture = nullptr;
    UvRect uv;
    ASSERT_TRUE(drawer.createTexture("in place", &texture, uv, image, 3));
    // (11, 11) touches the green pixel diagonally. It takes over the green but keeps alpha 0, so
    // it stays invisible while filtering at the edge no longer mixes in black. At 64 x 32 no
    // padded copy is needed, so the change lands in the caller's own image.
    EXPECT_EQ(image->getPixel(11, 11).color, video::SColor(0, 0, 255, 0).color);
    image->drop();
}

TEST(Drawer2D, BadRegionsMakeNoTexture)
{
    NullDevice device;
    Drawer2D drawer(device.get());
    video::IImage* image = device.makeImage(64, 32, video::SColor(255, 0, 0, 0));
    // In turn: no width, a right edge at 60 + 8 = 68 beyond the 64 px image, a negative start, and
    // a negative height.
    const Rect16 regions[] = {Rect16(0, 0, 0, 10), Rect16(60, 0, 8, 8), Rect16(-1, 0, 4, 4), Rect16(0, 30, 4, -4)};
    for (const Rect16& region : regions)
    {
        video::ITexture* texture = nullptr;
        UvRect uv;
        EXPECT_FALSE(drawer.createTexture("bad", &texture, uv, image, 3, &region));
        // A refused region leaves the caller's pointer null, and creating a sprite from it fails
        // the same way, with null.
        EXPECT_EQ(texture, nullptr);
        EXPECT_EQ(drawer.createSpriteFromImage("bad", image, false, 3, &region), nullptr);
    }
    image->drop();
}

// Turning on "optimised for quality" makes the engine clear ALWAYS_32_BIT: every flag
// must be as it was after an upload, whatever the sprite's flags asked for.
TEST(Drawer2D, TextureCreationFlagsAreRestored)
{
    NullDevice device;
    video::IVideoDriver* driver = device.driver();
    Drawer2D drawer(device.get());
    const std::vector<bool> before = creationFlags(driver);
    // The flag has to be on at the start; otherwise the engine's clearing of it would leave no
    // difference to detect.
    ASSERT_TRUE(driver->getTextureCreationFlag(video::ETCF_ALWAYS_32_BIT));
    for (uint32_t flags : {0u, 3u, 0x20000u, 0x40000u, 0x90003u})
    {
        video::IImage* image = device.makeImage(10, 10, video::SColor(255, 0, 0, 0));
        video::ITexture* texture = nullptr;
        UvRect uv;
        EXPECT_TRUE(drawer.createTexture("flags", &texture, uv, image, flags));
        EXPECT_EQ(creationFlags(driver), before) << "flags 0x" << std::hex << flags;
        image->drop();
    }
    // Another starting state survives too.
    driver->setTextureCreationFlag(video::ETCF_OPTIMIZED_FOR_SPEED, true);
    driver->setTextureCreationFlag(video::ETCF_NO_ALPHA_CHANNEL, true);
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
    // The snapshot is read back from the driver because setting one creation flag can change
    // others.
    const std::vector<bool> speed = creationFlags(driver);
    video::IImage* image = device.makeImage(10, 10, video::SColor(255, 0, 0, 0));
    video::ITexture* texture = nullptr;
    UvRect uv;
    EXPECT_TRUE(drawer.createTexture("flags", &texture, uv, image, 0x20000));
    EXPECT_EQ(creationFlags(driver), speed);
    image->drop();
}

TEST(Drawer2D, SpritesFromFilesTakeTheirSizeAndFlags)
{
    testsupport::ScratchDir scratch;
    NullDevice device;
    ASSERT_TRUE(device.writePng("wide.png", 100, 60, video::SColor(255, 9, 9, 9)));
    Drawer2D drawer(device.get());

    // DF_USE_DEFAULT stands for the drawer's current default flags, and the sprite stores those in
    // its place. Its size is the picture's 100 x 60, not the padded 128 x 64 of the texture. The
    // caller owns the sprite, hence the unique_ptr.
    std::unique_ptr<ISprite> defaults(drawer.createSprite("wide.png", DF_USE_DEFAULT));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->flags, DRAWER_DEFAULT_FLAGS);
    EXPECT_EQ(defaults->width, 100u);
    EXPECT_EQ(defaults->height, 60u);
    EXPECT_FLOAT_EQ(defaults->getUvRect().bottomRight.x, 0.78125f);
    EXPECT_NE(defaults->getTexture(), nullptr);

    // A new default counts for sprites made from now on; flags given explicitly, as for own below,
    // take precedence over it.
    drawer.setDefaultFlags(0x3);
    std::unique_ptr<ISprite> changed(drawer.createSprite("wide.png", DF_USE_DEFAULT));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->flags, 0x3u);
    std::unique_ptr<ISprite> own(drawer.createSprite("wide.png", 0x10003));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->flags, 0x10003u);

    // A file that does not exist and a null name both give a null sprite, which callers have to
    // check for.
    EXPECT_EQ(drawer.createSprite("missing.png", 3), nullptr);
    EXPECT_EQ(drawer.createSprite(nullptr, 3), nullptr);

    io::IReadFile* file = device.get()->getFileSystem()->createAndOpenFile("wide.png");
    ASSERT_NE(file, nullptr);
    std::unique_ptr<ISprite> fromFile(drawer.createSpriteFromFile("by name", file, 3));
    // The file was opened here and is dropped here, as the sprite no longer needs it. Doing so
    // before the ASSERT keeps a failure from leaking it.
    file->drop();
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->width, 100u);
    // The texture is cached under the name passed in, not under the file's own name.
    EXPECT_NE(device.driver()->getTexture("by name"), nullptr);
}

TEST(Drawer2D, RegionSpriteTakesTheRegionSize)
{
    NullDevice device;
    Drawer2D drawer(device.get());
    video::IImage* image = device.makeImage(256, 256, video::SColor(255, 9, 9, 9));
    // A height of 24 is not a power of two, so the texture is padded to 32, yet the sprite has to
    // report 24.
    const Rect16 region(16, 0, 32, 24);
    std::unique_ptr<ISprite> sprite(drawer.createSpriteFromImage("atlas", image, false, 3, &region));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 32u);
    EXPECT_EQ(sprite->height, 24u);
    image->drop();
}

TEST(Drawer2D, MaterialBlendsWithVertexAlpha)
{
    NullDevice device;
    Drawer2D drawer(device.get());
    const video::SMaterial& material = drawer.getMaterial();
    video::E_BLEND_FACTOR source, destination;
    video::E_MODULATE_FUNC modulate;
    u32 alphaSource;
    // The blend factors are packed into the single float MaterialTypeParam and have to be unpacked
    // before they can be compared.
    video::unpack_textureBlendFunc(source, destination, modulate, alphaSource, material.MaterialTypeParam);
    EXPECT_EQ(material.MaterialType, video::EMT_ONETEXTURE_BLEND);
    EXPECT_EQ(source, video::EBF_SRC_ALPHA);
    EXPECT_EQ(destination, video::EBF_ONE_MINUS_SRC_ALPHA);
    // Alpha is taken from the vertex colour and the texture together, so a sprite can be faded
    // through its colour and still keep its transparent parts.
    EXPECT_EQ(alphaSource, u32(video::EAS_VERTEX_COLOR | video::EAS_TEXTURE));
    EXPECT_FALSE(material.Lighting);
    EXPECT_FALSE(material.ZWriteEnable);
    // With no depth test and no depth writes, whatever is drawn later covers what was drawn
    // earlier.
    EXPECT_EQ(material.ZBuffer, video::ECFN_NEVER);
    EXPECT_FALSE(material.BackfaceCulling);
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        // Without bilinear filtering pixels stay sharp, and clamping keeps the opposite edge of
        // the texture from showing at a border.
        EXPECT_FALSE(material.TextureLayer[i].BilinearFilter);
        EXPECT_EQ(material.TextureLayer[i].TextureWrapU, video::ETC_CLAMP_TO_EDGE);
    }
    EXPECT_EQ(drawer.getDefaultFlags(), 0x90003u);
    EXPECT_EQ(drawer.getDevice(), device.get());
}

// After begin2D one unit is one pixel with the origin at the top-left. The software
// driver and, as measured, the OpenGL driver of this engine build both want the row
// (-1, 1, 0) (the window test checks the picture the OpenGL driver gives).
TEST(Drawer2D, ProjectionMapsPixelsToTheWindowCorners)
{
    const core::matrix4 software = Drawer2D::projectionFor(video::EDT_SOFTWARE, 320, 480);
    // The window is 2 units wide and high after projection, with y turned over: x = 320 * 2 / 320
    // - 1 = 1 and y = 1 - 480 * 2 / 480 = -1.
    core::vector3df topLeft(0, 0, 0), bottomRight(320, 480, 0);
    software.transformVect(topLeft);
    software.transformVect(bottomRight);
    EXPECT_FLOAT_EQ(topLeft.X, -1.0f);
    EXPECT_FLOAT_EQ(topLeft.Y, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.X, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.Y, -1.0f);

    // The driver is a plain int so that a value such as EDT_OPENGL + 1 can be passed as well.
    struct Case { int driver; core::vector3df translation; };
    // One pixel is 2 / 320 of the projected width, so the extra 1 / 320 and 1 / 480 for Direct3D 9
    // are half a pixel, which lines texels up with its pixel centres.
    const Case cases[] =
    {
        {video::EDT_OPENGL,      core::vector3df(-1, 1, 0)},
        {video::EDT_OPENGL + 1,  core::vector3df(-1, 1, 0)},
        {video::EDT_DIRECT3D9,   core::vector3df(-1 - 1 / 320.0f, 1 + 1 / 480.0f, 0)},
        {video::EDT_NULL,        core::vector3df(0, 0, 0.5f)},
        {video::EDT_BURNINGSVIDEO, core::vector3df(0, 0, 0.5f)},
    };
    for (const Case& c : cases)
    {
        const core::vector3df t = Drawer2D::projectionFor(c.driver, 320, 480).getTranslation();
        EXPECT_FLOAT_EQ(t.X, c.translation.X) << "driver " << c.driver;
        EXPECT_FLOAT_EQ(t.Y, c.translation.Y) << "driver " << c.driver;
        EXPECT_FLOAT_EQ(t.Z, c.translation.Z) << "driver " << c.driver;
    }
}
