// FrontEndDrawnTest.cpp: the front end as a player reads it off the screen, on the
// generated data: every scenario row shows one scenario's title, high score and preview
// together, and a click on what a row shows plays that scenario; the about page's credits
// rise in the colours and with the version text the credits file asks for.
#include "FrontEndLayout.h"
#include "FrontEndPlayer.h"
#include "GameplayWorld.h"
#include "RecordingServices.h"

#include "app/OptionsStore.h"
#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr float W = 320.0f, H = 480.0f;
constexpr ImageId scenarioRowImage = 33;
constexpr ImageId previewAtlasImage = 63;

// The game screen on the generated data, its fonts recording every line and its pictures
// recording every draw; the button styles are made again over both, so the labels and
// faces of the controls are recorded too. Played from the splash to the settled main menu.
struct DrawnFrontEnd
{
    DrawnFrontEnd()
    {
        if (!world.ready())
            return;
        services = std::make_unique<RecordingServices>(world.app());
        services->recordSprites();
        scene.owner = services.get();
        scene.createButtonStyles();
        player.run(2);
        player.click(ScreenPoint{160, 240});   // leaves the splash
        player.settle();
        layout = std::make_unique<FrontEndLayout>(scene);
        ready = scene.getState() == GameState::MainMenu;
    }

    void toScenarioList()
    {
        player.click(layout->vorpex);
        player.settle();
        player.click(layout->faceAccept);
        player.settle();
    }

    // One whole frame, with what it drew recorded from scratch.
    void recordFrame()
    {
        services->clear();
        scene.draw(world.device());
    }

    float imageHeight(ImageId id) { return float(world.app().getImageList()->get(id)->height); }
    float imageWidth(ImageId id) { return float(world.app().getImageList()->get(id)->width); }

    // Declared first so that it outlives the game screen, which reaches it as its owner.
    std::unique_ptr<RecordingServices> services;
    GameplayWorld world;
    GameScene& scene = world.scene();
    FrontEndPlayer player{scene, world.device()};
    std::unique_ptr<FrontEndLayout> layout;
    bool ready = false;
};

// The cell of the preview atlas that belongs to a row: 283 x 70 cells, left to right,
// then down, as many columns as whole cells fit the picture's width (at least one).
Rectf previewCellOf(int row, float atlasWidth)
{
    const int columns = std::max(1, int(atlasWidth / 283.0f));
    return Rectf(float(row % columns) * 283.0f, float(row / columns) * 70.0f, 283.0f, 70.0f);
}
}

// Each row of the list, from the top, is one scenario of the table in the table's order:
// its title, its own local high score and its own preview cell all lie in that row's band.
// A click on the title, or on the picture, plays the scenario the row names.
TEST(ScenarioRowsDrawn, EachRowShowsOneScenarioAndItsClickPlaysIt)
{
    enum Target { Title, Picture };
    struct ClickCase
    {
        const char* name;
        int row;
        Target target;
    };
    const ClickCase cases[] = {
        {"the first row's title",    0, Title},
        {"the second row's title",   1, Title},
        {"the first row's picture",  0, Picture},
        {"the second row's picture", 1, Picture},
    };
    for (const ClickCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DrawnFrontEnd f;
        ASSERT_TRUE(f.ready);
        OptionsStore& options = *f.world.app().getOptions();
        const char* const scores[scenarioCount] = {"1111", "2222"};
        options.highScore(ScenarioTable[0].scenePath) = 1111;
        options.highScore(ScenarioTable[1].scenePath) = 2222;
        f.toScenarioList();
        ASSERT_EQ(f.scene.getState(), GameState::ScenarioSelect);
        f.recordFrame();

        const float rowHeight = f.imageHeight(scenarioRowImage);
        const float rowLeft = (W - f.imageWidth(scenarioRowImage)) / 2;
        auto inRow = [&](int row, float y) { return y >= rowHeight * float(row) && y < rowHeight * float(row + 1); };
        std::vector<uitest::DrawCall> cells;
        for (const uitest::DrawCall& d : f.services->spriteDraws())
            if (d.sprite == imageTable[previewAtlasImage].path)
                cells.push_back(d);
        ASSERT_EQ(cells.size(), size_t(scenarioCount)) << "one preview a row";

        ScreenPoint target;
        for (int row = 0; row < scenarioCount; ++row)
        {
            SCOPED_TRACE(ScenarioTable[row].title);
            const std::vector<uitest::TextDraw> title = f.services->linesOf(3, ScenarioTable[row].title);
            const std::vector<uitest::TextDraw> score = f.services->linesOf(2, scores[row]);
            ASSERT_EQ(title.size(), 1u);
            ASSERT_EQ(score.size(), 1u);
            EXPECT_TRUE(inRow(row, title[0].y)) << "title at y " << title[0].y;
            EXPECT_TRUE(inRow(row, score[0].y)) << "high score at y " << score[0].y;
            EXPECT_GT(score[0].x, title[0].x) << "the score stands right of the title";
            int cellsInRow = 0;
            for (const uitest::DrawCall& cell : cells)
            {
                if (!inRow(row, cell.y))
                    continue;
                ++cellsInRow;
                ASSERT_TRUE(cell.hasSourceRect) << "a cell of the atlas, not the whole picture";
                const Rectf expected = previewCellOf(row, f.imageWidth(previewAtlasImage));
                EXPECT_EQ(cell.sourceRect.x, expected.x);
                EXPECT_EQ(cell.sourceRect.y, expected.y);
                EXPECT_EQ(cell.sourceRect.w, expected.w);
                EXPECT_EQ(cell.sourceRect.h, expected.h);
                EXPECT_GE(cell.x, rowLeft);
                if (row == c.row && c.target == Picture)
                    target = ScreenPoint{int32_t(cell.x), int32_t(cell.y + expected.h / 2)};
            }
            EXPECT_EQ(cellsInRow, 1) << "the row's own preview beside its title";
            if (row == c.row && c.target == Title)
            {
                // The title hangs from its anchor's bottom-left: a point just inside it.
                ASSERT_EQ(title[0].align & DF_BOTTOM, uint32_t(DF_BOTTOM));
                target = ScreenPoint{int32_t(title[0].x + 6), int32_t(title[0].y - 6)};
            }
        }

        f.player.click(target);
        EXPECT_EQ(f.scene.getState(), GameState::LoadingScenario);
        ASSERT_TRUE(f.player.reaches(GameState::Intro, 200));
        EXPECT_STREQ(currentScenarioDir, ScenarioTable[c.row].scenePath) << "the scenario the row names is played";
        EXPECT_EQ(options.setting("LastScen", -1), c.row);
    }
}

// The about page, some seconds in: the lines of the credits file rise one under the other
// from the bottom; a colour line colours the lines after it and is not shown, the version
// line shows the game's version, and no control byte ever reaches the screen.
TEST(AboutPageDrawn, TheCreditsShowInTheirColoursWithTheVersion)
{
    DrawnFrontEnd f;
    ASSERT_TRUE(f.ready);
    f.player.click(f.layout->about);
    ASSERT_EQ(f.scene.getState(), GameState::About);
    // Until the first line stands 100 px from the top.
    const IFont& font = *f.services->getFont(3);
    const float h = font.getScaledLineHeight(0.7f);
    f.player.run(int((477.0f - 100.0f) * 30.0f / 17.0f));
    f.recordFrame();
    const float firstY = 477.0f - float(f.scene.sceneClockMs - f.scene.aboutStartTime) / 30.0f;
    ASSERT_GT(firstY, 60.0f);
    ASSERT_LT(firstY, 120.0f);

    // What the file asks for, line by line, for the lines that fit the page unwrapped.
    struct Shown
    {
        int line;
        std::string text;
        uint32_t rgb;
    };
    std::vector<Shown> expected;
    {
        std::istringstream in(testsupport::readFile(f.world.scratch().path() + "/data/about.txt"));
        std::string line;
        uint32_t rgb = 0x554433;
        bool sawVersion = false;
        for (int i = 0; std::getline(in, line) && firstY + float(i) * h < 300.0f; ++i)
        {
            ASSERT_LT(font.measure(line.c_str(), 0.7f, -1), W - 16) << "the lines checked here are not wrapped";
            if (line.size() >= 8 && uint8_t(line[0]) == 0xA7 && line[1] == '#')
                rgb = uint32_t(std::stoul(line.substr(2, 6), nullptr, 16));
            else if (line.size() >= 2 && uint8_t(line[0]) == 0xA7 && line[1] == 'V')
            {
                expected.push_back({i, "QV2 0.5", rgb});
                sawVersion = true;
            }
            else if (!line.empty())
                expected.push_back({i, line, rgb});
        }
        ASSERT_TRUE(sawVersion) << "the credits show the version near their start";
        ASSERT_GE(expected.size(), 4u);
    }

    std::vector<uitest::TextDraw> credits;
    for (const uitest::TextDraw& d : f.services->font(3).draws)
    {
        EXPECT_NE(uint8_t(d.text.empty() ? 0 : d.text[0]), 0xA7) << "a control line drawn as it is";
        if (d.x == W / 2 && d.y < 300.0f)
            credits.push_back(d);
    }
    ASSERT_EQ(credits.size(), expected.size());
    for (size_t i = 0; i < credits.size(); ++i)
    {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(credits[i].text, expected[i].text);
        EXPECT_EQ(uint32_t(credits[i].colour.r) << 16 | uint32_t(credits[i].colour.g) << 8 | credits[i].colour.b,
                  expected[i].rgb);
        EXPECT_EQ(credits[i].colour.a, 255);
        EXPECT_NEAR(credits[i].y, firstY + float(expected[i].line) * h, 0.01f);
        EXPECT_EQ(credits[i].align, uint32_t(DF_CENTER_X));
        EXPECT_FLOAT_EQ(credits[i].scale, 0.7f);
    }
}
