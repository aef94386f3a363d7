// ColorRGBATest.cpp: the byte colour of the 2-D toolkit and its three ways of being made.
#include "ui/ColorRGBA.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ColorRGBA, MadeFromBytesFloatsAndARGB)
{
    struct Case { const char* name; ColorRGBA colour; uint8_t r, g, b, a; };
    // Floats are multiplied by 255 and truncated, not rounded: 0.5 gives 127.5 and so 127, and
    // 0.999 gives 254.7 and so 254. An ARGB value has alpha in its top byte, so 0x11223344 puts
    // 0x11 in a and 0x22 in r.
    const Case cases[] =
    {
        {"default is opaque white",     ColorRGBA(),                                 255, 255, 255, 255},
        {"bytes in order",              ColorRGBA::fromBytes(1, 2, 3, 4),            1,   2,   3,   4},
        {"floats truncate",             ColorRGBA::fromFloats(0.5f, 1.0f, 0.999f, 0.0f), 127, 255, 254, 0},
        {"ARGB half-alpha black",       ColorRGBA::fromARGB(0x80000000u),            0,   0,   0,   128},
        {"ARGB channel order",          ColorRGBA::fromARGB(0x11223344u),            0x22, 0x33, 0x44, 0x11},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.colour.r, c.r) << c.name;
        EXPECT_EQ(c.colour.g, c.g) << c.name;
        EXPECT_EQ(c.colour.b, c.b) << c.name;
        EXPECT_EQ(c.colour.a, c.a) << c.name;
    }
    static_assert(sizeof(ColorRGBA) == 4, "four bytes, r g b a");
}

TEST(ColorRGBA, SettersChangeAnExistingColour)
{
    ColorRGBA colour;
    colour.set(9, 8, 7, 6);
    EXPECT_TRUE(colour == ColorRGBA::fromBytes(9, 8, 7, 6));
    // The setter truncates like fromFloats: 0.25 * 255 = 63.75 becomes 63, and 0.75 * 255 = 191.25
    // becomes 191.
    colour.setFloats(0.0f, 0.25f, 0.75f, 1.0f);
    EXPECT_TRUE(colour == ColorRGBA::fromBytes(0, 63, 191, 255));
    colour.setARGB(0xFF000080u);
    EXPECT_TRUE(colour == ColorRGBA::fromBytes(0, 0, 0x80, 0xFF));
    // Out of range is the caller's fault: it must still be defined.
    colour.setFloats(-1.0f, 2.0f, 1e30f, std::nanf(""));
    // The NaN given as alpha must come out as 0. Converting a NaN straight to an integer is
    // undefined in C++, so it has to be caught first.
    EXPECT_EQ(colour.a, 0);
}
