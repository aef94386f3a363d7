// ColorStringTest.cpp: colour texts of every length, with and without '#', and bad digits.
#include "scene/ColorString.h"

#include <gtest/gtest.h>

// Checks the colour text parser with a table of cases, each pairing a text with the ARGB value it
// must give, and checks the digit helper on single characters.
struct ColorTextCase
{
    const char* name;
    const char* text;
    uint32_t argb;
};

// The number of digits left after the leading '#' signs picks the form. An unknown count gives
// opaque yellow, while a bad digit only turns into 0 in its place: ag12g4 reads as A0, 12, 04.
const ColorTextCase colorTextCases[] = {
    //  name                              text           ARGB
    {"3 digits double, opaque",         "#fff",        0xFFFFFFFF},
    {"3 digits, each doubled",          "f80",         0xFFFF8800},
    {"4 digits are ARGB",               "8f80",        0x88FF8800},
    {"6 digits, opaque",                "#12ab9C",     0xFF12AB9C},
    {"8 digits are AARRGGBB",           "8000ff00",    0x8000FF00},
    {"several '#' are all skipped",     "##00ff00",    0xFF00FF00},
    {"5 digits: no such form",          "12345",       0xFFFFFF00},
    {"7 digits: no such form",          "#1234567",    0xFFFFFF00},
    {"only '#': no digits",             "#",           0xFFFFFF00},
    {"empty text",                      "",            0xFFFF0000},
    {"bad digits count as 0",           "#zz0x",       0x00000000},
    {"bad digits among good ones",      "ag12g4",      0xFFA01204},
    {"uppercase digits",                "ABCDEF",      0xFFABCDEF},
};

TEST(ColorString, ParsesEveryForm)
{
    for (const ColorTextCase& c : colorTextCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseColorString(c.text), c.argb) << std::hex << parseColorString(c.text);
    }
    // A null text gives opaque red, which differs from the yellow for a wrong number of digits.
    EXPECT_EQ(parseColorString(nullptr), 0xFFFF0000u);
}

TEST(ColorString, HexDigitValues)
{
    EXPECT_EQ(hexDigitValue('0'), 0u);
    EXPECT_EQ(hexDigitValue('9'), 9u);
    EXPECT_EQ(hexDigitValue('a'), 10u);
    EXPECT_EQ(hexDigitValue('F'), 15u);
    EXPECT_EQ(hexDigitValue('g'), 0u);
    EXPECT_EQ(hexDigitValue('#'), 0u);
    // Where char is signed this value is negative, so it must not be used as a table index as it
    // stands.
    EXPECT_EQ(hexDigitValue('\xff'), 0u);
}
