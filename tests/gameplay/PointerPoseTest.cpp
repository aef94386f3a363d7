// PointerPoseTest.cpp: the pointer stands on the pick with its up axis against the push,
// and its size and colours follow the push strength.
#include "gameplay/PointerPose.h"

#include <gtest/gtest.h>

using namespace irr;

TEST(PointerPose, UpAxisPointsAgainstThePush)
{
    struct Case
    {
        const char* name;
        core::vector3df push;
    };
    const Case cases[] = {
        {"push along -z", {0, 0, -1}},   {"push along +x", {1, 0, 0}},     {"push straight down", {0, -1, 0}},
        {"push straight up", {0, 1, 0}}, {"tilted", {0.3f, -0.5f, 0.8f}}, {"tilted other way", {-0.7f, 0.2f, -0.1f}},
    };
    const core::vector3df pick(1.5f, 2.0f, -3.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The two tilted inputs are not unit vectors: (0.3, -0.5, 0.8) has length of about 0.99.
        // The comparison with -push below holds only for a unit push, and normalize works in
        // place, so a copy of the const case is taken.
        const core::vector3df push = core::vector3df(c.push).normalize();
        const core::matrix4 transform = pointerTransform(pick, push);
        EXPECT_EQ(transform.getTranslation(), pick);
        core::vector3df up(0, 1, 0);
        // Turns the model's own +y by the rotation part alone, without the translation. For a push
        // straight down, (0, -1, 0), it must stay (0, 1, 0); for a push straight up it must flip
        // to (0, -1, 0).
        transform.rotateVect(up);
        EXPECT_NEAR(up.X, -push.X, 1e-5f);
        EXPECT_NEAR(up.Y, -push.Y, 1e-5f);
        EXPECT_NEAR(up.Z, -push.Z, 1e-5f);
        // A turn, not a mirror: the axes keep their handedness and length.
        core::vector3df x(1, 0, 0), z(0, 0, 1);
        transform.rotateVect(x);
        transform.rotateVect(z);
        EXPECT_NEAR(x.getLength(), 1.0f, 1e-5f);
        // For a proper rotation x cross y gives z, so the product is 1; a mirrored basis would
        // give -1 although its axes still had length 1.
        EXPECT_NEAR(x.crossProduct(up).dotProduct(z), 1.0f, 1e-4f);
    }
}

TEST(PointerPose, SizeAndColoursFollowTheStrength)
{
    struct Case
    {
        float strength;
        core::vector3df arrow;
        video::SColor glow;
        video::SColor cursor;
    };
    // The expected values are linear in the strength: arrow width 0.6 + 0.2s, height 0.7 + 0.4s,
    // cursor alpha 8 + 48s. At 0.5 the glow's green is 127, since 127.5 loses its fraction.
    const Case cases[] = {
        {0.0f, {0.6f, 0.7f, 0.6f}, video::SColor(255, 255, 255, 255), video::SColor(8, 0, 0, 0)},
        {0.5f, {0.7f, 0.9f, 0.7f}, video::SColor(255, 255, 127, 127), video::SColor(32, 64, 0, 0)},
        {1.0f, {0.8f, 1.1f, 0.8f}, video::SColor(255, 255, 0, 0), video::SColor(56, 128, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strength);
        const core::vector3df arrow = pointerArrowScale(c.strength);
        EXPECT_NEAR(arrow.X, c.arrow.X, 1e-6f);
        EXPECT_NEAR(arrow.Y, c.arrow.Y, 1e-6f);
        EXPECT_NEAR(arrow.Z, c.arrow.Z, 1e-6f);
        EXPECT_EQ(pointerGlowColour(c.strength).color, c.glow.color);
        EXPECT_EQ(pointerCursorColour(c.strength).color, c.cursor.color);
    }
}
