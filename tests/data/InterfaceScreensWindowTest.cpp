// InterfaceScreensWindowTest.cpp: the screens drawn with OpenGL as a player reaches them,
// with the text that lies over the 3-D view checked against what lies behind it. Every
// frame lands beside the test as a PNG file for a person to look at.
#include "FrontEndPlayer.h"
#include "GameFrame.h"
#include "GameplayWorld.h"
#include "HudButtons.h"

#include "app/OptionsStore.h"
#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "screens/ImageList.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace irr;

// Mesa's GL driver leaks a few small blocks per context and is unloaded before the leak
// check runs: the headless tests check the same code for leaks.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
using testsupport::Frame;

constexpr float W = 320, H = 480;

// Light text reads over the scene when its strokes stand out from the pixels right round
// them at least this much: the contrast ratio of light to dark (relative luminance + 0.05)
// that large print needs. White on the pale floor without a dark edge gives about 1.3.
constexpr double readableContrast = 3.0;

double linear(u32 channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(video::SColor c)
{
    return 0.2126 * linear(c.getRed()) + 0.7152 * linear(c.getGreen()) + 0.0722 * linear(c.getBlue());
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// How a line of light text in colour 0xRRGGBB stands out in a band of rows of the frame:
// `with` shows it, `without` the same frame without it. Its strokes are the pixels the text
// changed that came nearer to its colour than to the scene's; their surroundings the
// pixels next to a stroke that are none.
struct TextContrast
{
    size_t strokes = 0;
    double strokeLevel = 0;     // median luminance of the strokes
    double aroundLevel = 0;     // median luminance of the pixels round them
    double ratio() const { return (strokeLevel + 0.05) / (aroundLevel + 0.05); }
};

TextContrast textContrast(const Frame& with, const Frame& without, u32 textRgb, int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, int(with.height));
    const int w = int(with.width);
    const double textLevel = luminance(video::SColor(0xFF000000u | textRgb));
    std::vector<char> stroke(size_t(w) * size_t(with.height), 0);
    std::vector<double> strokeLevels, aroundLevels;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w; ++x)
        {
            const double level = luminance(with.at(x, y)), behind = luminance(without.at(x, y));
            if (level > behind + 0.02 && level >= (behind + textLevel) / 2)
            {
                stroke[size_t(y) * size_t(w) + size_t(x)] = 1;
                strokeLevels.push_back(level);
            }
        }
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (stroke[size_t(y) * size_t(w) + size_t(x)])
                continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                {
                    const int nx = x + dx, ny = y + dy;
                    touches = nx >= 0 && nx < w && ny >= top && ny < bottom &&
                              stroke[size_t(ny) * size_t(w) + size_t(nx)];
                }
            if (touches)
                aroundLevels.push_back(luminance(with.at(x, y)));
        }
    TextContrast c;
    c.strokes = strokeLevels.size();
    c.strokeLevel = median(strokeLevels);
    c.aroundLevel = median(aroundLevels);
    return c;
}

class InterfaceScreens : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    GameScene& scene() { return world.scene(); }
    void run(int ticks) { player.run(ticks); }
    void click(ScreenPoint p) { player.click(p); }
    float lineHeight(int font, float scale) { return world.app().getFont(font)->getScaledLineHeight(scale); }

    // The frame as the game draws it now; with a name, also written beside the test.
    Frame shot(const std::string& file = std::string())
    {
        const Frame frame = drawGameFrame(world);
        if (!file.empty())
            frame.write(world.device()->getVideoDriver(), std::string(KV_RENDER_DIR) + "/" + file);
        return frame;
    }

    // The splash is drawn by a renderer of its own.
    void shotSplash(const std::string& file)
    {
        video::IVideoDriver* driver = world.device()->getVideoDriver();
        driver->setViewPort(core::rect<s32>(0, 0, s32(W), s32(H)));
        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        scene().drawSplashState(world.device());
        const Frame frame = testsupport::readBackBuffer(driver);
        driver->endScene();
        frame.write(driver, std::string(KV_RENDER_DIR) + "/" + file);
    }

    // From the main menu through the face page and the list to the title card of a row.
    void playRowToTitleCard(int row, const std::string& tag)
    {
        const FrontEndLayout layout(scene());
        click(layout.vorpex);
        player.settle();
        ASSERT_EQ(scene().getState(), GameState::FaceSelect);
        shot("screen_face" + tag + ".png");
        click(layout.faceAccept);
        player.settle();
        ASSERT_EQ(scene().getState(), GameState::ScenarioSelect);
        shot("screen_list" + tag + ".png");
        click(layout.rows[row]);
        ASSERT_TRUE(player.reaches(GameState::Intro, 300));
        run(40);   // the card has risen
        ASSERT_EQ(scene().introCardFade.getValue(), 1.0f);
    }

    // The title card's frame, and the same frame without the card: with the previous state
    // taken for the main menu, a card that has gone leaves the scene's brightness alone.
    void titleCardFrames(const std::string& tag, Frame& with, Frame& without)
    {
        GameScene& s = scene();
        with = shot("screen_title_card" + tag + ".png");
        const GameState previous = s.previousState;
        s.previousState = GameState::MainMenu;
        s.introCardFade.set(0.0f);
        without = shot();
        s.previousState = previous;
        s.introCardFade.set(1.0f);
    }

    // The results' frame, and the same without the message and the high score.
    void resultsFrames(const std::string& tag, Frame& with, Frame& without)
    {
        GameScene& s = scene();
        with = shot("screen_results" + tag + ".png");
        s.messageFade.set(0.0f);
        without = shot();
        s.messageFade.set(1.0f);
    }

    GameplayWorld world{GameplayWorldOptions::openGl()};
    FrontEndPlayer player{world.scene(), world.device()};
    const HudButtons buttons{world.scene()};
};
}

// The title card and the results' text lie over the floor of the scenario. Each line must
// stand out from the pixels round its strokes in both scenarios, where the layout puts it.
// On the way every screen is drawn for a person to look at.
TEST_F(InterfaceScreens, TextOverTheSceneStandsOutFromTheFloorBehindIt)
{
    GameScene& s = scene();
    OptionsStore& options = *world.app().getOptions();
    run(40);
    shotSplash("screen_splash.png");
    click(ScreenPoint{160, 240});
    run(60);
    ASSERT_EQ(s.getState(), GameState::MainMenu);
    const FrontEndLayout layout(s);
    shot("screen_main_menu.png");
    click(layout.options);
    player.settle();
    shot("screen_options.png");
    click(layout.firstReset);
    player.settle();
    shot("screen_options_confirm.png");
    click(layout.back);
    player.settle();
    click(layout.about);
    run(60 * 4);
    shot("screen_about.png");
    click(layout.back);
    player.settle();

    // Where the Parts put the lines, from the game's own fonts: the card at rest (title at
    // scale 1, the rest at 0.5) stands on the bottom edge; the results' block at y 200
    // and the message under the score.
    const float titleLine = lineHeight(3, 1.0f), smallLine = lineHeight(3, 0.5f), numberLine = lineHeight(0, 0.5f);
    const float cardTop = H - (titleLine + smallLine + numberLine + 90);
    const float cardScoreLabel = cardTop + titleLine + 8, cardScore = cardScoreLabel + smallLine + 4;
    const float messageTop = lineHeight(0, 1.0f) + 2;
    const float resultsScore = 200 + smallLine + 3;
    const u32 light = 0xFFFAF0, cream = 0xEFEAE0, white = 0xFFFFFF;
    struct Line
    {
        const char* what;
        bool results;
        u32 colour;        // 0xRRGGBB the Parts draw it in
        float top, height;
    };
    const Line lines[] = {
        //  what                              results colour    top             height
        {"title card: the title",             false, light, cardTop,        titleLine},
        {"title card: \"High Score:\"",       false, cream, cardScoreLabel, smallLine},
        {"title card: the high score",        false, white, cardScore,      numberLine},
        {"results: \"NEW HIGH SCORE!\"",      true,  light, messageTop,     smallLine},
        {"results: \"High Score:\"",          true,  light, 200,            smallLine},
        {"results: the high score",           true,  cream, resultsScore,   numberLine},
    };

    for (int row = 0; row < scenarioCount; ++row)
    {
        SCOPED_TRACE(ScenarioTable[row].title);
        const std::string tag = "_" + std::to_string(row);
        // A record to show on the card, low enough for the run to beat it.
        options.highScore(ScenarioTable[row].scenePath) = 88;
        playRowToTitleCard(row, tag);
        if (HasFatalFailure())
            return;
        Frame card, cardless;
        titleCardFrames(tag, card, cardless);

        click(ScreenPoint{160, 100});
        ASSERT_TRUE(player.reaches(GameState::Aim, 300));
        run(40);
        shot("screen_aim" + tag + ".png");
        click(buttons.launch());
        player.release({0, 0});
        run(25);
        shot("screen_play" + tag + ".png");
        s.stepsLeft = std::min(s.stepsLeft, 90);
        ASSERT_TRUE(player.reaches(GameState::Results, 300));
        run(60);
        ASSERT_STREQ(s.messageText, "NEW HIGH SCORE!");
        Frame results, plain;
        resultsFrames(tag, results, plain);

        for (const Line& line : lines)
        {
            SCOPED_TRACE(line.what);
            const TextContrast c = line.results
                ? textContrast(results, plain, line.colour, int(line.top), int(std::ceil(line.top + line.height)))
                : textContrast(card, cardless, line.colour, int(line.top), int(std::ceil(line.top + line.height)));
            EXPECT_GT(c.strokes, 40u) << "the line is drawn where the layout puts it";
            EXPECT_GE(c.ratio(), readableContrast)
                << "strokes at luminance " << c.strokeLevel << ", round them " << c.aroundLevel;
        }

        click(buttons.breakdown());
        run(20);
        shot("screen_breakdown" + tag + ".png");
        click(ScreenPoint{160, 240});
        run(20);
        click(buttons.share());
        run(40);
        shot("screen_share" + tag + ".png");
        const ISprite* cell = s.owner->getImageList()->get(62);
        click(ScreenPoint{int32_t(W / 2 + cell->getWidth() / 2), int32_t(H - cell->getHeight() / 2)});   // CANCEL
        run(40);
        click(buttons.menu());
        run(40);
        shot("screen_pause" + tag + ".png");
        click(buttons.pauseRow(2));   // "Exit to Main Menu"
        ASSERT_TRUE(player.reaches(GameState::MainMenu, 100));
        player.settle();
    }
}
