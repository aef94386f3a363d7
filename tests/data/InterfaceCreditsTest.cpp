// InterfaceCreditsTest.cpp: the generated credits are the 8-bit text the about page reads,
// with well-formed line codes, every character drawable in font 3 and every word narrower
// than the page's wrap width; the data tool refuses authored credits it cannot convert.
#include "InterfaceTestSupport.h"

#include "app/Version.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The sign is one byte in the generated Latin-1 text, but the two bytes C2 A7 in the UTF-8 text
// that the last test feeds to the tool.
constexpr unsigned char sectionSign = 0xA7;
constexpr float wrapWidth = 320 - 16;   // the page wraps at the screen width less 8 px a side
constexpr float creditScale = 0.7f;

// Blank lines are kept as empty strings, and the newline that ends the text adds no extra line.
// The lines come back without their '\n', so the length checks count only the visible bytes and
// the codes.
std::vector<std::string> creditLines()
{
    std::vector<std::string> lines;
    std::istringstream in(testsupport::readFile(interfacetest::dataFile("data/about.txt")));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The cast matters where char is signed: there the byte 0xA7 reads as -89 and would never equal
// 167.
bool isColourLine(const std::string& line)
{
    return line.size() >= 2 && static_cast<unsigned char>(line[0]) == sectionSign && line[1] == '#';
}

bool isVersionLine(const std::string& line)
{
    return line.size() >= 2 && static_cast<unsigned char>(line[0]) == sectionSign && line[1] == 'V';
}
}

TEST(InterfaceCredits, AreEightBitTextWithWellFormedLineCodes)
{
    const std::string text = testsupport::readFile(interfacetest::dataFile("data/about.txt"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    for (unsigned char c : text)
    {
        EXPECT_NE(c, 0);
        EXPECT_NE(c, '\r');
        // Bytes 0x80 to 0x9F are control codes in Latin-1. The check also catches some UTF-8 left
        // unconverted, such as the middle byte of the euro sign, E2 82 AC.
        EXPECT_FALSE(c >= 0x80 && c < 0xA0) << "byte " << int(c) << " is no Latin-1 character";
    }
    int colours = 0, versions = 0;
    for (const std::string& line : creditLines())
    {
        if (isColourLine(line))
        {
            ++colours;
            // Eight bytes are the sign, the '#' and six hex digits, as in 5D2F1F. The loop starts
            // at 2 to skip the first two.
            EXPECT_EQ(line.size(), 8u) << line;
            for (size_t i = 2; i < line.size(); ++i)
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(line[i]))) << line;
        }
        versions += isVersionLine(line);
    }
    EXPECT_GT(colours, 1);
    EXPECT_EQ(versions, 1);
}

TEST(InterfaceCredits, NameTheLibrariesAndTheirLicences)
{
    const std::string text = testsupport::readFile(interfacetest::dataFile("data/about.txt"));
    for (const char* name : {"Irrlicht", "Open Dynamics Engine", "Expat", "TinyXML", "DejaVu", "FreeType",
                             "zlib/libpng licence", "BSD licence", "MIT licence", "zlib licence", "Thank you"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST(InterfaceCredits, EveryShownLineIsDrawableAndEveryWordFitsThePage)
{
    const FntFile& f = interfacetest::font(3);
    std::vector<std::string> shown;
    // Colour lines print nothing and are left out. The version line is only a marker, so the text
    // of gameVersion is checked in its place, and a new version string has to pass the same glyph
    // and width checks.
    for (const std::string& line : creditLines())
        if (!isColourLine(line))
            shown.push_back(isVersionLine(line) ? std::string(gameVersion) : line);
    for (const std::string& line : shown)
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(f.missingGlyphs(line), "");
        std::istringstream words(line);
        std::string word;
        // Wrapping can break a line only between words, so a single word wider than the 304 px has
        // to be caught here.
        while (words >> word)
            EXPECT_LE(f.measure(word, creditScale), wrapWidth) << word;
        int lines = 0;
        // Only the line count is wanted from this call; the width it returns is ignored.
        interfacetest::gameWrappedWidth(3, line, creditScale, wrapWidth, lines);
        EXPECT_LE(lines, 2) << "a credit line should read at a glance";
    }
}

TEST(InterfaceCredits, TheDataToolRefusesCreditsItCannotWrite)
{
    struct Case { const char* name; const char* text; };
    // Apart from its one defect each text is plausible: the first has a valid colour line, so only
    // the euro sign (U+20AC, above U+00FF) is at fault. A hex escape runs on through every hex
    // digit after it, so a text edited to have a digit or a letter from A to F right behind one
    // needs the literal split there.
    const Case cases[] =
    {
        {"a character outside Latin-1", "\xC2\xA7#5D2F1F\nPrice: 5 \xE2\x82\xAC\n"},
        {"a colour line without six digits", "\xC2\xA7#12\nKelvarro\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir scratch;
        fs::copy(std::string(testsupport::sourceDir()) + "/assets", "assets", fs::copy_options::recursive);
        scratch.writeFile("assets/interface/about.txt", c.text);
        std::string err;
        const int status = testsupport::runCommand("'" + std::string(KV_DATATOOL) + "' assets data", nullptr, &err);
        EXPECT_NE(status, 0);
        EXPECT_NE(err.find("about.txt"), std::string::npos) << err;
    }
}
