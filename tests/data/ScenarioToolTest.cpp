// ScenarioToolTest.cpp: the data tool refuses scenario layouts the game could not play
// well, naming the fault, instead of writing a broken scene.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
// One row of the refusal table: an edit that spoils a working scene1.layout, and the complaint it
// must provoke. The name only labels the row in failure output.
struct LayoutFault
{
    const char* name;
    const char* replace;   // text of scene1.layout to replace (empty: append)
    const char* with;
    const char* message;   // part of the tool's complaint
};

const LayoutFault faults[] = {
    {"unknown statement", "", "teleport 1 2 3\n", "unknown statement 'teleport'"},
    {"box named twice", "", "box podium centre 40 1 40 size 1 1 1\n", "'podium' is used twice"},
    {"box named like a marker", "", "box spawn centre 40 1 40 size 1 1 1\n", "'spawn' is used twice"},
    {"faces that would flicker", "", "box twin centre 0 0.5 -52 size 60 1 70\n", "would flicker"},
    // A size guide is held to at most 30 tiles an edge; a count is taken as it stands.
    {"box too big for one buffer", "", "box huge centre 60 20 60 size 40 40 40 subdiv-count 80\n", "vertices"},
    {"lighting file not shipped", "lighting       lighting_evening.xml", "lighting lighting_noon.xml",
     "not shipped"},
    {"stairs into the ground", "", "stairs sunk top 40 1 40 steps 5 rise 0.3 run 0.5 width 2\n",
     "would not stand above the ground"},
    {"no spawn point", "spawn          0 16.8 0.52", "", "no spawn point"},
    {"no camera markers", "camera         0 18.24 8.52  target 0 18.24 0.52", "", "camera and panorama"},
    {"box of no size", "", "box flat centre 40 1 40 size 2 0 2\n", "size above 0"},
    {"colour not RRGGBB", "", "box odd centre 40 1 40 size 1 1 1 colour red\n", "not RRGGBB"},
};

std::string readText(const fs::path& path)
{
    return testsupport::readFile(path.string());
}
}

TEST(ScenarioTool, RefusesLayoutsTheGameCouldNotPlay)
{
    testsupport::ScratchDir scratch;
    const fs::path source = fs::path(testsupport::sourceDir()) / "assets";
    for (const LayoutFault& fault : faults)
    {
        SCOPED_TRACE(fault.name);
        // Each row starts from unspoiled assets, so exactly one fault is present at a time.
        // Without the removal the copy would also fail, as it does not overwrite existing files.
        fs::remove_all("assets");
        fs::copy(source, "assets", fs::copy_options::recursive);
        std::string layout = readText("assets/scenario/scene1.layout");
        if (*fault.replace)
        {
            // The match is exact, spacing included, so reformatting scene1.layout can break a row.
            // The assertion then ends the whole test, not just this row.
            const size_t at = layout.find(fault.replace);
            ASSERT_NE(at, std::string::npos) << "the layout no longer holds: " << fault.replace;
            layout.replace(at, std::string(fault.replace).size(), fault.with);
        }
        else
            layout += fault.with;
        scratch.writeFile("assets/scenario/scene1.layout", layout);

        std::string err;
        const int status =
            testsupport::runCommand("'" + std::string(KV_DATATOOL) + "' assets out/data", nullptr, &err);
        // Exactly 1 is expected, so a crash or another exit code does not pass for a refusal.
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find(fault.message), std::string::npos) << err;
        EXPECT_FALSE(fs::exists("out/data/scene1.irr")) << "a refused layout must not leave a scene behind";
    }
}

// A box whose name the scene file must escape keeps its name through the XML.
TEST(ScenarioTool, EscapesNamesInTheSceneFile)
{
    testsupport::ScratchDir scratch;
    fs::copy(fs::path(testsupport::sourceDir()) / "assets", "assets", fs::copy_options::recursive);
    // The name holds all of <, >, & and the double quote, and no space.
    scratch.writeFile("assets/scenario/scene1.layout",
                      readText("assets/scenario/scene1.layout") + "box a<b>&\"c\" centre 40 1 40 size 1 1 1\n");
    std::string err;
    ASSERT_EQ(testsupport::runCommand("'" + std::string(KV_DATATOOL) + "' assets out/data", nullptr, &err), 0) << err;
    const std::string scene = readText("out/data/scene1.irr");
    // Matching the whole attribute value also catches double escaping, where &lt; would become
    // &amp;lt;.
    EXPECT_NE(scene.find("value=\"a&lt;b&gt;&amp;&quot;c&quot;\""), std::string::npos);
}
