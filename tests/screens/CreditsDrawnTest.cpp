// CreditsDrawnTest.cpp: the credits as the about page draws them: which text each line
// shows, in which colour, where, and how large, read off a font that records its draws.
#include "screens/CreditLines.h"

#include "ui/DrawFlags.h"
#include "ui/GuiTestFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The page's own numbers: font 3 at 0.7 (14 px lines with the fake font's 20), centred on
// the screen's middle, the band ending 3 px above the bottom of the screen.
constexpr float scale = 0.7f;
constexpr float h = 14.0f;
constexpr float centreX = 160.0f;
constexpr float bandBottom = 477.0f;

uint32_t argb(const ColorRGBA& c)
{
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

// The credits of a test: lines cut at the newlines, each pointing into one text, as the
// page keeps them.
struct Credits
{
    explicit Credits(std::string bytes) : text(std::move(bytes))
    {
        size_t start = 0;
        while (start <= text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push(CreditLine{text.data() + start, uint32_t(end - start), 0.0f});
            start = end + 1;
        }
    }

    std::vector<uitest::TextDraw> drawnAt(uint32_t elapsedMs, float slide = 1.0f)
    {
        font.draws.clear();
        drawCreditLines(font, lines, scale, elapsedMs, centreX, bandBottom, slide);
        return font.draws;
    }

    std::string text;
    TypedArray<CreditLine> lines{100, true, 100};
    uitest::FakeFont font;
};

// Line i stands at bandBottom - t / 30 + i h: the time at which line 0 stands at y.
uint32_t msWhenFirstLineAt(float y)
{
    return uint32_t((bandBottom - y) * 30.0f);
}

const char* const creditText =
    "\xA7#336699\n"               // 0 colour line: not drawn, a gap
    "Made by\n"                   // 1
    "\xA7V\n"                     // 2 the version
    "\xA7Vintage 1999\n"          // 3 the version too, whatever follows the code
    "\n"                          // 4 empty: nothing to draw
    "\xA7#12\n"                   // 5 too short for a colour: drawn as it is
    "\xA7x marks the spot\n"      // 6 another code: drawn as it is
    "\xA7#A0B0C0 and more\n"      // 7 colour line; the rest of it plays no part
    "Thanks";                     // 8
}

// Mid-band every line shows at full strength: its own bytes (and only those), or the
// version text for a version line, in the colour of the last colour line above it, one
// line height below the line before, centred.
TEST(CreditsDrawn, EachLineShowsItsTextInTheColourAboveIt)
{
    Credits credits(creditText);
    const float top = 100.0f;
    const std::vector<uitest::TextDraw> drawn = credits.drawnAt(msWhenFirstLineAt(top));

    struct Expected
    {
        int line;
        std::string text;
        uint32_t colour;
    };
    const Expected expected[] = {
        {1, "Made by",              0xFF336699u},
        {2, "QV2 0.5",              0xFF336699u},
        {3, "QV2 0.5",              0xFF336699u},
        {5, "\xA7#12",              0xFF336699u},
        {6, "\xA7x marks the spot", 0xFF336699u},
        {8, "Thanks",               0xFFA0B0C0u},
    };
    ASSERT_EQ(drawn.size(), sizeof(expected) / sizeof(expected[0])) << "colour lines and the empty line draw nothing";
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(drawn[i].text, e.text);
        EXPECT_EQ(argb(drawn[i].colour), e.colour);
        EXPECT_FLOAT_EQ(drawn[i].y, top + float(e.line) * h) << "line " << e.line;
        EXPECT_EQ(drawn[i].x, centreX);
        EXPECT_EQ(drawn[i].align, uint32_t(DF_CENTER_X));
        EXPECT_FLOAT_EQ(drawn[i].scale, scale);
    }
}

// The colour in force comes from the whole text above a line, also from colour lines that
// have already risen out of the band; before the first colour line it is the credits' own
// brown.
TEST(CreditsDrawn, ColourLinesOutOfSightStillColourTheLinesBelowThem)
{
    {
        Credits credits(creditText);
        // Lines 0 to 6 have left the band at the top; 7 is a colour line, 8 shows.
        const std::vector<uitest::TextDraw> drawn = credits.drawnAt(msWhenFirstLineAt(-8.0f * h));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, "Thanks");
        EXPECT_EQ(argb(drawn[0].colour) & 0xFFFFFFu, 0xA0B0C0u);
    }
    {
        Credits credits("\xA7#336699\nMade by\nThanks");
        // Line 0 is above the band; line 1 still takes its colour.
        const std::vector<uitest::TextDraw> drawn = credits.drawnAt(msWhenFirstLineAt(-1.5f * h));
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].text, "Made by");
        EXPECT_EQ(argb(drawn[0].colour) & 0xFFFFFFu, 0x336699u);
    }
    {
        Credits credits("Before any colour\n\xA7#336699\nAfter it");
        const std::vector<uitest::TextDraw> drawn = credits.drawnAt(msWhenFirstLineAt(200.0f));
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(argb(drawn[0].colour), 0xFF554433u);
        EXPECT_EQ(argb(drawn[1].colour), 0xFF336699u);
        // Every pass starts from that brown again.
        const std::vector<uitest::TextDraw> again = credits.drawnAt(msWhenFirstLineAt(200.0f));
        ASSERT_EQ(again.size(), 2u);
        EXPECT_EQ(argb(again[0].colour), 0xFF554433u);
    }
}

// Near the top of the band a line fades over two line heights and shrinks over one; the
// page's slide fades everything; outside the band nothing is drawn, and the credits do
// not come round again.
TEST(CreditsDrawn, LinesFadeAndShrinkAtTheTopAndOnlyTheBandShows)
{
    struct EdgeCase
    {
        const char* name;
        float firstLineY;
        float slide;
        std::vector<std::string> texts;
        int alpha;        // of the first line drawn
        float scale;      // of the first line drawn
    };
    const EdgeCase cases[] = {
        // smoothstep(7 / 28) = 0.15625 of the colour, smoothstep(7 / 14) = 0.5 of the size
        {"half a line from the top",     7.0f,          1.0f, {"First", "Second"},  39, 0.35f},
        // smoothstep(14 / 28) = 0.5 of the colour, full size
        {"one line from the top",        14.0f,         1.0f, {"First", "Second"},  127, 0.7f},
        {"mid band, page half out",      200.0f,        0.5f, {"First", "Second"},  127, 0.7f},
        {"entering: nothing risen yet",  bandBottom,    1.0f, {},                   -1,  0.0f},
        {"just risen by one line",       bandBottom - h, 1.0f, {"First"},           0,   0.0f},
        {"all gone above the top",       -2.0f * h - 1, 1.0f, {},                   -1,  0.0f},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Credits credits("First\nSecond");
        const std::vector<uitest::TextDraw> drawn = credits.drawnAt(msWhenFirstLineAt(c.firstLineY), c.slide);
        std::vector<std::string> texts;
        for (const uitest::TextDraw& d : drawn)
            texts.push_back(d.text);
        EXPECT_EQ(texts, c.texts);
        if (c.alpha >= 0 && !drawn.empty())
        {
            EXPECT_NEAR(drawn[0].colour.a, c.alpha, 1);
            EXPECT_NEAR(drawn[0].scale, c.scale, 1e-4f);
            EXPECT_EQ(argb(drawn[0].colour) & 0xFFFFFFu, 0x554433u);
        }
    }
}
