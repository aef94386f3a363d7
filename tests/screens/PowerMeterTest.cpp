// PowerMeterTest.cpp: the power meter's strip and the face disc: how much of the fixed
// arrays a build writes, where the band lies, and what the null driver is asked to draw.
#include "screens/FaceDisc.h"
#include "screens/PowerMeter.h"

#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace irr;

namespace
{
// The power bar as the game loads it: 160 x 80 pixels in the top-left of a 256 x 128
// padded texture.
PowerMeterPicture powerBar()
{
    PowerMeterPicture picture;
    picture.uv = UvRect(0.0f, 0.0f, 160.0f / 256.0f, 80.0f / 128.0f);
    picture.width = 160.0f;
    picture.height = 80.0f;
    return picture;
}

constexpr float screenWidth = 320.0f;
constexpr float radians188 = 3.281219f;

// Marks every vertex, builds, and counts the vertices the build wrote.
int writtenVertices(float strength, float offset = 0.0f)
{
    for (video::S3DVertex& v : powerMeterVertices)
        v.Pos.set(-1e9f, -1e9f, -1e9f);
    buildPowerMeterStrip(strength, offset, screenWidth, powerBar());
    int n = 0;
    for (const video::S3DVertex& v : powerMeterVertices)
        n += v.Pos.X != -1e9f ? 1 : 0;
    return n;
}

float angleOf(const video::S3DVertex& v, float offset)
{
    const float a = std::atan2(v.Pos.Y - (offset + 407.0f), v.Pos.X - screenWidth / 2.0f);
    return a < 0.0f ? a + 2.0f * core::PI : a;
}

float radiusOf(const video::S3DVertex& v, float offset)
{
    return std::hypot(v.Pos.X - screenWidth / 2.0f, v.Pos.Y - (offset + 407.0f));
}
}

TEST(PowerMeter, StripSizeFollowsTheStrength)
{
    struct Case
    {
        const char* name;
        float strength;
        int vertices;
        int triangles;
        float endAngle;
    };
    const Case cases[] = {
        {"no strength: the end pair and the tip", 0.0f, 4, 2, radians188},
        {"0.3: three steps", 0.3f, 10, 8, 0.3f * 2.86234f + radians188},
        {"full strength: ten steps", 1.0f, 24, 22, 6.143559f},
        {"above full is full", 1.7f, 24, 22, 6.143559f},
        {"below nothing is nothing", -0.4f, 4, 2, radians188},
        {"NaN is nothing", std::numeric_limits<float>::quiet_NaN(), 4, 2, radians188},
        {"infinity is full", std::numeric_limits<float>::infinity(), 24, 22, 6.143559f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writtenVertices(c.strength), c.vertices);
        EXPECT_EQ(2 * powerMeterSegments, c.triangles);
        // The last opaque pair ends the band at the strength's angle; the tip is 0.05 on.
        const video::S3DVertex& end = powerMeterVertices[c.vertices - 4];
        EXPECT_NEAR(angleOf(end, 0.0f), c.endAngle, 1e-4f);
        EXPECT_EQ(end.Color.color, 0xFFFFFFFFu);
        const video::S3DVertex& tip = powerMeterVertices[c.vertices - 1];
        EXPECT_NEAR(angleOf(tip, 0.0f), c.endAngle + 0.05f, 1e-4f);
        EXPECT_EQ(tip.Color.color, 0x00FFFFFFu) << "the tip feathers the end of the band";
    }
}

// Whatever the strength, the strip stays inside its array and on the band: inner then
// outer vertex at each angle, angles rising from 188 degrees, indices naming themselves.
TEST(PowerMeter, RandomStrengthsStayInsideTheArrayAndTheBand)
{
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> strengths(-0.5f, 1.5f);
    for (int i = 0; i < 2000; ++i)
    {
        const float s = strengths(random);
        SCOPED_TRACE(s);
        const float offset = float(i % 7) * 13.0f;
        const int n = writtenVertices(s, offset);
        ASSERT_LE(n, powerMeterVertexCount);
        ASSERT_EQ(n, 2 * powerMeterSegments + 2);
        EXPECT_EQ(powerMeterOffset, offset);
        float previous = 0.0f;
        for (int k = 0; k < n; ++k)
        {
            EXPECT_NEAR(radiusOf(powerMeterVertices[k], offset), k % 2 == 0 ? 56.0f : 79.0f, 1e-3f);
            EXPECT_EQ(powerMeterIndices[k], k);
            const float a = angleOf(powerMeterVertices[k], offset);
            if (k % 2 == 1)
            {
                EXPECT_NEAR(a, angleOf(powerMeterVertices[k - 1], offset), 1e-4f);
            }
            else if (k > 0)
            {
                EXPECT_GE(a, previous - 1e-5f) << "the band fills clockwise";
            }
            previous = a;
        }
        EXPECT_LE(angleOf(powerMeterVertices[n - 3], offset), 6.143559f + 1e-4f) << "never past 352 degrees";
    }
}

// One texel is one pixel: a vertex's texture offset from the ring's centre point (half
// the picture's width, 13/12 of its height) is its screen offset in texels, whatever the
// vertical offset the meter rides at.
TEST(PowerMeter, TextureFollowsThePictureNotTheOffset)
{
    const PowerMeterPicture bar = powerBar();
    const float du = bar.uv.bottomRight.x - bar.uv.topLeft.x;
    const float dv = bar.uv.bottomRight.y - bar.uv.topLeft.y;
    for (float offset : {0.0f, 37.5f, 112.0f})
    {
        SCOPED_TRACE(offset);
        writtenVertices(0.6f, offset);
        for (int k = 0; k < 2 * powerMeterSegments + 2; ++k)
        {
            const video::S3DVertex& v = powerMeterVertices[k];
            const float texelX = (v.TCoords.X - bar.uv.topLeft.x) / du * bar.width;
            const float texelY = (v.TCoords.Y - bar.uv.topLeft.y) / dv * bar.height;
            EXPECT_NEAR(texelX - bar.width * 0.5f, v.Pos.X - screenWidth / 2.0f, 1e-2f);
            EXPECT_NEAR(texelY - bar.height * 13.0f / 12.0f, v.Pos.Y - (offset + 407.0f), 1e-2f);
        }
    }
}

// The driver draws the last build: two triangles per segment, and nothing for a picture
// without a size.
TEST(PowerMeter, DrawsTheLastBuild)
{
    uitest::NullDevice device;
    video::IVideoDriver* driver = device.driver();
    auto drawn = [&]() {
        driver->beginScene(true, true, video::SColor(0));
        drawPowerMeterStrip(driver, video::SMaterial(), nullptr);
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    };
    buildPowerMeterStrip(0.3f, 0.0f, screenWidth, powerBar());
    EXPECT_EQ(drawn(), 8u);
    EXPECT_EQ(drawn(), 8u) << "drawing again without a rebuild shows the same arc";
    buildPowerMeterStrip(1.0f, 0.0f, screenWidth, PowerMeterPicture());
    EXPECT_EQ(drawn(), 0u);
}

TEST(FaceDisc, RingOpacitiesFollowTheFade)
{
    struct Case
    {
        float alpha;
        u32 centre, inner, outer;
    };
    const Case cases[] = {{1.0f, 255, 255, 0}, {0.5f, 127, 127, 0}, {0.0f, 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        buildFaceDisc(158.7f, 90.8f, c.alpha);
        EXPECT_EQ(faceDiscVertices[0].Color.getAlpha(), c.centre);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(faceDiscVertices[i].Color.getAlpha(), c.inner) << i;
        for (int i = 11; i <= 20; ++i)
            EXPECT_EQ(faceDiscVertices[i].Color.getAlpha(), c.outer) << i;
    }
}

// Every outer point lies beyond its inner point, the texture is centred on the disc at
// 0.025 per pixel, and the triangles join centre, inner and outer ring without a gap.
TEST(FaceDisc, ShapeAndTriangles)
{
    buildFaceDisc(100.0f, 50.0f, 1.0f);
    EXPECT_EQ(faceDiscVertices[0].Pos, core::vector3df(100.0f, 50.0f, 0.0f));
    EXPECT_EQ(faceDiscVertices[0].TCoords, core::vector2df(0.5f, 0.5f));
    for (int i = 1; i <= 10; ++i)
    {
        const FaceDiscPoint& inner = FaceDiscTable[i];
        const FaceDiscPoint& outer = FaceDiscTable[i + 10];
        EXPECT_GT(std::hypot(outer.x, outer.y), std::hypot(inner.x, inner.y)) << i;
        EXPECT_GT(inner.x * outer.x + inner.y * outer.y, 0.0f) << "same side " << i;
    }
    for (int i = 0; i < faceDiscPointCount; ++i)
    {
        const video::S3DVertex& v = faceDiscVertices[i];
        EXPECT_NEAR(v.TCoords.X, 0.5f + 0.025f * (v.Pos.X - 100.0f), 1e-5f) << i;
        EXPECT_NEAR(v.TCoords.Y, 0.5f + 0.025f * (v.Pos.Y - 50.0f), 1e-5f) << i;
    }
    for (int i = 1; i <= 10; ++i)
    {
        const u16 next = u16(i < 10 ? i + 1 : 1);
        const u16* centre = &faceDiscIndices[(i - 1) * 3];
        EXPECT_EQ(centre[0], 0);
        EXPECT_EQ(centre[1], i);
        EXPECT_EQ(centre[2], next);
        const u16* ring = &faceDiscIndices[30 + (i - 1) * 6];
        const u16 expected[6] = {u16(i), u16(i + 10), u16(next + 10), u16(i), u16(next + 10), next};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(ring[k], expected[k]) << "segment " << i;
    }

    uitest::NullDevice device;
    video::IVideoDriver* driver = device.driver();
    driver->beginScene(true, true, video::SColor(0));
    drawFaceDisc(driver, video::SMaterial(), nullptr);
    driver->endScene();
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 30u);
}
