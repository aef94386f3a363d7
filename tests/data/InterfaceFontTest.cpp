// InterfaceFontTest.cpp: the four generated fonts say exactly what the game's font reader
// scans, cover the game's character set, and their pages are clean power-of-two pictures.
#include "InterfaceTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using interfacetest::font;
using interfacetest::fontCount;
using interfacetest::fontFiles;

namespace
{
// n & (n - 1) clears the lowest set bit, so it is zero only when n has a single bit: 256 & 255 is
// 0, but 96 & 95 is 64. The n > 0 test is needed because 0 would otherwise pass.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// getline drops each '\n' and yields no empty line after a final one, so "a\nb\n" gives two lines.
// The line count in the next test depends on this.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}
}

TEST(InterfaceFonts, EveryLineHasTheReadersShape)
{
    // The reader scans with single-blank formats; a doubled or trailing blank, a carriage
    // return or a stray line would shift it onto the wrong values.
    for (int index = 0; index < fontCount; ++index)
    {
        const char* path = fontFiles[index];
        SCOPED_TRACE(path);
        const std::string text = testsupport::readFile(interfacetest::dataFile(path));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const std::vector<std::string> lines = linesOf(text);
        const FntFile& f = font(index);
        // The five are the info, common, page, chars count and kernings count lines. This is an
        // ASSERT because the loops below index lines by position and by the scanned counts.
        ASSERT_EQ(lines.size(), size_t(5 + f.glyphs.size() + f.kernings.size()));
        const char* const heads[] = {"info face=\"", "common lineHeight=", "page id=0 file=\"", "chars count="};
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i].rfind(heads[i], 0), 0u) << lines[i];
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].find("  "), std::string::npos) << "line " << i + 1;
            EXPECT_NE(lines[i].back(), ' ') << "line " << i + 1;
            // The expected head follows from the position alone. With 191 glyphs, indexes 0 to 3
            // take the fixed heads, 4 to 194 are char lines, 195 is the kernings count and
            // everything from 196 on is a kerning pair.
            const char* head = i < 4 ? heads[i] : i < 4 + f.glyphs.size() ? "char id=" :
                               i == 4 + f.glyphs.size() ? "kernings count=" : "kerning first=";
            EXPECT_EQ(lines[i].rfind(head, 0), 0u) << "line " << i + 1 << ": " << lines[i];
        }
    }
}

TEST(InterfaceFonts, ScanCompletelyWithOnePageOfTheirOwn)
{
    for (int i = 0; i < fontCount; ++i)
    {
        SCOPED_TRACE(fontFiles[i]);
        const FntFile& f = font(i);
        EXPECT_EQ(f.pages, 1);
        EXPECT_EQ(f.charset, "ANSI");
        EXPECT_TRUE(f.hadKerningLine);
        EXPECT_FALSE(f.kernings.empty()) << "DejaVu kerns; the pairs belong in the font";
        // The font names its page without a folder, so "data/" is put in front to find it.
        EXPECT_TRUE(testsupport::fileExists(interfacetest::dataFile("data/" + f.pageFile))) << f.pageFile;
        EXPECT_GT(f.lineHeight, 0);
        EXPECT_GT(f.base, 0);
        EXPECT_LE(f.base, f.lineHeight);
    }
}

TEST(InterfaceFonts, CoverAsciiAndLatin1WithoutControlCodes)
{
    // 95 ASCII codes and 96 Latin-1 codes make 191 ids; 127 to 159, the control codes between
    // them, must not appear.
    std::vector<int> expected;
    for (int c = 32; c <= 126; ++c) expected.push_back(c);
    for (int c = 160; c <= 255; ++c) expected.push_back(c);
    for (int i = 0; i < fontCount; ++i)
    {
        SCOPED_TRACE(fontFiles[i]);
        // Ids are kept in file order, unsorted, so the one comparison catches a missing, extra,
        // repeated or misplaced glyph.
        std::vector<int> ids;
        for (const FntGlyph& g : font(i).glyphs)
            ids.push_back(g.id);
        // Ascending order matters: the reader finds glyphs by binary search.
        EXPECT_EQ(ids, expected);
    }
}

TEST(InterfaceFonts, GlyphsLieOnTheirPageApartFromEachOther)
{
    for (int i = 0; i < fontCount; ++i)
    {
        SCOPED_TRACE(fontFiles[i]);
        const FntFile& f = font(i);
        EXPECT_TRUE(isPowerOfTwo(f.scaleW) && isPowerOfTwo(f.scaleH)) << f.scaleW << "x" << f.scaleH;
        std::vector<const FntGlyph*> boxes;
        for (const FntGlyph& g : f.glyphs)
        {
            EXPECT_EQ(g.page, 0);
            EXPECT_GT(g.xadvance, 0) << g.id;
            // A glyph without ink, such as a blank, covers no pixels, so its position is not
            // checked. Its page and advance are, which is why those checks come first.
            if (g.width == 0 || g.height == 0)
                continue;
            EXPECT_GE(g.x, 2) << g.id;
            EXPECT_GE(g.y, 2) << g.id;
            // The same 2-pixel margin holds at the far edges: on a page 256 wide, a glyph 10 wide
            // may start at x = 244 at the latest.
            EXPECT_LE(g.x + g.width + 2, f.scaleW) << g.id;
            EXPECT_LE(g.y + g.height + 2, f.scaleH) << g.id;
            boxes.push_back(&g);
        }
        // At least 2 transparent pixels between any two glyphs, so filtering never bleeds.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
            {
                const FntGlyph& p = *boxes[a];
                const FntGlyph& q = *boxes[b];
                // A gap of 2 along one axis is enough. If p starts at x = 10 and is 8 wide, q
                // passes by starting at 20 or later, whatever its y. The test is symmetric, so
                // each pair is visited once.
                const bool apart = p.x + p.width + 2 <= q.x || q.x + q.width + 2 <= p.x ||
                                   p.y + p.height + 2 <= q.y || q.y + q.height + 2 <= p.y;
                EXPECT_TRUE(apart) << p.id << " and " << q.id;
            }
    }
}

TEST(InterfaceFonts, KerningPairsAreGroupedByFirstCharacter)
{
    // The reader gives each glyph the index of its first pair and stops at the group's end.
    for (int i = 0; i < fontCount; ++i)
    {
        SCOPED_TRACE(fontFiles[i]);
        const FntFile& f = font(i);
        // Holds the first characters whose group has ended. For firsts 65, 65, 86, 65, the 86
        // closes 65, and the last 65 is then found here and fails.
        std::set<int> closed;
        int current = -1;
        for (const FntKerning& k : f.kernings)
        {
            EXPECT_NE(k.amount, 0);
            EXPECT_TRUE(f.glyph(k.first) && f.glyph(k.second)) << k.first << "," << k.second;
            if (k.first != current)
            {
                EXPECT_EQ(closed.count(k.first), 0u) << "second group for " << k.first;
                // -1 means no group has begun yet, so there is nothing to close at the first pair.
                if (current >= 0)
                    closed.insert(current);
                current = k.first;
            }
        }
    }
}

TEST(InterfaceFonts, PagesAreWhiteCoverageWithOutlinesOnlyWhereOutlined)
{
    interfacetest::Engine engine;
    ASSERT_TRUE(engine.ok());
    // Font 3 draws light text over the scene as well as the brown labels: it has an edge.
    const bool outlined[fontCount] = {true, true, false, true};
    for (int i = 0; i < fontCount; ++i)
    {
        SCOPED_TRACE(fontFiles[i]);
        const FntFile& f = font(i);
        const std::string pagePath = interfacetest::dataFile("data/" + f.pageFile);
        // 8-bit RGBA: the PNG header's bit depth and colour type.
        const std::string png = testsupport::readFile(pagePath);
        // A PNG has 8 signature bytes, 8 of chunk length and type, then 4 each for width and
        // height. That puts the bit depth at byte 24 and the colour type at 25, where 6 means RGB
        // with alpha.
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(int(png[24]), 8);
        EXPECT_EQ(int(png[25]), 6);
        irr::video::IImage* page = engine.loadImage(pagePath);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(int(page->getDimension().Width), f.scaleW);
        EXPECT_EQ(int(page->getDimension().Height), f.scaleH);
        // One flag per page pixel, row by row: on a page 256 wide, pixel (3, 2) is entry 2 * 256 +
        // 3 = 515.
        std::vector<bool> inGlyph(size_t(f.scaleW) * size_t(f.scaleH), false);
        for (const FntGlyph& g : f.glyphs)
            for (int y = g.y; y < g.y + g.height; ++y)
                for (int x = g.x; x < g.x + g.width; ++x)
                    inGlyph[size_t(y) * size_t(f.scaleW) + size_t(x)] = true;
        int strayPixels = 0, darkPixels = 0;
        for (int y = 0; y < f.scaleH; ++y)
            for (int x = 0; x < f.scaleW; ++x)
            {
                const irr::video::SColor p = page->getPixel(irr::u32(x), irr::u32(y));
                // A fully transparent pixel shows nothing, so its colour is ignored in both
                // counts.
                if (p.getAlpha() == 0)
                    continue;
                if (!inGlyph[size_t(y) * size_t(f.scaleW) + size_t(x)])
                    ++strayPixels;
                // Only pixels more than half opaque count as dark, so the faint rim of a smoothed
                // edge is left out whatever its colour.
                if (p.getAlpha() > 128 && p.getRed() < 96)
                    ++darkPixels;
            }
        // The checks between loading and this drop are all EXPECTs, which do not leave the test,
        // so the image is released even when one fails.
        page->drop();
        EXPECT_EQ(strayPixels, 0) << "ink outside the glyph rectangles";
        if (outlined[i])
        {
            EXPECT_GT(darkPixels, 1000) << "an outlined font shows its dark outline";
        }
        else
        {
            EXPECT_EQ(darkPixels, 0) << "a plain font is white; the game tints it";
        }
    }
}

TEST(InterfaceFonts, ScoreDigitsShareOneAdvance)
{
    // The score and the countdown change every tick; digits of one width keep them still.
    const FntFile& f = font(0);
    const FntGlyph* zero = f.glyph('0');
    ASSERT_NE(zero, nullptr);
    for (int c = '0'; c <= '9'; ++c)
    {
        ASSERT_NE(f.glyph(c), nullptr);
        EXPECT_EQ(f.glyph(c)->xadvance, zero->xadvance) << char(c);
        // Equal advances are not enough, since a kerning amount between two digits would still
        // shift the ones after it. All 100 ordered pairs are tried, including a digit followed by
        // itself.
        for (int d = '0'; d <= '9'; ++d)
            EXPECT_EQ(f.kerning(c, d), 0) << char(c) << char(d);
    }
}
