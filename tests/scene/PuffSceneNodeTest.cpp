// PuffSceneNodeTest.cpp: emission counts and the particles' start values, ageing and
// motion, the colour setters, and the quads drawn on the null driver.
#include "scene/PuffSceneNode.h"

#include "app/CasualRandom.h"
#include "NullDevice.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cmath>

using namespace irr;
using core::vector3df;

namespace
{
// Absolute tolerance for the float comparisons below. It is far smaller than the tested lengths,
// of which the smallest, a tiny particle's size, is about 0.03.
constexpr f32 eps = 1e-4f;

// Puts one puff node in the root of a null device's scene. The tests emit into the node's pool,
// age it with update() and read the particles back by index, so they rely on the pool's order as
// well as its contents.
class PuffNodeFixture : public NullDeviceTest
{
protected:
    // The seed is set before anything else, so each test draws the same random values on every run
    // and a failure can be repeated.
    void SetUp() override
    {
        seedCasualRandom(1234);
        NullDeviceTest::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone. Without this check
        // the next line would use a null scene manager.
        ASSERT_FALSE(HasFatalFailure());
        node = new PuffSceneNode(smgr->getRootSceneNode(), smgr, -1);
        // The parent took its own reference when the node was constructed, so the test gives up
        // the one from new. The scene then owns the node, and the pointer stays valid until the
        // device is dropped.
        node->drop();
    }
    // Counts the particles of one colour from index from to the end of the pool; a from at or past
    // the end gives 0. Colour is what tells big puffs from tiny specks here, so the two colours
    // must differ.
    int countWithColour(video::SColor colour, int from = 0) const
    {
        int n = 0;
        for (int i = from; i < node->getParticleCount(); ++i)
            n += node->getParticle(i).colour == colour;
        return n;
    }

    PuffSceneNode* node = nullptr;
};

// The colours particles get when no setter has been called, as alpha, red, green, blue: white
// puffs with alpha 160, and opaque black specks.
const video::SColor puffColour(0xA0FFFFFF);
const video::SColor tinyColour(0xFF000000);
const vector3df up(0, 1, 0);
}

// The expected counts fit 1 + floor(4s) puffs and 5 + floor(9s) specks. Strength 0.24 gives
// floor(0.96) = 0 and floor(2.16) = 2 extra, so 1 and 7; at 0.25 a second puff would come.
// Strength 30 asks for 121 puffs, which fill the 100 places and leave none for specks.
TEST_F(PuffNodeFixture, EmissionCountsFollowTheStrength)
{
    struct Case
    {
        const char* name;
        f32 strength;
        int big, tiny;
    };
    const Case cases[] = {
        {"strength 0", 0.0f, 1, 5},
        {"strength 1", 1.0f, 5, 14},
        {"strength 0.5", 0.5f, 3, 9},
        {"just below a step", 0.24f, 1, 7},
        {"a hard hit beyond 1 is capped by the pool", 30.0f, 100, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The node is shared by all cases, so particles left from the previous one would be
        // counted again.
        node->clear();
        node->emit(c.strength, {0, 0, 0}, up);
        EXPECT_EQ(countWithColour(puffColour), c.big);
        EXPECT_EQ(countWithColour(tinyColour), c.tiny);
        // The sum also shows that no particle has a third colour.
        EXPECT_EQ(node->getParticleCount(), c.big + c.tiny);
    }
}

TEST_F(PuffNodeFixture, AFullPoolStopsTheWholeEmission)
{
    // 19 + 19 + 19 + 19 + 12 + 10 = 98 live particles.
    const f32 strengths[] = {1, 1, 1, 1, 0.5f, 0.34f};
    for (f32 s : strengths)
        node->emit(s, {0, 0, 0}, up);
    ASSERT_EQ(node->getParticleCount(), 98);
    // This emission would add 19 particles, but two places are left. Both go to puffs, which shows
    // that puffs are emitted before specks.
    node->emit(1.0f, {5, 0, 0}, up);
    EXPECT_EQ(node->getParticleCount(), maxPuffParticles);
    // New particles are appended, so index 98 is the first of this emission.
    EXPECT_EQ(countWithColour(puffColour, 98), 2);
    node->emit(1.0f, {5, 0, 0}, up);
    EXPECT_EQ(node->getParticleCount(), maxPuffParticles);
}

TEST_F(PuffNodeFixture, ParticlesStartInTheSurfaceAndFlyOffIt)
{
    const vector3df at(1, 2, 3);
    // A slanted normal, so that a mix-up of axes cannot pass unnoticed as it might with a normal
    // along one axis.
    const vector3df normal = vector3df(1, 1, 0).normalize();
    bool sawPositiveSpin = false, sawNegativeSpin = false;
    // Strengths run from 0 to 0.95 in steps of 0.05. The many particles also give both signs of
    // spin a chance to appear.
    for (int round = 0; round < 20; ++round)
    {
        const f32 s = 0.05f * round;
        node->clear();
        node->emit(s, at, normal);
        for (int i = 0; i < node->getParticleCount(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "strength " << s << " particle " << i);
            const PuffParticle& p = node->getParticle(i);
            const bool big = p.colour == puffColour;
            // The offset from the hit point has no part along the normal, so the particle starts
            // in the surface plane.
            EXPECT_NEAR((p.position - at).dotProduct(normal), 0.0f, eps);
            // The bound is the length of a vector whose three components are all 0.6 s. At
            // strength 0.5 that is about 0.52; at strength 0 the particles start at the hit point
            // itself.
            EXPECT_LE((p.position - at).getLength(), 0.6f * s * std::sqrt(3.0f) + eps);
            EXPECT_NEAR(p.direction.getLength(), 1.0f, eps);
            EXPECT_EQ(p.age, 0.0f);
            EXPECT_LE(std::fabs(p.spin), 0.55f + eps);
            sawPositiveSpin |= p.spin > 0.0f;
            sawNegativeSpin |= p.spin < 0.0f;
            if (big)
            {
                // Speed and life follow from the strength alone, while size has a random part. At
                // strength 0.5 a puff has speed 0.625, life 0.8 and a size from 0.75 to 1.25.
                EXPECT_NEAR(p.speed, 0.75f * s + 0.25f, eps);
                EXPECT_NEAR(p.life, s + 0.3f, eps);
                EXPECT_GE(p.size, 0.3f + 0.9f * s - eps);
                EXPECT_LE(p.size, 0.8f + 0.9f * s + eps);
            }
            else
            {
                // At strength 0.5 a speck has speed 0.45 and life 0.35. Its size range does not
                // depend on the strength.
                EXPECT_NEAR(p.speed, 0.5f * s + 0.2f, eps);
                EXPECT_NEAR(p.life, 0.3f * s + 0.2f, eps);
                EXPECT_GE(p.size, 0.03f - eps);
                EXPECT_LE(p.size, 0.05f + eps);
            }
        }
    }
    EXPECT_TRUE(sawPositiveSpin);
    EXPECT_TRUE(sawNegativeSpin);
}

TEST_F(PuffNodeFixture, AParticleSlowsToAStopOverItsLife)
{
    node->emit(0.0f, {0, 0, 0}, up);
    // A copy, not a reference, because update() changes the particle in place and the start values
    // are needed at the end.
    const PuffParticle start = node->getParticle(0);   // the big puff, life 0.3
    const int steps = 3000;
    // The factor 0.999 ends the run just short of the full life, so the puff is still in the pool
    // to be measured. Many small steps keep the summed motion close to the integral.
    const f32 dt = start.life / steps * 0.999f;
    for (int i = 0; i < steps; ++i)
        node->update(dt);
    ASSERT_GE(node->getParticleCount(), 1);
    // The specks die on the way, but a dead particle's place is refilled from the end, so the
    // living puff keeps index 0.
    const PuffParticle& end = node->getParticle(0);
    // Speed falls as 1 - t^2: the whole life covers two thirds of speed x life.
    const f32 travelled = (end.position - start.position).getLength();
    // At strength 0 the speed is 0.25 and the life 0.3, so the distance is about 0.05. The wider
    // tolerance allows for the stepping and the last 0.1% of life.
    EXPECT_NEAR(travelled, start.speed * start.life * 2.0f / 3.0f, 0.002f);
    EXPECT_NEAR((end.position - start.position).normalize().dotProduct(start.direction), 1.0f, eps);
}

TEST_F(PuffNodeFixture, DeadParticlesAreReplacedByTheLast)
{
    node->emit(0.0f, {0, 0, 0}, up);     // 1 puff of life 0.3, 5 specks of life 0.2
    node->emit(0.5f, {9, 0, 0}, up);     // 3 puffs of life 0.8, 9 specks of life 0.35
    ASSERT_EQ(node->getParticleCount(), 18);
    // Copied because the update moves this particle to another index. Index 17 is a speck of the
    // second emission.
    const PuffParticle last = node->getParticle(17);
    node->update(0.25f);
    // The five specks of life 0.2 are gone, and 18 - 5 = 13 remain.
    EXPECT_EQ(node->getParticleCount(), 13);
    for (int i = 0; i < node->getParticleCount(); ++i)
        EXPECT_GT(node->getParticle(i).life, 0.25f);
    EXPECT_NEAR(node->getParticle(0).life, 0.3f, eps);
    // The first speck's place went to the last particle of the pool.
    EXPECT_NEAR(node->getParticle(1).life, last.life, eps);
    // All nine specks of the second emission share a life, so the random size is what identifies
    // this one.
    EXPECT_NEAR(node->getParticle(1).size, last.size, eps);

    node->update(10.0f);
    EXPECT_EQ(node->getParticleCount(), 0);
    EXPECT_EQ(drawFrame(), 0u);
}

TEST_F(PuffNodeFixture, ColourSettersLimitEachChannel)
{
    // The input is given as red, green, blue, alpha, the expected colour as alpha, red, green,
    // blue. In the last case 0.627 x 255 = 159.9 becomes alpha 159, and 0.0039 x 255 = 0.99
    // becomes blue 0.
    struct Case
    {
        const char* name;
        video::SColorf in;
        video::SColor expected;
    };
    const Case cases[] = {
        {"white", {1, 1, 1, 1}, video::SColor(255, 255, 255, 255)},
        {"out of range both ways", {2.0f, -1.0f, 0.5f, 1.5f}, video::SColor(255, 255, 0, 127)},
        {"truncated, not rounded", {0.999f, 0.5f, 0.0039f, 0.627f}, video::SColor(159, 254, 127, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        node->setPuffColor(c.in);
        EXPECT_EQ(node->getPuffColor(), c.expected);
        node->setTinyPartColor(c.in);
        EXPECT_EQ(node->getTinyPartColor(), c.expected);
    }
    node->emit(0.0f, {0, 0, 0}, up);
    // The setters still hold the last case's colour, and a new puff takes it when emitted.
    EXPECT_EQ(node->getParticle(0).colour, cases[2].expected);
}

TEST_F(PuffNodeFixture, BottomShadeIsTheDivisorOf255)
{
    // The starting shade is a value of its own: 255 / 4 is 63 and 255 / 3 is 85, so no whole
    // divisor gives 64.
    EXPECT_EQ(node->getBottomShade(), 64);
    struct Case
    {
        s32 divisor;
        s32 shade;
    };
    // The division drops the fraction, so 300 gives 0. Zero and negative divisors give the full
    // 255 instead of dividing.
    const Case cases[] = {{4, 63}, {1, 255}, {3, 85}, {300, 0}, {0, 255}, {-5, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.divisor);
        node->setBottomPartDivisor(c.divisor);
        EXPECT_EQ(node->getBottomShade(), c.shade);
    }
}

TEST_F(PuffNodeFixture, MaterialBlendsThroughVertexAlpha)
{
    const video::SMaterial& m = node->getMaterial(7);
    // The index plays no part here: 7 and 0 give the same material object.
    EXPECT_EQ(&m, &node->getMaterial(0));
    EXPECT_EQ(m.MaterialType, video::EMT_ONETEXTURE_BLEND);
    video::E_BLEND_FACTOR src, dst;
    video::E_MODULATE_FUNC modulate;
    u32 alphaSource;
    // This material type packs both blend factors, the modulation and the alpha source into one
    // float parameter, so they must be unpacked before they can be compared.
    video::unpack_textureBlendFunc(src, dst, modulate, alphaSource, m.MaterialTypeParam);
    EXPECT_EQ(src, video::EBF_SRC_ALPHA);
    EXPECT_EQ(dst, video::EBF_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(modulate, video::EMFN_MODULATE_1X);
    // With both sources set, vertex alpha scales the texture's alpha, which lets a particle fade
    // without a change of material.
    EXPECT_TRUE(alphaSource & video::EAS_VERTEX_COLOR);
    EXPECT_TRUE(alphaSource & video::EAS_TEXTURE);
    EXPECT_FALSE(m.Lighting);
    // Without depth writes, overlapping translucent quads do not cut holes in one another.
    EXPECT_FALSE(m.ZWriteEnable);
    EXPECT_FALSE(m.TextureLayer[0].BilinearFilter);
    EXPECT_FALSE(m.TextureLayer[0].TrilinearFilter);
}

TEST_F(PuffNodeFixture, QuadsFaceTheCameraGrowTurnAndFade)
{
    // Camera on -z looking along +z: right is +x, up is +y, the camera is towards -z.
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, {0, 0, -10}, {0, 0, 0});
    camera->setUpVector(up);
    // Opaque white puffs give the shading check further down a known case.
    node->setPuffColor({1, 1, 1, 1});
    node->emit(0.0f, {0, 0, 0}, {0, 0, -1});

    struct Stage
    {
        const char* name;
        f32 ageBefore;   // seconds the pool is aged before the frame
    };
    // The ages add up: 0, 0.1 and 0.199 seconds. At the last stage a speck of life 0.2 has t =
    // 0.995, while the puff of life 0.3 has t = 0.66.
    const Stage stages[] = {{"just emitted", 0.0f}, {"later", 0.1f}, {"near the specks' end", 0.099f}};
    for (const Stage& stage : stages)
    {
        SCOPED_TRACE(stage.name);
        node->update(stage.ageBefore);
        const int count = node->getParticleCount();
        ASSERT_GT(count, 0);
        // Two triangles for each particle. The frame must be drawn before the quad buffer is read,
        // so that the vertices match the current ages.
        EXPECT_EQ(drawFrame(), u32(2 * count));
        const scene::SMeshBuffer& quads = node->getQuadBuffer();
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE(i);
            const PuffParticle& p = node->getParticle(i);
            const f32 t = p.age / p.life;
            const video::S3DVertex* q = &quads.Vertices[4 * i];
            // Corners 0 and 2 are opposite, so their midpoint is the middle of the quad.
            const vector3df centre = (q[0].Pos + q[2].Pos) * 0.5f;
            // The drawn quad runs ahead of the stored position by an eased amount, from 0 at birth
            // towards speed at the end of life; at t = 0.5 it is 0.75 x speed.
            const vector3df expectedCentre =
                p.position + p.direction * (p.speed * (1.0f - (1.0f - t) * (1.0f - t)));
            EXPECT_NEAR(centre.getDistanceFrom(expectedCentre), 0.0f, eps);
            // Half the side. The full side grows from size at birth to twice size at the end; at t
            // = 0.5 it is 1.25 x size.
            const f32 h = (0.5f + 0.5f * t * t) * p.size;
            // v0 right-bottom, v1 right-top, v2 left-top, v3 left-bottom.
            const vector3df offsets[4] = {{h, -h, 0}, {h, h, 0}, {-h, h, 0}, {-h, -h, 0}};
            const u32 topAlpha = u32((1.0f - t * t) * p.colour.getAlpha());
            for (int k = 0; k < 4; ++k)
            {
                EXPECT_NEAR(q[k].Pos.getDistanceFrom(centre + offsets[k]), 0.0f, eps) << k;
                EXPECT_NEAR(q[k].Normal.getDistanceFrom({0, 0, -1}), 0.0f, eps);
                EXPECT_NEAR(f32(q[k].Color.getAlpha()), f32(topAlpha), 1.0f);
                // The texture turns about its middle by t^2 x spin.
                const f32 a = t * t * p.spin;
                const core::vector2df unturned[4] = {{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
                const core::vector2df turned(unturned[k].X * std::cos(a) - unturned[k].Y * std::sin(a),
                                             unturned[k].X * std::sin(a) + unturned[k].Y * std::cos(a));
                EXPECT_NEAR(q[k].TCoords.X, 0.5f + turned.X, eps);
                EXPECT_NEAR(q[k].TCoords.Y, 0.5f + turned.Y, eps);
            }
            const video::SColor top = q[1].Color, bottom = q[0].Color;
            EXPECT_EQ(q[2].Color, top);
            EXPECT_EQ(q[3].Color, bottom);
            EXPECT_EQ(bottom.getAlpha(), top.getAlpha());
            // The bottom edge is darkened by shade / 256, here 64 / 256, and its alpha is left
            // alone. A red of 255 becomes 63.
            EXPECT_EQ(bottom.getRed(), (top.getRed() * 64u) >> 8);
            EXPECT_EQ(bottom.getBlue(), (top.getBlue() * 64u) >> 8);
            if (p.colour == video::SColor(0xFFFFFFFF))
            {
                EXPECT_EQ(bottom.getGreen(), 63u);
            }
            if (t == 0.0f)
            {
                EXPECT_NEAR(q[0].Pos.getDistanceFrom(q[3].Pos), p.size, eps) << "half size at birth";
                EXPECT_EQ(top.getAlpha(), p.colour.getAlpha());
                EXPECT_EQ(q[0].TCoords, core::vector2df(1, 0));
            }
            if (t > 0.99f)
            {
                // At t = 0.995 the side is (1 + t^2) x size, about 1.99 x size, and an alpha of
                // 255 has fallen to about 2.
                EXPECT_GT(q[0].Pos.getDistanceFrom(q[3].Pos), 0.99f * 2.0f * p.size);
                EXPECT_LE(top.getAlpha(), 5u);
            }
        }
    }
}

TEST_F(PuffNodeFixture, NothingIsDrawnWithoutACamera)
{
    node->emit(1.0f, {0, 0, 0}, up);
    ASSERT_EQ(smgr->getActiveCamera(), nullptr);
    EXPECT_EQ(drawFrame(), 0u);
    smgr->addCameraSceneNode(nullptr, {0, 0, -10}, {0, 0, 0});
    // Strength 1 emits 5 + 14 = 19 particles, so 38 triangles. The new camera becomes the active
    // one when it is added.
    EXPECT_EQ(drawFrame(), 38u);
    node->setVisible(false);
    EXPECT_EQ(drawFrame(), 0u);
}
