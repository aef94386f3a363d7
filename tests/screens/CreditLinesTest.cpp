// CreditLinesTest.cpp: the credits' control codes line by line, their wrapping into the
// page's width, and where a line stands and how it fades as the credits rise.
#include "screens/CreditLines.h"

#include "ui/GuiTestFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The bytes in a buffer of exactly their length, without a terminator, so that reading
// one byte past them is an error the sanitizer reports.
std::unique_ptr<char[]> exactCopy(const std::string& bytes)
{
    // An empty text still gets a buffer of one byte, which is left unwritten.
    std::unique_ptr<char[]> copy(new char[bytes.size() ? bytes.size() : 1]);
    for (size_t i = 0; i < bytes.size(); ++i)
        copy[i] = bytes[i];
    // The caller has to keep the returned pointer for as long as it uses the bytes.
    return copy;
}
}

TEST(CreditLines, ControlCodesByLine)
{
    // One line as it stands in the credits, with the kind it must be given and the colour that
    // must be in force after it.
    struct CodeCase
    {
        const char* name;
        std::string text;     // the text from the line's start
        // Can be less than the text: in the case with more credits after it, the line is the first
        // 8 bytes and the rest must not change the result.
        uint32_t length;      // of the line inside it
        CreditLineKind kind;
        // A colour line yields its six digits under an alpha of 0xFF, so 5D2F1F becomes
        // 0xFF5D2F1F. The starting 1 has no such alpha and therefore shows that the colour was
        // left alone.
        uint32_t colour;      // after the line, starting from 1
    };
    // A \x escape takes in all hex digits that follow it. The characters after \xA7 here are none;
    // a code starting with 0-9 or a-f would need the literal split in two.
    const CodeCase cases[] =
    {
        {"colour line",                               "\xA7#5D2F1F",                8, CreditLineKind::Colour,  0xFF5D2F1Fu},
        {"colour line, more credits after it",        "\xA7#5D2F1F\nThanks to", 8, CreditLineKind::Colour,  0xFF5D2F1Fu},
        {"colour line with letters for digits",       "\xA7#GGGGGG",                8, CreditLineKind::Colour,  0xFF000000u},
        {"short colour line is drawn as text",        "\xA7#12",                    4, CreditLineKind::Text,    1},
        {"version line",                              "\xA7V",                      2, CreditLineKind::Version, 1},
        {"version line, whatever follows",            "\xA7Version 9 #FF0000",     18, CreditLineKind::Version, 1},
        {"another code is drawn as text",             "\xA7x marks the spot",      17, CreditLineKind::Text,    1},
        {"plain line",                                "Physics: ODE",              12, CreditLineKind::Text,    1},
        {"control byte alone at the end of the text", "\xA7",                       1, CreditLineKind::Text,    1},
        {"empty line",                                "",                           0, CreditLineKind::Text,    1},
    };
    for (const CodeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<char[]> line = exactCopy(c.text);
        // Set anew for each case, so a colour from the case before cannot pass as this one's.
        uint32_t colour = 1;
        EXPECT_EQ(classifyCreditLine(line.get(), c.length, &colour), c.kind);
        EXPECT_EQ(colour, c.colour);
    }
}

TEST(CreditLines, TheTextIsCutIntoLinesThatFitThePage)
{
    // The fake font: 10 px a character at scale 1.
    uitest::FakeFont font;
    // At 10 px a character, 120 px hold 12 characters. The long line has 41, or 410 px, and must
    // be broken up; the other lines fit whole. The text ends in a lone control byte without a
    // newline, to check that its last byte is kept.
    const char* text = "\xA7#123456\nShort\nA line of credits far wider than the page\n\xA7V\n\xA7";
    TypedArray<CreditLine> lines(100, true, 100);
    ASSERT_TRUE(wrapCreditLines(&font, text, 1.0f, 120.0f, lines));
    std::vector<std::string> shown;
    for (int32_t i = 0; i < lines.count(); ++i)
    {
        const CreditLine line = lines.get(i);
        // A line is a start and a length, so it is copied into a string to get the terminator that
        // measure() needs.
        shown.emplace_back(line.start, line.length);
        // The extra 10 px are one character: a piece may be 12 characters and the blank it was
        // broken at.
        EXPECT_LE(font.measure(shown.back().c_str(), 1.0f, -1), 120.0f + 10.0f) << shown.back() << " (a trailing blank may stay)";
    }
    // Has to stop the test when it fails, because the checks below index from both ends and size()
    // - 2 would wrap around on a shorter list.
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(shown[0], "\xA7#123456") << "no newline in a line";
    EXPECT_EQ(shown[1], "Short");
    EXPECT_EQ(shown.front().size(), 8u);
    EXPECT_EQ(shown[shown.size() - 2], "\xA7V");
    EXPECT_EQ(shown.back(), "\xA7") << "the last byte of the text is a line of its own";
    std::string joined;
    // Skips the colour line and "Short" in front and the two control lines at the end. The pieces
    // are joined without a separator, so the blanks at the breaks must still be in them.
    for (size_t i = 2; i + 2 < shown.size(); ++i)
        joined += shown[i];
    EXPECT_EQ(joined, "A line of credits far wider than the page") << "wrapping loses no text";

    const int32_t count = lines.count();
    // A call without a font or a text must fail and leave the earlier lines in place, not clear
    // them first.
    EXPECT_FALSE(wrapCreditLines(nullptr, text, 1.0f, 120.0f, lines));
    EXPECT_FALSE(wrapCreditLines(&font, nullptr, 1.0f, 120.0f, lines));
    EXPECT_EQ(lines.count(), count);
}

TEST(CreditLines, LinesRiseFromTheBottomAndFadeAtTheEdges)
{
    const float h = 20.0f;
    const float bottom = 477.0f;   // the band ends 3 px above the screen's bottom
    // One line of the credits at one moment. Alpha is an int here so that -1 can mean "not
    // checked"; lines outside the band leave alpha and zoom open.
    struct PlaceCase
    {
        const char* name;
        int32_t index;
        uint32_t elapsedMs;
        float slide;
        float y;
        bool inBand;
        int alpha;     // -1: not checked
        float zoom;    // -1: not checked
    };
    // The lines rise 1 px in 30 ms, and each starts one height below the one before: y = 477 + 20
    // * index - elapsedMs / 30. Index 1 at 600 ms gives 477 + 20 - 20 = 477, just below the band.
    // The slide scales only the alpha, 255 * 0.5 cut to 127, and leaves y and zoom alone.
    const PlaceCase cases[] =
    {
        {"entering: the first line waits below the band", 0, 0,            1.0f, bottom,          false, -1,  -1},
        {"risen by one line: it shows",                   0, 600,          1.0f, bottom - h,      true,  0,   0},
        {"the second line starts a line later",           1, 600,          1.0f, bottom,          false, -1,  -1},
        {"mid band: full colour and size",                0, 30 * 240,     1.0f, bottom - 240,    true,  255, 1},
        {"mid band on a page half slid out",              0, 30 * 240,     0.5f, bottom - 240,    true,  127, 1},
        {"at the top edge, one line high",                0, 30 * 477 + 30 * 20, 1.0f, -h,        true,  0,   0},
        {"above the band: gone, no wrap-around",          0, 30 * 477 + 30 * 21, 1.0f, -h - 1,    false, -1,  -1},
    };
    for (const PlaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CreditPlacement placed = placeCreditLine(c.index, c.elapsedMs, h, bottom, c.slide);
        EXPECT_FLOAT_EQ(placed.y, c.y);
        EXPECT_EQ(placed.inBand, c.inBand);
        if (c.alpha >= 0)
        {
            EXPECT_EQ(int(placed.alpha), c.alpha);
        }
        if (c.zoom >= 0)
        {
            EXPECT_FLOAT_EQ(placed.zoom, c.zoom);
        }
    }
    // Near the top a line shrinks before it has faded out.
    const CreditPlacement nearTop = placeCreditLine(0, uint32_t(30 * (bottom - 15)), h, bottom, 1.0f);
    // 30 * 462 = 13860 ms lift the line by 462 px to y = 15. Only bounds are checked here, not the
    // exact curve of the zoom or the fade.
    EXPECT_GT(nearTop.zoom, 0.0f);
    EXPECT_LT(nearTop.zoom, 1.0f);
    EXPECT_LT(nearTop.alpha, 255);
}
