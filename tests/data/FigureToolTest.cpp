// FigureToolTest.cpp: the data tool refuses a figure description the game could not use,
// and says why, instead of writing a model file from it.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// One edit to the authored figure, together with words the tool must answer it with. The edit
// lands on the first place where `original` occurs, so that text has to be long enough to meet the
// intended element before any similar one.
struct BrokenFigure
{
    const char* name;
    const char* original;      // text of the authored figure.xml; "line:" takes its whole line out
    const char* replacement;
    const char* complaint;     // part of the tool's message
};

// The runs of blanks inside these strings are part of the match. Realigning the attributes in
// figure.xml therefore stops the affected case at the "does not have" assertion until its text is
// realigned too.
const BrokenFigure brokenFigures[] = {
    {"a part missing", "line:<part id=\"13\"", "", "LeftFoot is missing"},
    {"two parts share an id", R"(<part id="3" )", R"(<part id="4" )", "needs a unique positive id"},
    {"a joint outside the tree", R"(parent="LeftArm"       child="LeftForearm")", R"(parent="Thorax"       child="LeftForearm")",
     "is not in the figure's tree"},
    {"a twin that is not its mirror image", R"(at="0.56 3.2 0")", R"(at="0.6 3.2 0")", "is not the mirror image of"},
    {"hinge limits the wrong way round", R"(min="-138" max="0")", R"(min="10" max="-10")", "the wrong way round"},
    {"an unknown shape", R"(name="Neck"          shape="box")", R"(name="Neck"          shape="capsule")",
     "unknown shape"},
    {"a mass that is no number", R"(mass="8.48")", R"(mass="heavy")", "bad mass"},
    {"a torso part without its sphere", R"( ballRadius="0.4")", "", "must be a box with a sphere alternative"},
    {"not well-formed", R"(</figure>)", "", "figure.xml"},
};
}

TEST(FigureTool, RefusesABrokenFigureDescription)
{
    const fs::path assets = fs::path(testsupport::sourceDir()) / "assets";
    const std::string original = testsupport::readFile((assets / "figure/figure.xml").string());
    ASSERT_FALSE(original.empty());
    for (const BrokenFigure& broken : brokenFigures)
    {
        // Each round starts again from `original` and a new scratch directory, so the defects
        // never add up and a message can be tied to one edit.
        SCOPED_TRACE(broken.name);
        testsupport::ScratchDir scratch;
        fs::copy(assets, "assets", fs::copy_options::recursive);
        std::string changed = original;
        std::string find = broken.original;
        const bool wholeLine = find.compare(0, 5, "line:") == 0;
        if (wholeLine)
            find.erase(0, 5);
        size_t at = changed.find(find);
        ASSERT_NE(at, std::string::npos) << "the case names text the figure does not have";
        size_t length = find.size();
        if (wholeLine)
        {
            // Widens the match to its whole line, newline included. In "ab\ncd\nef" a match on "d"
            // at 4 gives a start of 3 and a length of 3, which removes "cd\n". On the first line
            // rfind returns npos, and adding 1 wraps that to 0, the right start.
            at = changed.rfind('\n', at) + 1;
            length = changed.find('\n', at) + 1 - at;
        }
        changed.replace(at, length, broken.replacement);
        ASSERT_NE(changed, original) << "the case changes nothing";
        scratch.writeFile("assets/figure/figure.xml", changed);
        fs::create_directories("out");
        std::string err;
        // The status must be exactly 1, so a shell's 127 for a command it cannot find does not
        // pass as a refusal.
        EXPECT_EQ(testsupport::runCommand("'" + std::string(KV_DATATOOL) + "' assets out/data", nullptr, &err), 1);
        EXPECT_NE(err.find(broken.complaint), std::string::npos) << err;
        EXPECT_FALSE(testsupport::fileExists("out/data/tesk-camo.bin"));
    }
}
