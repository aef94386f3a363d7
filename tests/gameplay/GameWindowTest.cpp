// GameWindowTest.cpp: the game binary itself in a real window under the X server, played
// with real input events: Space leaves the splash for Aim, Space launches, the run ends in
// Results; the caption names the game and its frame rate, screenshots of Aim and Results
// must show a picture, and Q quits cleanly. With the real pointer alone a player goes
// through the menus and chooses a scenario.
// Set KV_KEEP_SHOTS to a folder to keep the screenshots as PNG files.
#include "FrontEndLayout.h"
#include "GameSceneFixture.h"
#include "GameplayWorld.h"
#include "HudButtons.h"

#include "app/OptionsStore.h"
#include "ui/ButtonStyle.h"
#include "support/EngineDevices.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"
#include "support/XwdImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>


namespace fs = std::filesystem;

namespace
{
using testsupport::GameProcess;

const char* const openGlConfig =
    "<?xml version=\"1.0\"?>\n<attributes>\n"
    "  <enum name=\"video_driver\" value=\"OpenGL\" />\n"
    "  <int name=\"resolution_width\" value=\"320\" />\n"
    "  <int name=\"resolution_height\" value=\"480\" />\n"
    "  <int name=\"resolution_bits\" value=\"24\" />\n"
    "  <bool name=\"full_screen\" value=\"false\" />\n"
    "  <bool name=\"stencil_buffer\" value=\"true\" />\n"
    "  <bool name=\"vertical_sync\" value=\"false\" />\n"
    "</attributes>\n";

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

using testsupport::PictureStats;

// Reads `text` from `at` on; false, leaving `at` alone, when it is not there.
bool take(const std::string& line, size_t& at, const std::string& text)
{
    if (line.compare(at, text.size(), text) != 0)
        return false;
    at += text.size();
    return true;
}

bool takeNumber(const std::string& line, size_t& at)
{
    const size_t start = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        ++at;
    return at > start;
}

// "Kelvarro QV2 0.5 FPS: <n> Prim: <n> [OpenGL...] " and the line's end, as xdotool
// prints a window's name.
bool isGameCaption(const std::string& line)
{
    size_t at = 0;
    if (!take(line, at, "Kelvarro QV2 0.5 FPS: ") || !takeNumber(line, at) || !take(line, at, " Prim: ") ||
        !takeNumber(line, at) || !take(line, at, " [OpenGL"))
        return false;
    const size_t close = line.find(']', at);
    return close != std::string::npos && line.compare(close, std::string::npos, "] \n") == 0;
}

// Writes the picture as a PNG through the engine's image writer on a null device.
bool writePng(const testsupport::RgbImage& image, const std::string& path)
{
    testsupport::EngineDevice device(testsupport::createNullDevice());
    return device.get() &&
           testsupport::writeImage(device.driver(), path, irr::core::dimension2du(image.width, image.height),
                                   [&image](irr::u32 x, irr::u32 y) {
                                       return irr::video::SColor(0xFF000000u | image.at(x, y));
                                   });
}


class GameWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        scratch.linkGameData();
        scratch.writeFile("config.xml", openGlConfig);
    }

    // Waits for the game's window and puts the pointer over it, so that it has the keys.
    bool findWindow()
    {
        std::string out;
        if (testsupport::runCommand("timeout 30 xdotool search --sync --onlyvisible --name Kelvarro", &out) != 0)
            return false;
        std::istringstream in(out);
        in >> window;
        if (window.empty() || testsupport::runCommand("xdotool getwindowgeometry --shell " + window, &out) != 0)
            return false;
        // X=.., Y=.., WIDTH=.., HEIGHT=.. lines: the part of the screen that is the window.
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line))
        {
            const size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            const uint32_t value = uint32_t(std::strtoul(line.c_str() + eq + 1, nullptr, 10));
            if (key == "X") area.x = value;
            if (key == "Y") area.y = value;
            if (key == "WIDTH") area.w = value;
            if (key == "HEIGHT") area.h = value;
        }
        return testsupport::runCommand("xdotool mousemove --window " + window + " 160 400") == 0;
    }

    void key(const char* name) { testsupport::runCommand("xdotool key --window " + window + " " + name); }

    // Moves the real pointer to (x, y) in the window and clicks its left button there.
    void clickAt(ScreenPoint p)
    {
        testsupport::runCommand("xdotool mousemove --window " + window + " " + std::to_string(p.x) + " " +
                                std::to_string(p.y));
        pause(100);
        testsupport::runCommand("xdotool click 1");
    }

    // Waits until the game has written its options file, has ended or the time is up.
    void waitForOptionsFile(GameProcess& game, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs && !testsupport::fileExists(optionsFile) && game.running(); waited += 100)
            pause(100);
    }
    // A first run with a score sets the record, which is written at once on entering
    // Results; a run lasts at most 60 s of game time.
    void waitForRecord(GameProcess& game) { waitForOptionsFile(game, 120000); }

    // A screenshot of the window; checks it shows a picture, not one colour.
    void checkScreenshot(const std::string& name, PictureStats& stats)
    {
        testsupport::RgbImage shot;
        takeScreenshot(shot);
        ASSERT_EQ(shot.width, area.w) << name << ": the window lies inside the screen";
        ASSERT_EQ(shot.height, area.h) << name << ": the window lies inside the screen";
        keepScreenshot(shot, name);
        stats = testsupport::pictureStats(shot);
        EXPECT_GT(stats.colours, 200) << name << ": a lit scene has many colours";
        EXPECT_GT(stats.mean, 0.05) << name << ": not black";
        EXPECT_GT(stats.deviation, 0.03) << name << ": not a single colour";
    }

    // The window's own contents read back black on this server: take the screen.
    void takeScreenshot(testsupport::RgbImage& shot)
    {
        testsupport::RgbImage screen;
        std::string error;
        ASSERT_TRUE(testsupport::captureScreen(screen, &error)) << error;
        shot = screen.crop(area.x, area.y, area.w, area.h);
    }
    void keepScreenshot(const testsupport::RgbImage& shot, const std::string& name)
    {
        if (const char* keep = std::getenv("KV_KEEP_SHOTS"))
        {
            EXPECT_TRUE(writePng(shot, (fs::path(keep) / (name + ".png")).string()));
        }
    }

    // The saved snapshot is the game's frame: its size, a lit scene, not a black read of
    // the front buffer.
    void checkSnapshot(const std::string& file)
    {
        if (const char* keep = std::getenv("KV_KEEP_SHOTS"))
            fs::copy_file(file, fs::path(keep) / "hud_snapshot.png", fs::copy_options::overwrite_existing);
        testsupport::EngineDevice device(testsupport::createNullDevice());
        ASSERT_NE(device.get(), nullptr);
        irr::video::IImage* image = device.driver()->createImageFromFile(file.c_str());
        ASSERT_NE(image, nullptr) << file;
        testsupport::RgbImage picture;
        picture.width = image->getDimension().Width;
        picture.height = image->getDimension().Height;
        for (uint32_t y = 0; y < picture.height; ++y)
            for (uint32_t x = 0; x < picture.width; ++x)
                picture.pixels.push_back(image->getPixel(x, y).color & 0xFFFFFFu);
        image->drop();
        EXPECT_EQ(picture.width, 320u);
        EXPECT_EQ(picture.height, 480u);
        const PictureStats stats = testsupport::pictureStats(picture);
        EXPECT_GT(stats.colours, 200) << file;
        EXPECT_GT(stats.mean, 0.05) << file << ": not black";
    }

    testsupport::ScratchDir scratch;
    std::string window;
    struct { uint32_t x = 0, y = 0, w = 320, h = 480; } area;
};
}

TEST_F(GameWindow, SpaceSpaceAndTheRunEndsInResults)
{
    GameProcess game;
    ASSERT_TRUE(findWindow()) << testsupport::readFile("game-err.txt");
    // The caption: title, version, frame rate, primitives drawn and the driver's name.
    std::string caption;
    ASSERT_EQ(testsupport::runCommand("xdotool getwindowname " + window, &caption), 0);
    EXPECT_TRUE(isGameCaption(caption)) << caption;
    pause(1500);                     // the splash
    key("space");                    // to Aim, with the loader's pick in place
    pause(1500);
    PictureStats aim;
    checkScreenshot("aim", aim);

    key("space");                    // launch
    waitForRecord(game);
    ASSERT_TRUE(game.running()) << testsupport::readFile("game-err.txt");
    EXPECT_TRUE(testsupport::fileExists(optionsFile)) << "the run reached Results with a new record";
    pause(1500);
    PictureStats results;
    checkScreenshot("results", results);
    EXPECT_TRUE(aim.mean != results.mean || aim.deviation != results.deviation) << "the view changed";

    key("q");
    EXPECT_EQ(game.waitForExit(10000), 0) << testsupport::readFile("game-err.txt");
}

TEST_F(GameWindow, ThePointerAloneChoosesAScenarioFromTheList)
{
    // Where the buttons lie, from the game's own styles on the same data.
    std::unique_ptr<FrontEndLayout> layout;
    {
        GameplayWorld measuring;
        ASSERT_TRUE(measuring.ready());
        layout = std::make_unique<FrontEndLayout>(measuring.scene());
    }
    GameProcess game;
    ASSERT_TRUE(findWindow()) << testsupport::readFile("game-err.txt");
    pause(1000);
    clickAt(ScreenPoint{160, 240});   // a click on the splash leads to the main menu
    pause(1500);
    testsupport::RgbImage menu;
    takeScreenshot(menu);
    keepScreenshot(menu, "pointer_main_menu");
    clickAt(layout->vorpex);
    pause(1200);
    clickAt(layout->faceAccept);
    pause(1200);
    EXPECT_FALSE(testsupport::fileExists(optionsFile)) << "nothing chosen yet";
    clickAt(layout->rows[0]);
    waitForOptionsFile(game, 10000);
    ASSERT_TRUE(game.running()) << testsupport::readFile("game-err.txt");
    {
        OptionsStore stored;
        ASSERT_TRUE(stored.load()) << "the choice is written as the scenario starts loading";
        EXPECT_EQ(stored.setting("LastScen", 1), 0);
    }
    pause(2500);   // loaded; the intro's title card over the chosen scenario
    testsupport::RgbImage intro;
    takeScreenshot(intro);
    keepScreenshot(intro, "pointer_intro");
    const PictureStats before = testsupport::pictureStats(menu.crop(0, 0, 320, 200));
    const PictureStats after = testsupport::pictureStats(intro.crop(0, 0, 320, 200));
    EXPECT_GT(after.colours, 200) << "a lit scene";
    EXPECT_GT(std::abs(after.mean - before.mean) + std::abs(after.deviation - before.deviation), 0.02)
        << "another scenario's sky than the one behind the menu";

    key("q");
    EXPECT_EQ(game.waitForExit(10000), 0) << testsupport::readFile("game-err.txt");
}

// Where a player finds the HUD's controls once they have slid in, from the game's own
// pictures and layout: the middle of each control.
struct HudPoints
{
    explicit HudPoints(GameScene& scene)
    {
        scene.hudFade.set(1.0f);
        scene.secondaryButtonsSlide.set(1.0f);
        scene.breakdownButtonSlide.set(1.0f);
        const HudButtons buttons(scene);
        launch = buttons.launch();
        secondRowLeft = buttons.freeze();
        share = buttons.share();
        breakdown = buttons.breakdown();
        menu = buttons.menu();
        const GameScene::HudLayout l = scene.hudLayout();
        const ButtonStyle* cell = scene.buttonStyle(StyleShareSave);
        save = ScreenPoint{int32_t(l.W / 2 + cell->getWidth() / 2), int32_t(l.H - cell->getHeight() * 1.5f)};

        // The pause menu, once it has slid in.
        scene.pauseMenuSlide.set(1.0f);
        scene.drawHelpOption(scene.pauseGui.get(), 0.0f, 0.0f, false);
        resume = buttons.pauseRow(1);
        scene.pauseMenuSlide.set(0.0f);
    }

    ScreenPoint launch, secondRowLeft, share, breakdown, menu, resume, save;
};

// A run played with the mouse alone, the way a player without a keyboard plays it: the
// front end's quick start, a click on the launch button launches, the second row freezes
// and resumes, the breakdown button opens the panel and a click anywhere closes it, the
// pause menu, the share screen whose "SAVE TO PHOTOS" writes the snapshot file it names,
// and replay.
TEST_F(GameWindow, TheMouseAloneDrivesTheRun)
{
    std::unique_ptr<FrontEndLayout> frontEnd;
    std::unique_ptr<HudPoints> hud;
    {
        GameplayWorld measuring;
        ASSERT_TRUE(measuring.ready());
        frontEnd = std::make_unique<FrontEndLayout>(measuring.scene());
        hud = std::make_unique<HudPoints>(measuring.scene());
    }
    GameProcess game;
    ASSERT_TRUE(findWindow()) << testsupport::readFile("game-err.txt");
    pause(1000);
    clickAt(ScreenPoint{160, 240});      // out of the splash
    pause(1500);
    clickAt(frontEnd->quickStart);       // the loaded scenario's intro
    pause(1200);
    clickAt(ScreenPoint{160, 240});      // a click skips the intro
    pause(5500);                         // long enough idle for the first hint
    PictureStats stats;
    checkScreenshot("hud_aim", stats);

    clickAt(hud->launch);                // the launch button acts on the press
    pause(1200);
    checkScreenshot("hud_play", stats);
    clickAt(hud->secondRowLeft);         // freeze
    pause(700);
    checkScreenshot("hud_frozen", stats);
    clickAt(hud->secondRowLeft);         // and on

    waitForRecord(game);
    ASSERT_TRUE(game.running()) << testsupport::readFile("game-err.txt");
    ASSERT_TRUE(testsupport::fileExists(optionsFile)) << "the launch click started a run that reached Results";
    pause(1500);
    PictureStats results;
    checkScreenshot("hud_results", results);

    clickAt(hud->breakdown);
    pause(800);
    PictureStats panel;
    checkScreenshot("hud_breakdown", panel);
    EXPECT_GT(std::abs(panel.mean - results.mean) + std::abs(panel.deviation - results.deviation), 0.02)
        << "the panel covers the scene";
    clickAt(ScreenPoint{160, 240});      // anywhere closes it
    pause(800);

    clickAt(hud->menu);
    pause(800);
    checkScreenshot("hud_pause", stats);
    clickAt(hud->resume);
    pause(800);

    clickAt(hud->share);
    pause(900);
    checkScreenshot("hud_share", stats);
    clickAt(hud->save);
    pause(700);
    checkScreenshot("hud_toast", stats);
    std::string snapshot;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("QVT_", 0) == 0 && name.size() > 8 && name.substr(name.size() - 4) == ".png")
            snapshot = name;
    }
    ASSERT_FALSE(snapshot.empty()) << "the snapshot was written";
    checkSnapshot(snapshot);

    clickAt(hud->secondRowLeft);         // replay
    pause(1500);
    checkScreenshot("hud_replay", stats);

    key("q");
    EXPECT_EQ(game.waitForExit(10000), 0) << testsupport::readFile("game-err.txt");
}
