// PlayRendererTest.cpp: whole frames of the run states and the splash, drawn by the game
// screen's own GameScene::draw on the null driver: what they do to the pointer nodes, and
// the values a player reads off them (score, countdown, combo badge, ghost score, title
// card, results message), read from recording fonts and interface images.
#include "GameplayWorld.h"
#include "RecordingServices.h"

#include "app/OptionsStore.h"
#include "game/GameApp.h"
#include "gameplay/PointerPose.h"
#include "gameplay/ScenarioTable.h"
#include "screens/ImageList.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{
class PlayRenderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        services = std::make_unique<RecordingServices>(world.app());
        services->recordSprites();
        GameScene& s = scene();
        s.owner = services.get();
        s.loadScenario("data/scene1");
        s.state = s.requestedState = GameState::Play;
        s.previousState = GameState::Aim;
        s.hudFade.set(1.0f);
        s.backdropFade.set(1.0f);
        s.stepsLeft = 0;
    }

    GameScene& scene() { return world.scene(); }

    // One whole frame as the main loop draws it; returns the primitives it drew.
    u32 frame()
    {
        services->clear();
        scene().draw(world.device());
        return world.device()->getVideoDriver()->getPrimitiveCountDrawn();
    }

    std::vector<uitest::TextDraw> lines(int font, const std::string& text) { return services->linesOf(font, text); }
    std::vector<uitest::DrawCall> spriteDraws(const std::string& path)
    {
        std::vector<uitest::DrawCall> found;
        for (const uitest::DrawCall& d : services->spriteDraws())
            if (d.sprite == path)
                found.push_back(d);
        return found;
    }
    float lineHeight(int font) { return float(world.app().getFont(font)->getLineHeight()); }

    std::unique_ptr<RecordingServices> services;   // outlives the game screen, its owner
    GameplayWorld world;
};

video::SColor firstColour(scene::IMeshSceneNode* node)
{
    return static_cast<video::S3DVertex*>(node->getMesh()->getMeshBuffer(0)->getVertices())[0].Color;
}
}

// Every frame puts the pointer on the pick, turned against the push, sized and tinted by
// the strength of the moment.
TEST_F(PlayRenderer, PointerFollowsThePickAndTheStrength)
{
    GameScene& s = scene();
    ASSERT_NE(s.pointerRoot, nullptr);
    ASSERT_NE(s.pointerGlow, nullptr);
    ASSERT_NE(s.pointerCursor, nullptr);
    s.pickPoint.set(0.5f, 3.0f, -1.0f);
    s.pushDirection = core::vector3df(1, -1, 0).normalize();
    for (float strength : {0.0f, 1.0f, 0.25f})
    {
        SCOPED_TRACE(strength);
        s.pushStrength = strength;
        frame();
        const core::matrix4 expected = pointerTransform(s.pickPoint, s.pushDirection);
        EXPECT_TRUE(s.pointerRoot->getRelativeTransformationMatrix().equals(expected, 1e-6f));
        const core::vector3df arrow = pointerArrowScale(strength);
        EXPECT_EQ(s.pointerArrow->getScale(), arrow);
        EXPECT_EQ(s.pointerOutline->getScale(), arrow);
        EXPECT_EQ(s.pointerGlow->getScale(), arrow * 0.5f);
        EXPECT_EQ(s.pointerCursor->getScale(), arrow * 0.5f);
        EXPECT_EQ(firstColour(s.pointerGlow).color, pointerGlowColour(strength).color);
        EXPECT_EQ(firstColour(s.pointerCursor).color, pointerCursorColour(strength).color);
    }
}

// The score in the top-right corner, rounded; it fades out under the breakdown panel.
TEST_F(PlayRenderer, ScoreShowsRoundedInTheCorner)
{
    struct Case
    {
        const char* name;
        double score;
        float breakdown;
        const char* text;
        int alpha;
    };
    const Case cases[] = {
        {"rounded down", 12344.49, 0.0f, "12344", 255},
        {"rounded up", 12344.5, 0.0f, "12345", 255},
        {"under a half-open panel", 808.0, 0.5f, "808", 127},
        {"under the open panel", 808.0, 1.0f, "808", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene().shownScore = c.score;
        scene().score = c.score;
        scene().breakdownFade.set(c.breakdown);
        frame();
        const std::vector<uitest::TextDraw> score = lines(0, c.text);
        ASSERT_EQ(score.size(), 1u);
        EXPECT_EQ(score[0].x, 312.0f);
        EXPECT_EQ(score[0].y, 2.0f);
        EXPECT_EQ(score[0].align, uint32_t(DF_RIGHT));
        EXPECT_EQ(score[0].colour.a, c.alpha);
    }
}

// The last 180 steps count down: each digit large and opaque right after its second
// begins, shrinking to half size and fading over the next 60 steps; nothing before, after,
// under the pause menu or while the share screen is up or fading.
TEST_F(PlayRenderer, CountdownDigitInTheLastThreeSeconds)
{
    struct Case
    {
        const char* name;
        int stepsLeft;
        bool pauseOpen;
        float share;
        const char* digit;   // null: no countdown
        float scale;
        int alpha;
    };
    const Case cases[] = {
        {"181 left", 181, false, 0.0f, nullptr, 0, 0},
        {"180 left: a transparent 3 at half size", 180, false, 0.0f, "3", 0.5f, 0},
        {"179 left: an almost opaque 3", 179, false, 0.0f, "3", 0.5f + 59.0f / 60.0f, 250},
        {"150 left", 150, false, 0.0f, "3", 1.0f, 127},
        {"120 left: 2", 120, false, 0.0f, "2", 0.5f, 0},
        {"61 left", 61, false, 0.0f, "2", 0.5f + 1.0f / 60.0f, 4},
        {"60 left: 1", 60, false, 0.0f, "1", 0.5f, 0},
        {"1 left", 1, false, 0.0f, "1", 0.5f + 1.0f / 60.0f, 4},
        {"none left", 0, false, 0.0f, nullptr, 0, 0},
        {"under the pause menu", 100, true, 0.0f, nullptr, 0, 0},
        {"share screen fading", 100, false, 0.01f, nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene().stepsLeft = c.stepsLeft;
        scene().pauseMenuOpen = c.pauseOpen;
        scene().shareFade.set(c.share);
        frame();
        const std::vector<uitest::TextDraw> dot = lines(0, ".");
        if (!c.digit)
        {
            EXPECT_TRUE(dot.empty());
            continue;
        }
        ASSERT_EQ(dot.size(), 1u);
        EXPECT_EQ(dot[0].x, 160.0f);
        EXPECT_EQ(dot[0].y, 160.0f);
        EXPECT_EQ(dot[0].colour.a, 255);
        const std::vector<uitest::TextDraw> digit = lines(0, c.digit);
        ASSERT_EQ(digit.size(), 1u) << "exactly one digit, the right one";
        EXPECT_EQ(digit[0].x, 160.0f);
        EXPECT_EQ(digit[0].y, 160.0f);
        EXPECT_EQ(digit[0].align, uint32_t(DF_CENTER_X | DF_CENTER_Y));
        EXPECT_NEAR(digit[0].scale, c.scale, 1e-5f);
        EXPECT_EQ(digit[0].colour.a, c.alpha);
    }
}

// The combo badge: the chain's cell of the multipliers sheet, one pixel inset, right of the
// pending bonus; no badge without a chain, and the event feed starts below the combo line.
TEST_F(PlayRenderer, ComboBadgeShowsTheChainsCellAndBonus)
{
    ISprite* sheet = world.app().getImageList()->get(66);
    ASSERT_NE(sheet, nullptr);
    const float d = float(int(sheet->getHeight()) / 2);
    const int columns = int(sheet->getWidth()) / int(d);
    ASSERT_EQ(columns * 2, 8) << "the sheet holds the eight combo cells";
    const float l0 = lineHeight(0);
    struct Case
    {
        int combo;
        int bonus;
        int column, row;
    };
    // A chain longer than the sheet (the rules stop at 8) keeps the last badge.
    const Case cases[] = {{1, 1000, 0, 0}, {3, 6000, 2, 0}, {4, 10000, 3, 0}, {5, 15000, 0, 1}, {8, 36000, 3, 1},
                          {12, 44000, 3, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.combo);
        scene().combo = c.combo;
        scene().pendingBonus = c.bonus;
        frame();
        const std::vector<uitest::DrawCall> badge = spriteDraws("data/multipliers.png");
        ASSERT_EQ(badge.size(), 1u);
        ASSERT_TRUE(badge[0].hasRegion);
        EXPECT_EQ(badge[0].region.x, float(c.column) * d + 1.0f);
        EXPECT_EQ(badge[0].region.y, float(c.row) * d + 1.0f);
        EXPECT_EQ(badge[0].region.w, d - 2.0f);
        EXPECT_EQ(badge[0].region.h, d - 2.0f);
        EXPECT_EQ(badge[0].x, 312.0f);
        EXPECT_EQ(badge[0].y, 2.0f + l0 + 0.5f * l0);
        const std::vector<uitest::TextDraw> bonus = lines(0, "+" + std::to_string(c.bonus));
        ASSERT_EQ(bonus.size(), 1u);
        EXPECT_EQ(bonus[0].x, 312.0f - d);
        EXPECT_EQ(bonus[0].scale, 0.75f);
    }
    scene().combo = 0;
    frame();
    EXPECT_TRUE(spriteDraws("data/multipliers.png").empty());
    EXPECT_TRUE(lines(0, "+44000").empty());
}

// At the end of a run the final score flashes up from the score's place, growing to
// double size as it fades; the breakdown panel does not fade it.
TEST_F(PlayRenderer, GhostOfTheFinalScore)
{
    GameScene& s = scene();
    s.state = s.requestedState = GameState::Results;
    s.previousState = GameState::Play;
    s.finalScore = 4567.5;
    s.shownScore = 1.0;
    s.breakdownFade.set(1.0f);
    struct Case
    {
        float flash;
        float scale;
        int alpha;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 128}, Case{0.5f, 1.5f, 64}, Case{0.0f, 0.0f, -1}})
    {
        SCOPED_TRACE(c.flash);
        s.resultsFlash.set(c.flash);
        frame();
        std::vector<uitest::TextDraw> ghost;
        for (const uitest::TextDraw& line : lines(0, "4568"))
            if (line.y == 2.0f)
                ghost.push_back(line);
        if (c.alpha < 0)
        {
            EXPECT_TRUE(ghost.empty());
            continue;
        }
        ASSERT_EQ(ghost.size(), 1u);
        EXPECT_EQ(ghost[0].x, 312.0f);
        EXPECT_EQ(ghost[0].scale, c.scale);
        EXPECT_EQ(ghost[0].colour.a, c.alpha);
    }
}

// The intro's title card: the scenario's title, and its record when it has one, rising
// from the bottom edge as the card fades in.
TEST_F(PlayRenderer, TitleCardShowsTheScenarioAndItsRecord)
{
    GameScene& s = scene();
    s.state = s.requestedState = GameState::Intro;
    s.previousState = GameState::LoadingScenario;
    s.hudFade.set(0.0f);
    const ScenarioEntry& row = ScenarioTable[getScenarioIndex()];
    IFont* labels = world.app().getFont(3);
    IFont* digits = world.app().getFont(0);
    struct Case
    {
        const char* name;
        float card;
        uint32_t record;
    };
    const Case cases[] = {{"risen, with a record", 1.0f, 23456}, {"half risen", 0.5f, 23456}, {"no record", 1.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.introCardFade.set(c.card);
        world.app().getOptions()->highScore(row.scenePath) = c.record;
        frame();
        const float ts = 2.0f - c.card;
        const float hs = 1.5f - c.card;
        const float top = 480.0f - c.card * (labels->getScaledLineHeight(ts) + labels->getScaledLineHeight(hs) +
                                             digits->getScaledLineHeight(hs) + 90.0f);
        const int alpha = int(c.card * c.card * 255.0f);
        const std::vector<uitest::TextDraw> title = lines(3, row.title);
        ASSERT_EQ(title.size(), 1u);
        EXPECT_FLOAT_EQ(title[0].y, top);
        EXPECT_EQ(title[0].scale, ts);
        EXPECT_EQ(title[0].colour.a, alpha);
        const std::vector<uitest::TextDraw> label = lines(3, "High Score:");
        std::vector<uitest::TextDraw> record;
        for (const uitest::TextDraw& line : lines(0, std::to_string(c.record)))
            if (line.y > top)   // not the score in the corner
                record.push_back(line);
        if (c.record == 0)
        {
            EXPECT_TRUE(label.empty());
            EXPECT_TRUE(record.empty());
            continue;
        }
        ASSERT_EQ(label.size(), 1u);
        ASSERT_EQ(record.size(), 1u);
        const float labelY = top + labels->getScaledLineHeight(ts) + 8.0f;
        EXPECT_FLOAT_EQ(label[0].y, labelY);
        EXPECT_FLOAT_EQ(record[0].y, labelY + labels->getScaledLineHeight(hs) + 4.0f);
        EXPECT_EQ(record[0].scale, hs);
    }
}

// At the end of a run the HUD shows the message and the scenario's stored record, and a
// snapshot frame leaves both out.
TEST_F(PlayRenderer, ResultsShowTheMessageAndTheHighScore)
{
    GameScene& s = scene();
    s.state = s.requestedState = GameState::Results;
    s.previousState = GameState::Play;
    s.owner->getOptions()->highScore("data/scene1") = 4321;
    s.messageText = "WAT?!";
    s.messageFade.set(1.0f);
    frame();
    const std::vector<uitest::TextDraw> message = lines(3, "WAT?!");
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].scale, 0.5f);
    EXPECT_EQ(message[0].y, world.app().getFont(0)->getScaledLineHeight(1.0f) + 2.0f);
    EXPECT_FLOAT_EQ(message[0].x, 320.0f - 10.0f - world.app().getFont(3)->measure("WAT?!", 0.5f, -1));
    ASSERT_EQ(lines(3, "High Score:").size(), 1u);
    const std::vector<uitest::TextDraw> record = lines(0, "4321");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].x, 160.0f);
    EXPECT_EQ(record[0].colour.a, 255);

    s.messageFade.set(0.5f);
    frame();
    EXPECT_EQ(lines(0, "4321").at(0).colour.a, 127) << "it fades with the message";

    screenshotRequested = true;
    frame();   // the frame writes the snapshot and clears the request
    EXPECT_FALSE(screenshotRequested);
    EXPECT_TRUE(lines(3, "WAT?!").empty()) << "a snapshot leaves the HUD text out";
    EXPECT_TRUE(lines(0, "4321").empty());
}

// The splash picture is one quad while it is loaded; once unloaded the frame draws no 2-D.
TEST_F(PlayRenderer, SplashDrawsItsPictureWhileLoaded)
{
    GameScene& s = scene();
    s.state = s.requestedState = GameState::Splash;
    s.splashFade.set(0.5f);
    frame();
    const std::vector<uitest::DrawCall> splash = spriteDraws("data/splash.png");
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_EQ(splash[0].x, 160.0f);
    EXPECT_EQ(splash[0].y, 240.0f);
    services->getImageList()->unload(SplashImageId);
    frame();
    EXPECT_TRUE(services->spriteDraws().empty());
}
