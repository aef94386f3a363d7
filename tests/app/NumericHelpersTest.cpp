// NumericHelpersTest.cpp: the curve helpers at their edges, and the 2-D value types.
#include "app/NumericHelpers.h"
#include "app/Rectf.h"
#include "app/Vec2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A row holds the result, not the call: the helper has already run by the time the row exists, so
// name is the only link from a failure back to its input.
struct HelperCase
{
    const char* name;
    float actual;
    float expected;
};
}

TEST(NumericHelpers, Table)
{
    // The less obvious values, worked: linearStep(3, 2, 6) is (3 - 2) / (6 - 2) = 0.25.
    // smoothStep(0.25, 0, 1) is 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625, and smoothPulse at 2.25 is
    // a quarter down its falling side, hence 1 - 0.15625. truncatedByte(300) keeps 300 - 256 = 44,
    // and -3.5 drops to -3, whose low byte is 253.
    const HelperCase cases[] =
    {
        { "clampFloat inside",                    clampFloat(0.5f, 0.0f, 1.0f),  0.5f },
        { "clampFloat below",                     clampFloat(-2.0f, 0.0f, 1.0f), 0.0f },
        { "clampFloat above",                     clampFloat(7.0f, 0.0f, 1.0f),  1.0f },
        { "clampFloat crossed: lower wins",       clampFloat(4.0f, 5.0f, 3.0f),  5.0f },
        { "stepFunction below",                   stepFunction(0.99f, 1.0f),     0.0f },
        { "stepFunction at the edge",             stepFunction(1.0f, 1.0f),      1.0f },
        { "linearStep equal edges, at",           linearStep(5.0f, 5.0f, 5.0f),  1.0f },
        { "linearStep equal edges, below",        linearStep(4.9f, 5.0f, 5.0f),  0.0f },
        { "linearStep falling",                   linearStep(0.5f, 1.0f, 0.0f),  0.5f },
        { "linearStep middle",                    linearStep(3.0f, 2.0f, 6.0f),  0.25f },
        { "linearStep clamped low",               linearStep(1.0f, 2.0f, 6.0f),  0.0f },
        { "linearStep clamped high",              linearStep(9.0f, 2.0f, 6.0f),  1.0f },
        { "smoothStep equal edges, below",        smoothStep(1.9f, 2.0f, 2.0f),  0.0f },
        { "smoothStep equal edges, at",           smoothStep(2.0f, 2.0f, 2.0f),  1.0f },
        { "smoothStep quarter",                   smoothStep(0.25f, 0.0f, 1.0f), 0.15625f },
        { "smoothStep at edge1",                  smoothStep(1.0f, 0.0f, 1.0f),  1.0f },
        { "smoothPulse before",                   smoothPulse(-1.0f, 0, 1, 2, 3), 0.0f },
        { "smoothPulse rising",                   smoothPulse(0.5f, 0, 1, 2, 3),  0.5f },
        { "smoothPulse top",                      smoothPulse(1.5f, 0, 1, 2, 3),  1.0f },
        { "smoothPulse falling",                  smoothPulse(2.25f, 0, 1, 2, 3), 1.0f - 0.15625f },
        { "smoothPulse after",                    smoothPulse(3.0f, 0, 1, 2, 3),  0.0f },
        { "remapUpperHalf below",                 remapUpperHalf(0.49f),         0.0f },
        { "remapUpperHalf at 0.5",                remapUpperHalf(0.5f),          0.0f },
        { "remapUpperHalf 0.75",                  remapUpperHalf(0.75f),         0.5f },
        { "remapUpperHalf above",                 remapUpperHalf(3.0f),          1.0f },
        { "truncatedByte truncates",              float(truncatedByte(200.9f)),  200.0f },
        { "truncatedByte keeps the low byte",     float(truncatedByte(300.0f)),  44.0f },
        { "truncatedByte of a negative value",    float(truncatedByte(-3.5f)),   253.0f },
        { "truncatedByte beyond any int",         float(truncatedByte(1e12f)),   0.0f },
        { "truncatedByte of NaN",                 float(truncatedByte(std::nanf(""))), 0.0f },
    };
    for (const HelperCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // EXPECT lets the remaining rows run after a failure, and the float form accepts a
        // difference of up to four units in the last place.
        EXPECT_FLOAT_EQ(c.actual, c.expected);
    }
}

TEST(Rectf, ContainsIncludesTheOriginEdgesOnly)
{
    // The rectangle is half-open: x = 0 belongs to it and x = 10 does not, so of two rectangles
    // laid side by side only one claims a point on the shared edge.
    const Rectf rect(0.0f, 0.0f, 10.0f, 10.0f);
    // The NaN row pins down how the comparisons are phrased. Any comparison with NaN is false, so
    // asking "is it within" rejects the point, while asking "is it outside" would let it in.
    struct { const char* name; float px, py; bool inside; } cases[] =
    {
        { "origin",        0.0f,  0.0f,  true  },
        { "inside",        9.99f, 9.99f, true  },
        { "right edge",    10.0f, 5.0f,  false },
        { "bottom edge",   5.0f,  10.0f, false },
        { "left of it",    -0.01f, 5.0f, false },
        { "NaN",           NAN,   5.0f,  false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.contains(c.px, c.py), c.inside);
    }
}

TEST(Vec2, Arithmetic)
{
    // A 3-4-5 triangle: 9 + 16 = 25, whose root is exactly 5.
    Vec2 a(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(a.getLengthSQ(), 25.0f);
    EXPECT_FLOAT_EQ(a.getLength(), 5.0f);
    // Leaves a at (4, 3). Small whole numbers are exact in a float, so the checks from here on can
    // use plain equality.
    a += Vec2(1.0f, -1.0f);
    EXPECT_EQ(a.x, 4.0f);
    EXPECT_EQ(a.y, 3.0f);
    // (4 - 2, 3 - 1) / 2 gives (1, 1); a itself must stay (4, 3) for the last sum, 3 + 1 = 4, to
    // hold.
    const Vec2 half = (a - Vec2(2.0f, 1.0f)) / 2.0f;
    EXPECT_EQ(half.x, 1.0f);
    EXPECT_EQ(half.y, 1.0f);
    EXPECT_EQ(Vec2().x, 0.0f);
    EXPECT_EQ((a + half).y, 4.0f);
}
