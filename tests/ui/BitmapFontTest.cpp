// BitmapFontTest.cpp: reading .fnt files, measuring and drawing lines, and malformed files.
#include "ui/BitmapFont.h"

#include "support/TestSupport.h"
#include "ui/Drawer2D.h"
#include "ui/FontFixture.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using testsupport::ScratchDir;
using uitest::DrawCall;
using uitest::FakeDrawer;
using uitest::fixtureFnt;
using uitest::replaced;

namespace
{
// A scratch folder with the fixture font in it and a drawer that knows its page.
struct FontScene
{
    // Built first, so the relative file names used below already resolve inside the scratch
    // folder.
    ScratchDir scratch;
    FakeDrawer drawer;

    FontScene(const std::string& fnt = fixtureFnt())
    {
        scratch.writeFile("fixture.fnt", fnt);
        drawer.addImage("fixture_0.png", 64, 64);
    }
    // The font keeps using the scene's drawer, so it must be destroyed before the scene. The tests
    // get this by declaring the font after the scene.
    std::unique_ptr<BitmapFont> load(int spacing = 1)
    {
        auto font = std::make_unique<BitmapFont>(&drawer, "fixture.fnt");
        // An EXPECT, because the fatal ASSERT forms only work in functions that return void.
        EXPECT_TRUE(font->load());
        font->setSpacing(spacing);
        return font;
    }
};

// A heap copy of exactly the text and its NUL, so a read past the end shows under ASan.
std::unique_ptr<char[]> exactCopy(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    return copy;
}
}

TEST(BitmapFont, ReadsTheFixture)
{
    FontScene scene;
    auto font = scene.load();
    EXPECT_TRUE(font->isLoaded());
    const BitmapFontData& data = font->getData();
    EXPECT_STREQ(data.face, "Fixture");
    EXPECT_STREQ(data.charset, "");
    EXPECT_EQ(data.size, 30);
    EXPECT_EQ(font->getLineHeight(), 32);
    EXPECT_FLOAT_EQ(font->getScaledLineHeight(1.5f), 48.0f);
    EXPECT_EQ(data.charCount, 7);
    EXPECT_EQ(data.kerningCount, 2);
    EXPECT_TRUE(font->hasChar('A'));
    EXPECT_FALSE(font->hasChar('Z'));
    // firstKerning is the index of a glyph's first entry in the kerning list: A's pair with V
    // comes first and V's pair with A second. 0xFFFF marks a glyph that starts no pair.
    EXPECT_EQ(data.chars[font->findChar('A')].firstKerning, 0);
    EXPECT_EQ(data.chars[font->findChar('V')].firstKerning, 1);
    EXPECT_EQ(data.chars[font->findChar('a')].firstKerning, 0xFFFF);
    ASSERT_EQ(scene.drawer.requested.size(), 1u);
    EXPECT_EQ(scene.drawer.requested[0].path, "fixture_0.png");
    EXPECT_EQ(scene.drawer.requested[0].flags, DF_USE_DEFAULT);
    EXPECT_EQ(font->getOptions(), 1u);
    EXPECT_EQ(font->getGlyphBlend(), 0u);
}

// The width is the sum of the advances, the kerning between neighbours and one spacing after each
// glyph found, less one spacing at the end, all times the scale. That last subtraction is why an
// empty text measures -1 at spacing 1, and why a limit of 0 at scale 1.5 gives -1.5.
TEST(BitmapFont, MeasuresWithKerningSpacingAndEscapes)
{
    FontScene scene;
    auto font = scene.load(1);
    // Escapes with a = 10, tab = 7 and b = 12: the full text is 10 + 1 + 7 + 1 + 12 = 31. The
    // limit counts source characters, so 2 stops after the backslash, before its t, and leaves
    // only the 10 of a; 3 takes in the t and gives 10 + 1 + 7 = 18. An escape that yields a
    // character without a glyph adds neither advance nor spacing: 10 + 1 + 12 = 23.
    struct Case { const char* name; const char* text; float scale; int32_t maxChars; float width; };
    // The advances are 20 for A and 18 for V, with kerning -2 for AV and -3 for VA. So AV is 20 +
    // 1 - 2 + 18 = 37 and VA is 18 + 1 - 3 + 20 = 36. In AZV the missing Z takes no room but parts
    // the pair, leaving 20 + 1 + 18 = 39.
    const Case cases[] =
    {
        {"A V with kerning",                 "AV",      1.0f, -1, 37.0f},
        {"scaled",                           "AV",      2.0f, -1, 74.0f},
        {"V A with its own kerning",         "VA",      1.0f, -1, 36.0f},
        {"a missing glyph breaks kerning",   "AZV",     1.0f, -1, 39.0f},
        {"limit",                            "AV",      1.0f,  1, 20.0f},
        {"limit 0 is minus the spacing",     "AV",      1.5f,  0, -1.5f},
        {"empty",                            "",        1.0f, -1, -1.0f},
        {"escaped tab",                      "a\\tb",   1.0f, -1, 31.0f},
        {"backslash counts to the limit",    "a\\tb",   1.0f,  2, 10.0f},
        {"escape right at the limit",        "a\\tb",   1.0f,  3, 18.0f},
        {"escaped backslash has no glyph",   "a\\\\b",  1.0f, -1, 23.0f},
        {"escaped n is character 10",        "a\\nb",   1.0f, -1, 23.0f},
        {"trailing backslash",               "ab\\",    1.0f, -1, 23.0f},
    };
    for (const Case& c : cases)
    {
        auto text = exactCopy(c.text);
        EXPECT_FLOAT_EQ(font->measure(text.get(), c.scale, c.maxChars), c.width) << c.name;
    }
    // Without spacing the same pair is 20 - 2 + 18 = 36, so the spacing is read at each
    // measurement and not fixed at load.
    font->setSpacing(0);
    EXPECT_FLOAT_EQ(font->measure("AV", 1.0f, -1), 36.0f);
}

TEST(BitmapFont, KerningScanStopsAtTheEndOfTheGroup)
{
    // The list becomes A-V, A-b, V-A, A-t. A's group is the unbroken run from its first entry,
    // indices 0 and 1; the V entry at 2 ends it, so the A-t pair at 3 is out of reach although it
    // is in the file.
    const std::string fnt = replaced(replaced(fixtureFnt(), "kernings count=2", "kernings count=4"),
                                     "kerning first=86  second=65  amount=-3\n",
                                     "kerning first=65  second=98  amount=-1\n"
                                     "kerning first=86  second=65  amount=-3\n"
                                     "kerning first=65  second=116 amount=-4\n");
    FontScene scene(fnt);
    auto font = scene.load();
    EXPECT_EQ(font->getKerning('A', 'V'), -2);
    EXPECT_EQ(font->getKerning('A', 'b'), -1);
    EXPECT_EQ(font->getKerning('V', 'A'), -3);
    EXPECT_EQ(font->getKerning('A', 't'), 0);        // out of its group: not found
    // With -1 the scan passes over the A entries until it meets V's group at index 2; only once
    // inside a group does a different first character stop it.
    EXPECT_EQ(font->findKerning('V', 'A', -1), -3);  // a scan from the start
    EXPECT_EQ(font->getKerning('b', 'A'), 0);        // a glyph without kerning
    EXPECT_EQ(font->getKerning('Z', 'A'), 0);        // no glyph at all
}

// Without a blank the font gets one of size / 3, sorted in after the control codes.
TEST(BitmapFont, InsertsABlankWhenTheFontHasNone)
{
    // The count drops together with the line, since a file with fewer glyph lines than it declares
    // is refused.
    const std::string fnt = replaced(
        replaced(fixtureFnt(), "chars count=7", "chars count=6"),
        "char id=32   x=0   y=0   width=0   height=0   xoffset=0   yoffset=0   xadvance=9   page=0  chnl=15\n", "");
    FontScene scene(fnt);
    auto font = scene.load(0);
    const BitmapFontData& data = font->getData();
    // Six glyphs read and one inserted.
    ASSERT_EQ(data.charCount, 7);
    EXPECT_EQ(data.chars[0].id, 9u);
    EXPECT_EQ(data.chars[1].id, 32u);
    // 30 / 3 = 10, which also tells the inserted blank from the fixture's own, whose advance is 9.
    EXPECT_EQ(data.chars[1].xadvance, 10);
    EXPECT_EQ(data.chars[1].width, 0);
    EXPECT_EQ(data.chars[1].firstKerning, 0xFFFF);
    EXPECT_EQ(data.chars[2].id, 65u);
    // The glyphs after the blank move up one place, so b is found at 5 just as if the blank had
    // been in the file.
    EXPECT_EQ(font->findChar('b'), 5);
    EXPECT_FLOAT_EQ(font->measure(" ", 1.0f, -1), 10.0f);
}

TEST(BitmapFont, LoadsWithoutKerning)
{
    const std::string full = fixtureFnt();
    // The file ends right before the kerning section, which is therefore optional, unlike a
    // section that is present but shorter than its count.
    FontScene scene(full.substr(0, full.find("kernings count")));
    auto font = scene.load(1);
    EXPECT_EQ(font->getData().kerningCount, 0);
    EXPECT_EQ(font->getKerning('A', 'V'), 0);
    // 20 + 1 + 18, with no -2 between the pair.
    EXPECT_FLOAT_EQ(font->measure("AV", 1.0f, -1), 39.0f);
}

TEST(BitmapFont, DrawsGlyphsAtTheirPenPositions)
{
    FontScene scene;
    auto font = scene.load(1);
    std::vector<DrawCall>& draws = scene.drawer.draws;
    const ColorRGBA tint = ColorRGBA::fromBytes(10, 20, 30, 40);

    // Scale 1 truncates each glyph to a whole pixel; the pen itself keeps the fraction.
    EXPECT_FLOAT_EQ(font->draw(10.7f, 5.0f, "aA", 0, 1.0f, tint, -1), 31.0f);
    ASSERT_EQ(draws.size(), 2u);
    // The glyph's own xoffset of 1 is added before truncating: 10.7 + 1 = 11.7 becomes 11. In y, 5
    // plus the yoffset of 2 gives 7.
    EXPECT_FLOAT_EQ(draws[0].x, 11.0f);
    EXPECT_FLOAT_EQ(draws[0].y, 7.0f);
    EXPECT_EQ(draws[0].flags, DF_COLOR | DF_ALPHA);
    EXPECT_EQ(draws[0].blend, 0u);
    EXPECT_TRUE(draws[0].colour == tint);
    ASSERT_TRUE(draws[0].hasRegion);
    EXPECT_FLOAT_EQ(draws[0].region.x, 40.0f);
    EXPECT_FLOAT_EQ(draws[0].region.w, 9.0f);
    EXPECT_FLOAT_EQ(draws[0].region.h, 16.0f);
    EXPECT_FLOAT_EQ(draws[1].x, 21.0f);   // 10.7 + 10 + 1, truncated
    EXPECT_FLOAT_EQ(draws[1].y, 8.0f);

    // Other scales place glyphs unrounded and scale them about their top-left.
    draws.clear();
    EXPECT_FLOAT_EQ(font->draw(10.7f, 5.0f, "a", 0, 1.5f, tint, -1), 15.0f);
    ASSERT_EQ(draws.size(), 1u);
    // The offsets scale with the glyph: 10.7 + 1 * 1.5 = 12.2 and 5 + 2 * 1.5 = 8. The returned
    // width is 10 * 1.5 = 15.
    EXPECT_FLOAT_EQ(draws[0].x, 12.2f);
    EXPECT_FLOAT_EQ(draws[0].y, 8.0f);
    EXPECT_EQ(draws[0].flags, 0x503u);
    EXPECT_FLOAT_EQ(draws[0].scaleX, 1.5f);

    // Kerning moves the pen but is not part of the drawn width.
    draws.clear();
    // The return value is 20 + 1 + 18 = 39 where measure gives 37, while V is still drawn at 20 +
    // 1 - 2 = 19. A caller that needs the kerned width has to use measure.
    EXPECT_FLOAT_EQ(font->draw(0, 0, "AV", 0, 1.0f, tint, -1), 39.0f);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[1].x, 19.0f);

    draws.clear();
    font->setGlyphBlend(BM_ADD);
    // A limit of 0 draws nothing and returns minus the scaled spacing, in line with measure.
    EXPECT_FLOAT_EQ(font->draw(0, 0, "AV", 0, 1.5f, tint, 0), -1.5f);
    EXPECT_TRUE(draws.empty());
    font->draw(0, 0, "a\\tb", 0, 1.0f, tint, -1);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].blend, uint32_t(BM_ADD));
    EXPECT_FLOAT_EQ(draws[1].region.w, 2.0f);    // the tab glyph
    EXPECT_FLOAT_EQ(draws[2].x, 19.0f);          // 10 + 1 + 7 + 1
}

// Alignment goes by the measured width of 37 and not by the 39 that draw returns: centring starts
// at 100 - 18.5 = 81.5, where 39 would have given 80.5. Vertical anchors use the line height, and
// the glyph's yoffset is added afterwards, so a bottom-aligned A is drawn at 50 - 32 + 3 = 21.
TEST(BitmapFont, AnchorsPlaceTheLine)
{
    FontScene scene;
    auto font = scene.load(1);
    std::vector<DrawCall>& draws = scene.drawer.draws;
    struct Case { const char* name; uint32_t align; float x, y; };
    // "AV" measures 37; the line is 32 high; 'A' has yoffset 3.
    const Case cases[] =
    {
        {"none",           0,                       100.0f,        50.0f + 3},
        {"centre x",       DF_CENTER_X,             81.0f,         50.0f + 3},   // 81.5 truncated
        {"right",          DF_RIGHT,                100.0f - 37,   50.0f + 3},
        {"centre y",       DF_CENTER_Y,             100.0f,        50.0f - 16 + 3},
        {"bottom",         DF_BOTTOM,               100.0f,        50.0f - 32 + 3},
        {"centre wins",    DF_CENTER_X | DF_RIGHT,  81.0f,         50.0f + 3},
    };
    for (const Case& c : cases)
    {
        // The list grows with each draw, so it is emptied to keep draws[0] the A of the current
        // case.
        draws.clear();
        font->draw(100.0f, 50.0f, "AV", c.align, 1.0f, ColorRGBA(), -1);
        ASSERT_FALSE(draws.empty()) << c.name;
        EXPECT_FLOAT_EQ(draws[0].x, c.x) << c.name;
        EXPECT_FLOAT_EQ(draws[0].y, c.y) << c.name;
    }
}

TEST(BitmapFont, TrailingBackslashNeverReadsPastTheText)
{
    FontScene scene;
    auto font = scene.load(1);
    auto text = exactCopy("ab\\");
    // Centring needs the width first, so the text is walked twice, once to measure and once to
    // draw, and both walks meet the lone backslash.
    EXPECT_FLOAT_EQ(font->draw(0, 0, text.get(), DF_CENTER_X, 1.0f, ColorRGBA(), -1), 23.0f);
    EXPECT_EQ(scene.drawer.draws.size(), 2u);
}

// Page images are looked for as named, then beside the .fnt file.
TEST(BitmapFont, FindsPagesBesideTheFontFile)
{
    ScratchDir scratch;
    uitest::NullDevice device;
    // The page lies in fonts/ while the working directory is the folder above, so the bare name
    // from the file finds nothing and the second place has to supply it.
    scratch.writeFile("fonts/fixture.fnt", fixtureFnt());
    ASSERT_TRUE(device.writePng("fonts/fixture_0.png", 64, 64, irr::video::SColor(255, 255, 255, 255)));
    Drawer2D drawer(device.get());
    BitmapFont font(&drawer, "fonts/fixture.fnt");
    ASSERT_TRUE(font.load());
    ASSERT_NE(font.getData().pageList[0].image, nullptr);
    EXPECT_EQ(font.getData().pageList[0].image->flags, DRAWER_DEFAULT_FLAGS);

    FakeDrawer fake;
    // Only the full path is registered, so the first request fails and both attempts are recorded.
    // Backslashes in the page name become slashes before either attempt.
    fake.addImage("fonts/sub/page.png", 64, 64);
    scratch.writeFile("fonts/slashes.fnt", replaced(fixtureFnt(), "fixture_0.png", "sub\\page.png"));
    BitmapFont slashes(&fake, "fonts/slashes.fnt");
    EXPECT_TRUE(slashes.load());
    ASSERT_EQ(fake.requested.size(), 2u);
    EXPECT_EQ(fake.requested[0].path, "sub/page.png");
    EXPECT_EQ(fake.requested[1].path, "fonts/sub/page.png");
}

TEST(BitmapFont, MalformedFilesFailCleanly)
{
    const std::string good = fixtureFnt();
    // Has to match the fixture's line to the last space, newline included, for the replacement to
    // take.
    const std::string glyph32 =
        "char id=32   x=0   y=0   width=0   height=0   xoffset=0   yoffset=0   xadvance=9   page=0  chnl=15\n";
    struct Case { const char* name; std::string fnt; };
    const Case cases[] =
    {
        {"empty file",                 ""},
        {"binary garbage",             std::string("\x01\x02\xff\x00zz", 6)},
        {"info without outline",       replaced(good, " outline=0", "")},
        {"face too long",              replaced(good, "Fixture", std::string(70, 'F'))},
        {"negative size",              replaced(good, "size=30", "size=-30")},
        {"size beyond 16 bits",        replaced(good, "size=30", "size=70000")},
        {"common line short",          replaced(good, " blueChnl=0", "")},
        {"no pages",                   replaced(good, "pages=1", "pages=0")},
        {"absurd page count",          replaced(good, "pages=1", "pages=100000")},
        {"page line missing",          replaced(good, "pages=1", "pages=2")},
        {"page name climbs out",       replaced(good, "fixture_0.png", "../fixture_0.png")},
        {"page name climbs out by \\", replaced(good, "fixture_0.png", "a\\..\\..\\fixture_0.png")},
        {"absolute page name",         replaced(good, "fixture_0.png", "/tmp/fixture_0.png")},
        {"page image missing",         replaced(good, "fixture_0.png", "nowhere.png")},
        {"negative glyph count",       replaced(good, "chars count=7", "chars count=-1")},
        {"absurd glyph count",         replaced(good, "chars count=7", "chars count=2000000000")},
        {"fewer glyphs than counted",  replaced(good, "chars count=7", "chars count=8")},
        {"glyph on a missing page",    replaced(good, "xadvance=20  page=0", "xadvance=20  page=1")},
        {"negative glyph page",        replaced(good, "xadvance=20  page=0", "xadvance=20  page=-1")},
        {"glyph x beyond 16 bits",     replaced(good, "x=40", "x=70000")},
        {"advance beyond 16 bits",     replaced(good, "xadvance=20", "xadvance=40000")},
        {"negative glyph id",          replaced(good, "char id=9 ", "char id=-9 ")},
        {"glyph ids out of order",     replaced(good, "char id=98 ", "char id=60 ")},
        {"duplicate glyph id",         replaced(good, "char id=98 ", "char id=97 ")},
        {"channel beyond 8 bits",      replaced(good, "xadvance=9   page=0  chnl=15", "xadvance=9   page=0  chnl=300")},
        {"glyph line cut short",       replaced(good, glyph32, "char id=32   x=0   y=0\n")},
        {"negative kerning count",     replaced(good, "kernings count=2", "kernings count=-2")},
        {"absurd kerning count",       replaced(good, "kernings count=2", "kernings count=70000")},
        {"kerning line missing",       replaced(good, "kernings count=2", "kernings count=3")},
        {"kerning beyond 16 bits",     replaced(good, "amount=-2", "amount=-40000")},
        {"negative kerning character", replaced(good, "kerning first=65", "kerning first=-65")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Shows that the edit really changed the text; otherwise the case would be testing the
        // good file.
        ASSERT_NE(c.fnt, good);
        FontScene scene(c.fnt);
        // Built by hand because the scene's load() expects success.
        BitmapFont font(&scene.drawer, "fixture.fnt");
        EXPECT_FALSE(font.load());
        EXPECT_FALSE(font.isLoaded());
        EXPECT_FALSE(font.hasChar('A'));
        EXPECT_EQ(font.getData().pageList.size(), 0u);
        EXPECT_EQ(scene.drawer.live, 0);    // a page made before the failure is freed
        // An unloaded font returns 0, whereas a loaded one returns minus the spacing when it has
        // nothing to draw.
        EXPECT_FLOAT_EQ(font.draw(0, 0, "AV", 0, 1.0f, ColorRGBA(), -1), 0.0f);
        EXPECT_TRUE(scene.drawer.draws.empty());
    }
}

TEST(BitmapFont, MissingFileOrDrawerFails)
{
    // The scene puts a valid fixture.fnt on disk, so the null drawer is the only reason for the
    // second font to fail.
    FontScene scene;
    BitmapFont missing(&scene.drawer, "absent.fnt");
    EXPECT_FALSE(missing.load());
    BitmapFont noDrawer(nullptr, "fixture.fnt");
    EXPECT_FALSE(noDrawer.load());
    BitmapFont noPath(&scene.drawer, nullptr);
    EXPECT_FALSE(noPath.load());
}

// Loading again starts from nothing: a failed reload leaves an empty, unloaded font.
TEST(BitmapFont, ReloadingFreesThePreviousFont)
{
    FontScene scene;
    auto font = scene.load();
    EXPECT_EQ(scene.drawer.live, 1);
    EXPECT_TRUE(font->load());
    // Still 1 and not 2: the first page image was released when the font loaded again.
    EXPECT_EQ(scene.drawer.live, 1);
    scene.scratch.writeFile("fixture.fnt", replaced(fixtureFnt(), "pages=1", "pages=0"));
    EXPECT_FALSE(font->load());
    EXPECT_FALSE(font->isLoaded());
    EXPECT_FALSE(font->hasChar('A'));
    EXPECT_EQ(scene.drawer.live, 0);
    // Destroying the font after the failed reload must not release the page a second time, so the
    // count stays at 0.
    font.reset();
    EXPECT_EQ(scene.drawer.live, 0);
}

TEST(BitmapFont, UnescapeChar)
{
    EXPECT_EQ(unescapeChar('n'), 10);
    EXPECT_EQ(unescapeChar('r'), 13);
    EXPECT_EQ(unescapeChar('t'), 9);
    EXPECT_EQ(unescapeChar('\\'), '\\');
    // A character without a special meaning stands for itself.
    EXPECT_EQ(unescapeChar('x'), 'x');
    // The terminator maps to itself, so a backslash at the very end yields 0 and not a character
    // to draw.
    EXPECT_EQ(unescapeChar(0), 0);
}
