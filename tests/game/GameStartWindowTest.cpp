// GameStartWindowTest.cpp: the release executable started under the X server as a player
// starts it: with no config.xml at all (the default device asks for vertical sync, which
// this server refuses), with stored settings it cannot use, and beside each damaged data
// file. Each time its window must come up with the game's caption, which the main loop
// sets after its first frame, and Q must end it with status 0.
#include "HostileGameData.h"

#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>


namespace
{
using testsupport::GameProcess;

const char* const warningLine = "Warning!: Couldn't initialize using stored configuration.\nTrying default detection...";

std::string config(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<attributes>\n" + body + "</attributes>\n";
}

// A window this server can make: vertical sync off.
const std::string openGlConfig = config("  <enum name=\"video_driver\" value=\"OpenGL\" />\n"
                                        "  <bool name=\"vertical_sync\" value=\"false\" />\n");


// The id of the visible window whose caption starts with the game's title, waited for
// while the game runs; empty when none came within a minute.
std::string gameWindow(GameProcess& game)
{
    for (int waited = 0; waited < 60000 && game.running(); waited += 200)
    {
        std::string out;
        if (testsupport::runCommand("xdotool search --onlyvisible --name '^Kelvarro '", &out) == 0)
        {
            std::istringstream in(out);
            std::string window;
            in >> window;
            if (!window.empty())
                return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::string();
}

std::string windowSize(const std::string& window)
{
    std::string out;
    testsupport::runCommand("xdotool getwindowgeometry " + window, &out);
    const size_t at = out.find("Geometry: ");
    return at == std::string::npos ? out : out.substr(at + 10, out.find('\n', at) - at - 10);
}

// Starts the game in the current folder and checks it comes up in a 320 x 480 window and
// ends with status 0 on Q; returns what it wrote on standard error.
std::string startPlayAndQuit()
{
    GameProcess game;
    const std::string window = gameWindow(game);
    EXPECT_FALSE(window.empty()) << "no game window; the game said: " << game.errors();
    if (window.empty())
        return game.errors();
    EXPECT_EQ(windowSize(window), "320x480");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));   // frames of the splash
    testsupport::runCommand("xdotool mousemove --window " + window + " 160 400");
    testsupport::runCommand("xdotool key --window " + window + " q");
    EXPECT_EQ(game.waitForExit(20000), 0) << game.errors();
    return game.errors();
}

class GameStartWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
    }
};

class HostileDataWindow : public ::testing::TestWithParam<HostileGameData>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
    }
};
}

void PrintTo(const HostileGameData& data, std::ostream* out)
{
    *out << data.name;
}

// The defaults ask for vertical sync; a server without swap control answers with an X
// error, which must fail that attempt instead of ending the process, so that the low-spec
// defaults run. Without config.xml no warning is shown.
TEST_F(GameStartWindow, StartsWithoutConfigXml)
{
    testsupport::ScratchDir scratch;
    scratch.linkGameData();
    const std::string said = startPlayAndQuit();
    EXPECT_EQ(said.find("Warning!"), std::string::npos) << said;
}

// Stored settings that cannot make a window warn, and the defaults follow. The line that
// says a config.xml is not well-formed stands on standard error before the warning.
TEST_F(GameStartWindow, StoredSettingsThatFailWarnAndTheDefaultsStart)
{
    struct Case
    {
        const char* name;
        std::string file;
        const char* before;   // a line that must come before the warning, or ""
    };
    const Case cases[] = {
        {"width 100000", config("  <int name=\"resolution_width\" value=\"100000\" />\n"
                                "  <int name=\"resolution_height\" value=\"480\" />\n"), ""},
        {"a window larger than the screen", config("  <int name=\"resolution_width\" value=\"16384\" />\n"
                                                   "  <int name=\"resolution_height\" value=\"16384\" />\n"
                                                   "  <bool name=\"vertical_sync\" value=\"false\" />\n"), ""},
        {"not well-formed", "<!>", "openWellFormedXml: 'config.xml' is not well-formed XML"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir scratch;
        scratch.linkGameData();
        scratch.writeFile("config.xml", c.file);
        const std::string said = startPlayAndQuit();
        const size_t warning = said.find(warningLine);
        EXPECT_NE(warning, std::string::npos) << said;
        if (*c.before)
        {
            EXPECT_LT(said.find(c.before), warning) << said;
        }
    }
}

// Beside each damaged file the game starts, names the file it refused and plays without
// it; without its interface images it ends with the error message and status 1.
TEST_P(HostileDataWindow, TheReleaseGameRefusesTheFileByNameAndStarts)
{
    const HostileGameData& c = GetParam();
    testsupport::ScratchDir scratch;
    arrangeHostileData(scratch, c);
    scratch.writeFile("config.xml", openGlConfig);
    std::string said;
    if (c.lack == HostileLack::Start)
    {
        GameProcess game;
        EXPECT_EQ(game.waitForExit(60000), 1);
        said = game.errors();
        EXPECT_LT(said.find(c.refusal), said.find("Error!: Couldn't initialize game app...")) << said;
    }
    else
    {
        said = startPlayAndQuit();
    }
    EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(StartUp, HostileDataWindow, ::testing::ValuesIn(hostileGameData()),
                         [](const ::testing::TestParamInfo<HostileGameData>& info) { return testNameOf(info.param); });
