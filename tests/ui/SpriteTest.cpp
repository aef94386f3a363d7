// SpriteTest.cpp: sprite corners and texture coordinates, vertex colours, materials, draw counts.
#include "ui/Sprite.h"

#include "ui/DrawFlags.h"
#include "ui/Drawer2D.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace irr;

namespace
{
// Checks how a sprite turns its size, pivot, region and draw flags into a quad and a material. The
// geometry is table driven: each case holds a set-up with the expected corners and texture
// coordinates, and one loop applies the setters, builds the quad and compares. A field left at its
// default means the setter is skipped or gets a neutral value, so a case states only what differs
// from a plain sprite. The later tests use a null device to read materials, primitive counts and
// texture reference counts.
struct QuadCase
{
    const char* name;
    uint32_t flags;
    float x, y;
    // sprite set-up (a 64 x 32 sprite)
    UvRect uv = UvRect(0, 0, 1, 1);
    Vec2 size = Vec2(0, 0);          // (0, 0): no setSize
    bool pivot = false;
    Vec2 pivotAt;
    float rotation = 0.0f;
    float scale = 1.0f;
    bool region = false;             // passed to the draw call
    bool defaultRegion = false;      // set with setSourceRect instead
    Rectf rect;
    // expected: corners 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    Vec2 corner[4];
    UvRect expectUv = UvRect(0, 0, 1, 1);
};

// Derives corners 1 and 2 from the two given: (10, 20) and (74, 52) make the top-right (74, 20)
// and the bottom-left (10, 52). That holds only for an upright rectangle, so a rotated case must
// set all four itself.
QuadCase quadCase(const char* name, uint32_t flags, float x, float y, Vec2 c0, Vec2 c3)
{
    QuadCase c;
    c.name = name;
    c.flags = flags;
    c.x = x;
    c.y = y;
    c.corner[0] = c0;
    c.corner[1] = Vec2(c3.x, c0.y);
    c.corner[2] = Vec2(c0.x, c3.y);
    c.corner[3] = c3;
    return c;
}

std::vector<QuadCase> quadCases()
{
    std::vector<QuadCase> cases;
    cases.push_back(quadCase("top-left at the point", 0, 10, 20, Vec2(10, 20), Vec2(74, 52)));
    cases.push_back(quadCase("centred on both axes", DF_CENTER_X | DF_CENTER_Y, 100, 100, Vec2(68, 84), Vec2(132, 116)));
    {
        QuadCase c = quadCase("sized, right and bottom", DF_RIGHT | DF_BOTTOM, 100, 100, Vec2(-28, 36), Vec2(100, 100));
        c.size = Vec2(128, 64);
        cases.push_back(c);
    }
    {
        // Doubling the size moves the centre from (32, 16) to (64, 32), hence 100 - 64 = 36 and
        // 100 - 32 = 68. The unscaled centre would give (68, 84).
        QuadCase c = quadCase("sized and centred scales the centre", DF_CENTER_X | DF_CENTER_Y, 100, 100,
                              Vec2(36, 68), Vec2(164, 132));
        c.size = Vec2(128, 64);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("pivot centred", DF_CENTER_X | DF_CENTER_Y, 100, 100, Vec2(84, 84), Vec2(148, 116));
        c.pivot = true;
        c.pivotAt = Vec2(16, 16);
        cases.push_back(c);
    }
    {
        // The pivot is in image pixels and stretches with the size: 128 / 64 = 2, so pixel 16 lies
        // 32 from the left edge, which falls on 68. Without DF_CENTER_Y the pivot has no say in y,
        // and the top stays on 0.
        QuadCase c = quadCase("pivot with a size lands scaled", DF_CENTER_X, 100, 0, Vec2(68, 0), Vec2(196, 32));
        c.pivot = true;
        c.pivotAt = Vec2(16, 16);
        c.size = Vec2(128, 32);
        cases.push_back(c);
    }
    {
        // DF_ROTATE and DF_SCALE act only together with DF_TRANSFORM. The values differ from the
        // neutral 0 and 1, so applying them would move the corners.
        QuadCase c = quadCase("rotation outside transform mode is ignored", DF_ROTATE | DF_SCALE, 0, 0,
                              Vec2(0, 0), Vec2(64, 32));
        c.rotation = 1.0f;
        c.scale = 3.0f;
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("size is ignored in transform mode", DF_TRANSFORM, 10, 20, Vec2(10, 20), Vec2(74, 52));
        c.size = Vec2(128, 64);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("transform scale keeps the top-left", DF_TRANSFORM | DF_SCALE, 10, 20,
                              Vec2(10, 20), Vec2(138, 84));
        c.scale = 2.0f;
        cases.push_back(c);
    }
    {
        // The centre shrinks with the sprite: at 0.5 the quad is 32 x 16 with its centre at (16,
        // 8), which puts the top-left on (84, 92).
        QuadCase c = quadCase("transform scale about the centre", DF_TRANSFORM | DF_SCALE | DF_CENTER_X | DF_CENTER_Y,
                              100, 100, Vec2(84, 92), Vec2(116, 108));
        c.scale = 0.5f;
        cases.push_back(c);
    }
    cases.push_back(quadCase("transform right", DF_TRANSFORM | DF_RIGHT, 100, 100, Vec2(36, 100), Vec2(100, 132)));
    cases.push_back(quadCase("transform bottom", DF_TRANSFORM | DF_BOTTOM, 100, 100, Vec2(100, 68), Vec2(164, 100)));
    {
        // Turned a quarter clockwise about pixel (16, 16), which stays on (100, 100).
        QuadCase c;
        c.name = "transform rotates about the pivot";
        c.flags = DF_TRANSFORM | DF_ROTATE | DF_CENTER_X | DF_CENTER_Y;
        c.x = 100;
        c.y = 100;
        c.pivot = true;
        c.pivotAt = Vec2(16, 16);
        c.rotation = 3.14159265f / 2;
        // With y pointing down, a clockwise quarter turn takes an offset (dx, dy) to (-dy, dx).
        // The top-left, (-16, -16) from the pivot, becomes (16, -16), so (116, 84); the top-right,
        // (48, -16), becomes (16, 48), so (116, 148).
        c.corner[0] = Vec2(116, 84);
        c.corner[1] = Vec2(116, 148);
        c.corner[2] = Vec2(84, 84);
        c.corner[3] = Vec2(84, 148);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("region picks its uv and size", 0, 0, 0, Vec2(0, 0), Vec2(32, 32));
        c.region = true;
        c.rect = Rectf(32, 0, 32, 32);
        c.expectUv = UvRect(0.5f, 0, 1, 1);
        cases.push_back(c);
    }
    {
        // The region's x is counted from the right-hand side, so u begins at 1 - 32 / 64 = 0.5 and
        // runs down to 0. Reading the unmirrored region backwards would give 1 to 0.5 instead,
        // which is other pixels.
        QuadCase c = quadCase("region mirrored counts from the mirrored side", DF_MIRROR_U, 0, 0, Vec2(0, 0), Vec2(32, 32));
        c.region = true;
        c.rect = Rectf(32, 0, 32, 32);
        c.expectUv = UvRect(0.5f, 0, 0, 1);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("mirrored top-bottom", DF_MIRROR_V, 0, 0, Vec2(0, 0), Vec2(64, 32));
        c.expectUv = UvRect(0, 1, 1, 0);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("default region", DF_CENTER_X, 0, 0, Vec2(-16, 0), Vec2(16, 32));
        c.defaultRegion = true;
        c.rect = Rectf(32, 0, 32, 32);
        c.expectUv = UvRect(0.5f, 0, 1, 1);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("region with a size set", 0, 5, 5, Vec2(5, 5), Vec2(15, 15));
        c.region = true;
        c.rect = Rectf(32, 0, 32, 32);
        c.size = Vec2(10, 10);
        c.expectUv = UvRect(0.5f, 0, 1, 1);
        cases.push_back(c);
    }
    {
        QuadCase c = quadCase("region of a padded texture", 0, 0, 0, Vec2(0, 0), Vec2(16, 8));
        // The image fills half the texture each way, so its coordinates are halved: u runs from 16
        // / 64 * 0.5 = 0.125 to 32 / 64 * 0.5 = 0.25, and v from 8 / 32 * 0.5 = 0.125 to 0.25.
        c.uv = UvRect(0, 0, 0.5f, 0.5f);
        c.region = true;
        c.rect = Rectf(16, 8, 16, 8);
        c.expectUv = UvRect(0.125f, 0.125f, 0.25f, 0.25f);
        cases.push_back(c);
    }
    return cases;
}

// The tolerance absorbs float rounding, which the quarter turn needs because pi / 2 has no exact
// float value. A failure doesn't end the test, so the other corners are still reported.
void expectNear(Vec2 actual, Vec2 expected, const char* what, int i)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " " << i;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " " << i;
}
}

TEST(Sprite, CornersAndUvFollowTheFlags)
{
    for (const QuadCase& c : quadCases())
    {
        SCOPED_TRACE(c.name);
        Sprite sprite(nullptr, 64, 32, 0x10003, nullptr, c.uv);
        if (c.size.x != 0)
            sprite.setSize(c.size.x, c.size.y);
        if (c.pivot)
            sprite.setPivot(c.pivotAt.x, c.pivotAt.y);
        sprite.setRotation(c.rotation);
        sprite.setUniformScale(c.scale);
        // The list from quadCases() lives until the loop ends, so this pointer into the case stays
        // valid for as long as the sprite does.
        if (c.defaultRegion)
            sprite.setSourceRect(&c.rect);
        SpriteQuad quad;
        ASSERT_TRUE(sprite.buildQuad(c.flags, c.x, c.y, video::SColor(255, 255, 255, 255),
                                     c.region ? &c.rect : nullptr, quad));
        for (int i = 0; i < 4; ++i)
            expectNear(quad.position[i], c.corner[i], "corner", i);
        expectNear(quad.uv[0], c.expectUv.topLeft, "uv", 0);
        // expectUv holds two opposite corners, and the other two mix them. Mirroring needs no
        // special care: with (0.5, 0, 0, 1), corner 0 has u 0.5 and corner 1 has u 0.
        expectNear(quad.uv[1], Vec2(c.expectUv.bottomRight.x, c.expectUv.topLeft.y), "uv", 1);
        expectNear(quad.uv[2], Vec2(c.expectUv.topLeft.x, c.expectUv.bottomRight.y), "uv", 2);
        expectNear(quad.uv[3], c.expectUv.bottomRight, "uv", 3);
    }
}

// Any setting left behind would show in corner 0, expected at (-32, -16): the size alone would
// give (-5, -5), the pivot (-1, -1) and the source region (-4, -4).
TEST(Sprite, ResetSizeAndClearPivotUndoTheirSetters)
{
    Sprite sprite(nullptr, 64, 32, 0, nullptr, UvRect());
    sprite.setSize(10, 10);
    sprite.setPivot(1, 1);
    sprite.resetSize();
    sprite.clearPivot();
    const Rectf rect(0, 0, 8, 8);
    sprite.setSourceRect(&rect);
    sprite.setSourceRect(nullptr);
    SpriteQuad quad;
    ASSERT_TRUE(sprite.buildQuad(DF_CENTER_X | DF_CENTER_Y, 0, 0, video::SColor(), nullptr, quad));
    expectNear(quad.position[0], Vec2(-32, -16), "corner", 0);
    expectNear(quad.position[3], Vec2(32, 16), "corner", 3);
    EXPECT_FLOAT_EQ(sprite.getWidth(), 64);
    sprite.setSourceRect(&rect);
    EXPECT_FLOAT_EQ(sprite.getWidth(), 8);
    EXPECT_FLOAT_EQ(sprite.getHeight(), 8);
}

// Zero in one direction is enough for buildQuad to return false, whether it comes from the region
// passed in or from the sprite's own size.
TEST(Sprite, EmptyRegionsBuildNoQuad)
{
    Sprite sprite(nullptr, 64, 32, 0, nullptr, UvRect());
    Sprite empty(nullptr, 0, 32, 0, nullptr, UvRect());
    SpriteQuad quad;
    const Rectf zeroWide(10, 0, 0, 16);
    const Rectf zeroHigh(10, 0, 16, 0);
    EXPECT_FALSE(sprite.buildQuad(DF_CENTER_X | DF_CENTER_Y, 0, 0, video::SColor(), &zeroWide, quad));
    EXPECT_FALSE(sprite.buildQuad(DF_TRANSFORM | DF_CENTER_Y, 0, 0, video::SColor(), &zeroHigh, quad));
    EXPECT_FALSE(empty.buildQuad(DF_CENTER_X, 0, 0, video::SColor(), nullptr, quad));
}

TEST(Sprite, VertexColourFollowsColourAndAlphaFlags)
{
    struct Case { const char* name; uint32_t flags; video::SColor expected; };
    // The same colour, alpha 128 with (10, 20, 30), is passed for each case; a part whose flag is
    // missing is replaced by 255.
    const Case cases[] =
    {
        {"neither: white, opaque",      0,                    video::SColor(255, 255, 255, 255)},
        {"colour only: opaque tint",    DF_COLOR,             video::SColor(255, 10, 20, 30)},
        {"alpha only: white, faded",    DF_ALPHA,             video::SColor(128, 255, 255, 255)},
        {"both",                        DF_COLOR | DF_ALPHA,  video::SColor(128, 10, 20, 30)},
    };
    Sprite sprite(nullptr, 4, 4, 0, nullptr, UvRect());
    for (const Case& c : cases)
    {
        SpriteQuad quad;
        ASSERT_TRUE(sprite.buildQuad(c.flags, 0, 0, video::SColor(128, 10, 20, 30), nullptr, quad));
        EXPECT_EQ(quad.colour.color, c.expected.color) << c.name;
    }
}

TEST(Sprite, MaterialTakesBlendModeFiltersAndWrap)
{
    uitest::NullDevice device;
    Drawer2D drawer(device.get());
    struct Case { const char* name; uint32_t blend; video::E_BLEND_FACTOR source, destination; };
    const Case cases[] =
    {
        {"alpha",          BM_ALPHA,          video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA},
        {"add",            BM_ADD,            video::EBF_SRC_ALPHA, video::EBF_ONE},
        {"multiply",       BM_MULTIPLY,       video::EBF_ZERO,      video::EBF_SRC_COLOR},
        {"premultiplied",  BM_PREMULTIPLIED,  video::EBF_ONE,       video::EBF_ONE_MINUS_SRC_ALPHA},
        {"unknown acts as alpha", 7,          video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA},
    };
    Sprite sprite(&drawer, 4, 4, DF_BILINEAR | DF_WRAP, nullptr, UvRect());
    for (const Case& c : cases)
    {
        const video::SMaterial material = sprite.buildMaterial(c.blend);
        video::E_BLEND_FACTOR source, destination;
        video::E_MODULATE_FUNC modulate;
        u32 alphaSource;
        // The blend factors travel packed in the float MaterialTypeParam, so they have to be
        // unpacked before they can be compared one by one.
        video::unpack_textureBlendFunc(source, destination, modulate, alphaSource, material.MaterialTypeParam);
        EXPECT_EQ(material.MaterialType, video::EMT_ONETEXTURE_BLEND) << c.name;
        EXPECT_EQ(source, c.source) << c.name;
        EXPECT_EQ(destination, c.destination) << c.name;
        EXPECT_EQ(modulate, video::EMFN_MODULATE_1X) << c.name;
        EXPECT_EQ(alphaSource, u32(video::EAS_VERTEX_COLOR | video::EAS_TEXTURE)) << c.name;
    }
    // Filters and wrapping come from the flags given at construction, not from the blend argument.
    // Only layer 0 is set to repeat; layer 1 stays clamped.
    const video::SMaterial wrapped = sprite.buildMaterial(0);
    EXPECT_TRUE(wrapped.TextureLayer[0].BilinearFilter);
    EXPECT_FALSE(wrapped.TextureLayer[0].TrilinearFilter);
    EXPECT_EQ(wrapped.TextureLayer[0].TextureWrapU, video::ETC_REPEAT);
    EXPECT_EQ(wrapped.TextureLayer[1].TextureWrapU, video::ETC_CLAMP_TO_EDGE);

    Sprite plain(&drawer, 4, 4, DF_TRILINEAR, nullptr, UvRect());
    const video::SMaterial clamped = plain.buildMaterial(0);
    EXPECT_FALSE(clamped.TextureLayer[0].BilinearFilter);
    EXPECT_TRUE(clamped.TextureLayer[0].TrilinearFilter);
    EXPECT_EQ(clamped.TextureLayer[0].TextureWrapU, video::ETC_CLAMP_TO_EDGE);
}

// The null driver counts two primitives per quad.
TEST(Sprite, DrawsOneQuadPerCallAndNothingForEmptyRegions)
{
    uitest::NullDevice device;
    video::IVideoDriver* driver = device.driver();
    Drawer2D drawer(device.get());
    video::IImage* image = device.makeImage(64, 32, video::SColor(255, 255, 255, 255));
    std::unique_ptr<ISprite> sprite(drawer.createSpriteFromImage("quad", image, true, 3));
    ASSERT_NE(sprite, nullptr);

    // Runs the drawing as a frame of its own and returns that frame's primitive count. It is read
    // after endScene because the driver records the total there, and beginScene starts counting
    // from zero again.
    auto primitivesOf = [&](auto drawing) {
        driver->beginScene(true, true, video::SColor(0));
        drawer.begin2D();
        drawing();
        drawer.end2D();
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    };
    EXPECT_EQ(primitivesOf([&] { sprite->draw(0, 0); }), 2u);
    EXPECT_EQ(primitivesOf([&] {
        sprite->draw(0, 0);
        sprite->drawColored(BM_ADD, DF_TRANSFORM, 5, 5, ColorRGBA());
    }), 4u);
    const Rectf zeroWide(0, 0, 0, 10);
    EXPECT_EQ(primitivesOf([&] { sprite->drawColored(0, DF_CENTER_X, 5, 5, ColorRGBA(), &zeroWide); }), 0u);
    // drawBlended gets no region in this call, so the empty one has to come in as the sprite's
    // default.
    sprite->setSourceRect(&zeroWide);
    EXPECT_EQ(primitivesOf([&] { sprite->drawBlended(0, DF_CENTER_X | DF_CENTER_Y, 5, 5); }), 0u);

    // A sprite over no drawer only computes.
    Sprite detached(nullptr, 4, 4, 0, nullptr, UvRect());
    EXPECT_EQ(primitivesOf([&] { detached.draw(0, 0); }), 0u);
}

TEST(Sprite, HoldsItsTextureWhileAlive)
{
    uitest::NullDevice device;
    Drawer2D drawer(device.get());
    video::IImage* image = device.makeImage(8, 8, video::SColor(255, 1, 1, 1));
    ISprite* sprite = drawer.createSpriteFromImage("held", image, true, 3);
    ASSERT_NE(sprite, nullptr);
    video::ITexture* texture = sprite->getTexture();
    // The extra reference keeps the texture alive once the sprite is gone, so its count can still
    // be read. withSprite includes it, and the delete must lower that number by exactly one.
    texture->grab();
    const s32 withSprite = texture->getReferenceCount();
    delete sprite;
    EXPECT_EQ(texture->getReferenceCount(), withSprite - 1);
    texture->drop();
}
