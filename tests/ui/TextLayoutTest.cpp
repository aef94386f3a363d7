// TextLayoutTest.cpp: lines from the line iterator, and wrapped measuring and drawing.
#include "ui/TextLineIterator.h"

#include "support/TestSupport.h"
#include "ui/BitmapFont.h"
#include "ui/FontFixture.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every glyph and the blank advance 10, spacing 0, lines 20 high.
struct MonoFont
{
    // Members are destroyed in reverse order, so the font goes before the drawer it points to, and
    // the directory goes last.
    testsupport::ScratchDir scratch;
    uitest::FakeDrawer drawer;
    std::unique_ptr<BitmapFont> font;

    MonoFont()
    {
        scratch.writeFile("mono.fnt", uitest::monoFnt());
        drawer.addImage("mono.png", 64, 64);
        font = std::make_unique<BitmapFont>(&drawer, "mono.fnt");
        // A constructor can't use the ASSERT macros, which return from the function, so a failed
        // load is reported here and the test runs on.
        EXPECT_TRUE(font->load());
        font->setSpacing(0);
    }
};

struct ReportedLine
{
    std::string bytes;   // the reported bytes, up to the NUL
    int32_t length;      // the reported count
};

// All lines of text; text is copied to an exact-size heap buffer so that a read past
// its NUL shows under the sanitizers.
std::vector<ReportedLine> linesOf(const IFont* font, const char* text, float maxWidth, int32_t maxChars,
                                  int32_t* lineCount = nullptr)
{
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    TextLineIterator lines(font, copy.get(), 1.0f, maxWidth, maxChars);
    std::vector<ReportedLine> result;
    const char* line = nullptr;
    int32_t length = 0;
    float width = 0.0f;
    // The cap of 100 lines ends the loop if the iterator keeps producing lines; the isFinished
    // check below is there to show that it really came to its end.
    while (lines.nextLine(&line, &length, &width) && result.size() < 100)
    {
        // The reported count may run past the text's NUL, so the length is cut at whichever comes
        // first. The bytes are copied because the buffer is freed on return.
        const size_t visible = strnlen(line, static_cast<size_t>(length));
        result.push_back({std::string(line, visible), length});
    }
    EXPECT_TRUE(lines.isFinished());
    if (lineCount)
        *lineCount = lines.getLineCount();
    return result;
}

// The brackets keep empty lines visible: "ab" followed by an empty line gives "[ab][]", not
// "[ab]".
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "]";
    return text;
}
}

TEST(TextLayout, LinesOfTextWidthAndLimit)
{
    MonoFont mono;
    struct Case
    {
        const char* name;
        const char* text;
        float width;
        int32_t limit;
        std::vector<std::string> lines;
    };
    // Width 0 means no wrapping, limit 0 no limit. At width 50, "aa aa" fits exactly and the blank
    // after it stays on that line, while a third word would reach 80. A limit counts over the
    // whole text: in "aaa aaaaaaa" with 8, the first line uses 4 bytes and leaves 4 for the
    // carried word. For "ab\ncd", limit 2 is spent before the newline, so one line results; limit
    // 3 takes in the newline, which opens an empty second line. An escaped n leaves its backslash
    // on the line it ends.
    const Case cases[] =
    {
        {"one line",                            "abc",                0,  0, {"abc"}},
        {"newline splits",                      "ab\ncd",             0,  0, {"ab", "cd"}},
        {"trailing newline: empty last line",   "ab\ncd\n",           0,  0, {"ab", "cd", ""}},
        {"two newlines: empty line between",    "ab\n\ncd",           0,  0, {"ab", "", "cd"}},
        {"only a newline",                      "\n",                 0,  0, {"", ""}},
        {"limit",                               "abcdef",             0,  3, {"abc"}},
        {"negative limit is no limit",          "abcdef",             0, -1, {"abcdef"}},
        {"limit right on a newline",            "ab\ncd",             0,  2, {"ab"}},
        {"limit right after a newline",         "ab\ncd",             0,  3, {"ab", ""}},
        {"five words, two to a line",           "aa aa aa aa aa",    50,  0, {"aa aa ", "aa aa ", "aa"}},
        {"a wide first word stands alone",      "abcdefgh ij",       50,  0, {"abcdefgh ", "ij"}},
        {"a wide last word stands alone",       "ab abcdefgh",       50,  0, {"ab ", "abcdefgh"}},
        {"a wide word alone is one line",       "abcdefgh",          50,  0, {"abcdefgh"}},
        {"word carried to the next line",       "aaa bbbb",          60,  0, {"aaa ", "bbbb"}},
        {"newline in wrap mode",                "ab\ncd ef",         60,  0, {"ab", "cd ef"}},
        {"newline after a carried word ends it", "aaa bbb\nccc",     60,  0, {"aaa ", "bbb", "ccc"}},
        {"carried word, newline, blank line",   "aaa bbb\n\nc",      60,  0, {"aaa ", "bbb", "", "c"}},
        {"wrap stops at the limit",             "aa aaaaaa",         30,  5, {"aa ", "aa"}},
        {"carried word keeps to the limit",     "aaa aaaaaaa",       60,  8, {"aaa ", "aaaa"}},
        {"wide word keeps to the limit",        "abcdefghij",        50,  8, {"abcdefgh"}},
        {"limit inside a blank run",            "ab   cd",           50,  4, {"ab  "}},
        {"escaped tab stays on the line",       "a\\tb",              0,  0, {"a\\tb"}},
        {"escaped n ends the line",             "a\\nb",              0,  0, {"a\\", "b"}},
        {"escaped n in wrap mode",              "ab\\ncd",           60,  0, {"ab\\", "cd"}},
        {"trailing backslash",                  "ab\\",               0,  0, {"ab\\"}},
        {"trailing backslash in wrap mode",     "ab\\",              60,  0, {"ab\\"}},
    };
    for (const Case& c : cases)
    {
        int32_t lineCount = 0;
        std::vector<std::string> got;
        for (const ReportedLine& line : linesOf(mono.font.get(), c.text, c.width, c.limit, &lineCount))
            got.push_back(line.bytes);
        EXPECT_EQ(joined(got), joined(c.lines)) << c.name;
        // The iterator's own counter must agree with the number of lines it handed out, empty ones
        // included.
        EXPECT_EQ(lineCount, static_cast<int32_t>(c.lines.size())) << c.name;
    }
}

// The count covers every byte of the line, so it can be passed on as the limit of
// draw and measure; it never reaches past the iterator's own limit.
TEST(TextLayout, ReportedCountsCoverTheLinesBytes)
{
    MonoFont mono;
    std::vector<ReportedLine> lines = linesOf(mono.font.get(), "a\\tb", 0, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(lines[0].length, 4);
    // Four bytes measure 30, not 40, because the backslash and the t together take a single
    // advance of 10.
    EXPECT_FLOAT_EQ(mono.font->measure("a\\tb", 1.0f, lines[0].length), 30.0f);

    lines = linesOf(mono.font.get(), "abcdefghij", 50, 8);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].length, 8);

    lines = linesOf(mono.font.get(), "aaa aaaaaaa", 60, 8);
    ASSERT_EQ(lines.size(), 2u);
    // The first line, "aaa " with its blank, uses 4 of the 8 bytes allowed, so 4 remain.
    EXPECT_EQ(lines[1].length, 4);

    lines = linesOf(mono.font.get(), "ab\ncd", 0, 0);
    ASSERT_EQ(lines.size(), 2u);
    // The newline that ends the line is not part of its count.
    EXPECT_EQ(lines[0].length, 2);
}

TEST(TextLayout, SetUpNeedsAFontAndText)
{
    MonoFont mono;
    // Read in pairs with texts: no font, then null text, then empty text. Each leaves the iterator
    // finished from the start.
    const IFont* fonts[] = {nullptr, mono.font.get(), mono.font.get()};
    const char* texts[] = {"abc", nullptr, ""};
    for (int i = 0; i < 3; ++i)
    {
        TextLineIterator lines(fonts[i], texts[i], 1.0f, 0.0f, 0);
        EXPECT_TRUE(lines.isFinished()) << i;
        EXPECT_EQ(lines.getLineCount(), 0) << i;
        // Starting from values that aren't empty shows that a refused nextLine still resets the
        // length to 0.
        const char* line = "x";
        int32_t length = 5;
        EXPECT_FALSE(lines.nextLine(&line, &length)) << i;
        EXPECT_EQ(length, 0) << i;
    }
    // With nothing to measure, the outputs are left as they were; the -1 would reveal a write,
    // even of 0.
    float width = -1.0f, height = -1.0f;
    EXPECT_EQ(mono.font->measureWrapped(width, height, "", 1.0f, 100.0f, 0), 0);
    EXPECT_EQ(mono.font->measureWrapped(width, height, nullptr, 1.0f, 100.0f, 0), 0);
    EXPECT_FLOAT_EQ(width, -1.0f);
    EXPECT_FLOAT_EQ(height, -1.0f);
    EXPECT_EQ(mono.font->drawWrapped(0, 0, nullptr, 36, 1.0f, 100.0f, ColorRGBA(), 0), 0);
    EXPECT_TRUE(mono.drawer.draws.empty());
    TextLineIterator again(mono.font.get(), "ab", 1.0f, 0.0f, 0);
    EXPECT_TRUE(again.init(mono.font.get(), "cd", 1.0f, 0.0f, 0));
    EXPECT_FALSE(again.init(nullptr, "cd", 1.0f, 0.0f, 0));
}

TEST(TextLayout, MeasureWrappedGivesWidestLineAndTotalHeight)
{
    MonoFont mono;
    float width = 0.0f, height = 0.0f;
    // The longest line, "abcde", is 5 * 10 * 2 = 100 wide, and three lines are 3 * 20 * 2 = 120
    // high.
    EXPECT_EQ(mono.font->measureWrapped(width, height, "abc\nabcde\nab", 2.0f, 0.0f, 0), 3);
    EXPECT_FLOAT_EQ(width, 100.0f);
    EXPECT_FLOAT_EQ(height, 120.0f);

    // The first line holds "aa aa " with its trailing blank, yet counts as 50 wide and not 60.
    EXPECT_EQ(mono.font->measureWrapped(width, height, "aa aa aa", 1.0f, 50.0f, 0), 2);
    EXPECT_FLOAT_EQ(width, 50.0f);   // the width accumulated while wrapping
    EXPECT_FLOAT_EQ(height, 40.0f);
}

// Align 36 (centre x, bottom): the bottom of the last line on y, every line centred.
TEST(TextLayout, DrawWrappedAnchorsTheBlockAndEachLine)
{
    MonoFont mono;
    // The drawer records one entry per drawn glyph in this list, so it is cleared before each
    // further draw to keep the indices below valid.
    std::vector<uitest::DrawCall>& draws = mono.drawer.draws;
    const int32_t lines = mono.font->drawWrapped(160, 100, "abcd\nab", DF_CENTER_X | DF_BOTTOM, 1.0f, 0.0f,
                                                  ColorRGBA(), 0);
    EXPECT_EQ(lines, 2);
    // Four glyphs and two, as the newline draws nothing; entry 4 is therefore the first glyph of
    // the second line.
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_FLOAT_EQ(draws[0].x, 140.0f);   // 40 wide, centred
    EXPECT_FLOAT_EQ(draws[0].y, 60.0f);    // two lines of 20 above y
    EXPECT_FLOAT_EQ(draws[4].x, 150.0f);   // 20 wide, centred
    EXPECT_FLOAT_EQ(draws[4].y, 80.0f);

    draws.clear();
    // The block is 40 high and centred on y 100, so it starts at 100 - 20 = 80 and its second line
    // sits at 100.
    EXPECT_EQ(mono.font->drawWrapped(0, 100, "ab\ncd", DF_CENTER_Y, 1.0f, 0.0f, ColorRGBA(), 0), 2);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_FLOAT_EQ(draws[0].y, 80.0f);
    EXPECT_FLOAT_EQ(draws[2].y, 100.0f);

    // Each line draws only its own bytes.
    draws.clear();
    EXPECT_EQ(mono.font->drawWrapped(0, 0, "aa aa aa", 0, 1.0f, 50.0f, ColorRGBA(), 0), 2);
    EXPECT_EQ(draws.size(), 8u);   // "aa aa " with its blanks, then "aa"
}
