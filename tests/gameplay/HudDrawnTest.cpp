// HudDrawnTest.cpp: the HUD of a run as a player sees it, on the generated data through
// the real mouse handlers, ticks and frames: the share screen closes back onto a working
// second row of buttons, the toast stands and then fades on its curve, and the results'
// hints stand back for the breakdown panel. Places come from the pictures' sizes.
#include "FrontEndPlayer.h"
#include "GameplayWorld.h"
#include "RecordingServices.h"

#include "game/GameApp.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/TutorialHints.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace irr;

namespace
{
constexpr float W = 320.0f, H = 480.0f;

// Pictures of the second row's buttons (each with its pressed face) and the share grid's.
const std::set<ImageId> freezePictures = {45, 46, 49, 50};   // the frozen toggle blinks 49/50
const std::set<ImageId> replayPictures = {47, 48};
const std::set<ImageId> sharePictures = {41, 42};
const std::set<ImageId> breakdownPictures = {53, 54};
constexpr ImageId freezeImage = 46, replayImage = 48, shareImage = 42, breakdownImage = 54;
constexpr ImageId launchImage = 44, shareCellImage = 62;
constexpr float breakdownRise = 56.0f;
constexpr ImageId hintFrameImage = 71;

class HudDrawn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        images = world.app().getImageList();
        recordSounds(world.app());
        services = std::make_unique<RecordingServices>(world.app());
        services->recordSprites();
        scene().owner = services.get();
        scene().createButtonStyles();   // the controls' faces recorded too
        scene().tutorialOverlay.init(services->getFont(2), services->getImageList());
        scene().keyDown(keyPress(KEY_SPACE));   // out of the splash: a run reset leads to Aim
        tick();
        ASSERT_EQ(scene().getState(), GameState::Aim);
        tick(40);
    }

    GameScene& scene() { return world.scene(); }
    void tick(int n = 1) { player.run(n); }
    void click(ScreenPoint p) { player.click(p); }
    void frame()
    {
        services->clear();
        scene().draw(world.device());
    }

    float w(ImageId id) const { return float(images->get(id)->width); }
    float h(ImageId id) const { return float(images->get(id)->height); }
    ScreenPoint middle(float x, float y, ImageId id) const
    {
        return ScreenPoint{int32_t(x + w(id) / 2), int32_t(y + h(id) / 2)};
    }

    // Where the second row stands once it has slid in: its bottom edge 1 px below the screen.
    float rowTop() const { return H - h(freezeImage) + 1; }
    ScreenPoint freezeButton() const { return middle(0, rowTop(), freezeImage); }
    ScreenPoint replayButton() const { return middle(0, rowTop(), replayImage); }
    ScreenPoint shareButton() const { return middle(W - w(shareImage), rowTop(), shareImage); }
    ScreenPoint breakdownButton() const { return middle(W - w(breakdownImage), rowTop() - breakdownRise, breakdownImage); }
    // The share grid up: two rows of two cells, the lower row on the bottom edge.
    ScreenPoint shareCell(int column, int row) const
    {
        const float cw = w(shareCellImage), ch = h(shareCellImage);
        return middle(W / 2 - cw + float(column) * cw, H - 2 * ch + float(row) * ch, shareCellImage);
    }

    // Whether the last frame drew one of these pictures with its top-left corner at (x, y).
    bool drewAt(const std::set<ImageId>& pictures, float x, float y) const
    {
        for (const uitest::DrawCall& d : services->spriteDraws())
            for (ImageId id : pictures)
                if (d.sprite == imageTable[id].path && d.x == x && d.y == y)
                    return true;
        return false;
    }

    void launchAndFly()
    {
        click(middle(W / 2 - w(launchImage) / 2, H - h(launchImage) + 1, launchImage));
        ASSERT_EQ(scene().getState(), GameState::Play);
        tick(25);
    }
    void flyToResults()
    {
        scene().stepsLeft = std::min(scene().stepsLeft, 90);
        for (int i = 0; i < 200 && scene().getState() != GameState::Results; ++i)
            tick();
        ASSERT_EQ(scene().getState(), GameState::Results);
        tick(35);
    }

    // Declared first so that it outlives the game screen, which reaches it as its owner.
    std::unique_ptr<RecordingServices> services;
    GameplayWorld world;
    FrontEndPlayer player{world.scene(), world.device()};
    const ImageList* images = nullptr;   // the game's own pictures, for their sizes
};
}

// However the share screen is closed, the second row slides back in and works: in Play
// the freeze toggle and the share button, in Results the replay, share and breakdown
// buttons, each drawn at its place and acting there.
TEST_F(HudDrawn, ClosingTheShareScreenBringsTheSecondRowBack)
{
    enum Closer { Post, Save, Cancel };
    struct CloseCase
    {
        const char* name;
        bool inResults;
        Closer closer;
    };
    const CloseCase cases[] = {
        {"play, closed by the post button",       false, Post},
        {"play, closed by the save button",       false, Save},
        {"play, closed by cancel",                false, Cancel},
        {"results, closed by the post button",    true,  Post},
        {"results, closed by the save button",    true,  Save},
        {"results, closed by cancel",             true,  Cancel},
    };
    for (const CloseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        launchAndFly();
        if (c.inResults)
            flyToResults();
        const ScreenPoint closers[] = {shareCell(0, 0), shareCell(1, 0), shareCell(1, 1)};

        for (int round = 0; round < 2; ++round)   // opened again from the row it came back to
        {
            SCOPED_TRACE(round == 0 ? "first share" : "second share");
            click(shareButton());
            ASSERT_EQ(scene().shareFade.getTarget(), 1.0f) << "the share button works";
            tick(35);
            frame();
            EXPECT_FALSE(drewAt(sharePictures, W - w(shareImage), rowTop())) << "the row has left with the HUD";
            click(closers[c.closer]);
            ASSERT_EQ(scene().shareFade.getTarget(), 0.0f);
            tick(35);
            frame();
            EXPECT_EQ(scene().secondaryButtonsSlide.getValue(), 1.0f);
            EXPECT_TRUE(drewAt(sharePictures, W - w(shareImage), rowTop())) << "share";
            if (c.inResults)
            {
                EXPECT_TRUE(drewAt(replayPictures, 0, rowTop())) << "replay";
                EXPECT_TRUE(drewAt(breakdownPictures, W - w(breakdownImage), rowTop() - breakdownRise)) << "breakdown";
            }
            else
            {
                EXPECT_TRUE(drewAt(freezePictures, 0, rowTop())) << "freeze";
            }
        }

        ASSERT_TRUE(scene().simulationPaused) << "sharing froze the run";
        if (c.inResults)
        {
            click(breakdownButton());
            EXPECT_EQ(scene().breakdownFade.getTarget(), 1.0f) << "the breakdown button works";
            tick(20);
            click(ScreenPoint{160, 240});   // closes the panel
            tick(20);
            click(replayButton());
            EXPECT_EQ(scene().getState(), GameState::Replay) << "the replay button works";
        }
        else
        {
            click(freezeButton());
            EXPECT_FALSE(scene().simulationPaused) << "the freeze toggle lets the frozen run go on";
            EXPECT_EQ(scene().getState(), GameState::Play);
        }
        // A fresh Aim for the next case.
        scene().keyDown(keyPress(KEY_SPACE));
        tick(45);
        ASSERT_EQ(scene().getState(), GameState::Aim);
    }
}

// The toast stands fully opaque for 2250 ms, then fades out linearly over the last 750 ms
// of its three seconds, and is gone after them; timed from the tick it was shown in.
TEST_F(HudDrawn, TheToastStandsThenFadesOutOnItsCurve)
{
    struct FadeCase
    {
        uint32_t ms;   // after it was shown
        int alpha;     // -1: not drawn
    };
    const FadeCase cases[] = {
        {17, 255}, {1000, 255}, {2200, 255},
        {2400, 204},   // a fifth of the way through the fade: 4/5 left
        {2625, 127},   // half way
        {2850, 51},
        {2990, 3},
        {3000, -1}, {3500, -1}, {8000, -1},
    };
    GameScene& s = scene();
    const char* const text = "Toast";
    const uint32_t shownAt = player.clockMs;   // the tick that last ran
    s.showToast(text);
    for (const FadeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ms << " ms after it was shown");
        s.update(int(shownAt + c.ms));
        frame();
        const std::vector<uitest::TextDraw> lines = services->linesOf(3, text);
        if (c.alpha < 0)
        {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].colour.a, c.alpha, 1);
        EXPECT_EQ(lines[0].x, W / 2);
    }
}

// In Results the hints give way to the breakdown panel: while it is up (from a tenth of
// its fade on) none is drawn, neither text nor frame nor icon; once it is closed they come
// back when the player has left the mouse alone long enough.
TEST_F(HudDrawn, ResultsHintsStandBackForTheBreakdownPanel)
{
    GameScene& s = scene();
    launchAndFly();
    flyToResults();
    // The first hint of the results: the one about the breakdown button itself.
    const TutorialHint& first = TutorialHintScripts[1][1];
    ASSERT_EQ(first.kind, uint32_t(HintText));
    const uint32_t due = (first.fadeInEnd + first.fadeOutStart) / 2;
    auto hintsDrawn = [&]() {
        frame();
        int shown = int(services->linesOf(2, first.text()).size());
        for (const uitest::DrawCall& d : services->spriteDraws())
            if (d.sprite == imageTable[hintFrameImage].path || d.sprite == imageTable[72].path)
                ++shown;
        return shown;
    };
    s.tutorialOverlay.startTimeMs = s.sceneClockMs - due;
    ASSERT_GT(hintsDrawn(), 0) << "due, with the panel closed";

    struct PanelCase
    {
        float fade;
        bool hints;
    };
    const PanelCase cases[] = {{0.0f, true}, {0.09f, true}, {0.1f, false}, {0.5f, false}, {1.0f, false}};
    for (const PanelCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "panel at " << c.fade);
        s.breakdownFade.set(c.fade);
        EXPECT_EQ(hintsDrawn() > 0, c.hints);
    }
    s.breakdownFade.set(0.0f);

    // The player opens the panel and reads it for a while; no hint covers it.
    click(breakdownButton());
    ASSERT_EQ(s.breakdownFade.getTarget(), 1.0f);
    for (uint32_t waited = 0; waited < 8000; waited += 17 * 20)
    {
        tick(20);
        EXPECT_EQ(hintsDrawn(), 0) << waited << " ms with the panel up";
    }
    click(ScreenPoint{160, 240});
    tick(int(due / 17) + 1);
    EXPECT_GT(hintsDrawn(), 0) << "closed, the hints play again";
}
