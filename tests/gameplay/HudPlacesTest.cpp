// HudPlacesTest.cpp: where the in-game HUD, the pause menu and the share screen put their
// controls and lines while they slide, and where the power meter is built as it rides on
// the launch button, against the layout rules worked out here from the pictures' sizes in
// the generated data, at slide values 0, 0.25, 0.5 and 1, recorded headless control by
// control.
#include "GameplayWorld.h"
#include "ScreenRecorder.h"

#include "app/OptionsStore.h"
#include "app/ShareServices.h"
#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "screens/FaceDisc.h"
#include "screens/PowerMeter.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float W = 320.0f;
constexpr float H = 480.0f;
constexpr float labelScale = 17.0f / 30.0f;
const char* const helpLabel = "Disable help messages";
const char* const resultMessage = "NEW HIGH SCORE!";
const char* const highScoreTitle = "High Score:";
constexpr uint32_t storedHighScore = 24680;

// Interface pictures by ImageId.
enum Picture : int
{
    MenuButton = 4,
    Checkbox = 8,
    BackFace = 13,
    ShareFace = 42,
    LaunchFace = 44,
    FreezeFace = 46,
    ReplayFace = 48,
    ResumeFace = 50,
    BreakdownFace = 54,
    CancelFace = 56,
    PostFace = 58,
    MailFace = 60,
    SaveFace = 62,
};

// One moment of a run's interface: the state, the state the second row belongs to and
// the tweens.
struct HudCase
{
    const char* name;
    // The two differ when a row outlasts its state: with Aim and Results the launch button is
    // already back while replay, share and breakdown are still sliding out. With Intro as the
    // row's state no second row is expected.
    GameState state, buttons;
    // Each tween runs from 0, fully out or invisible, to 1, fully in. The rules use the value as a
    // plain factor, so 0.25 means a quarter of the way.
    float hud;              // hudFade
    float second;           // secondaryButtonsSlide
    float breakdownSlide;   // breakdownButtonSlide
    float breakdown;        // breakdownFade
    float pause;            // pauseMenuSlide
    bool pauseOpen;
    bool blink;             // frozen, in the half second the toggle shows its resume picture
    float share;            // shareFade
    float message;          // messageFade
};

// The HUD's, the pause menu's and the share screen's layout rules, from the pictures'
// sizes and the fonts.
class HudRules
{
public:
    // Keeps references to the sizes, the fonts and the case, so all of them must outlive this
    // object. The constructor settles what the build methods share: the help option's height,
    // whether the pause menu shows, and how far in both rows of buttons are.
    HudRules(const PictureSizes& sizes, IFont& labels, IFont& digits, const HudCase& c)
        : P(sizes), labels(labels), digits(digits), c(c)
    {
        int lines = 0;
        // Fills in the line count as well as the height. A label that wrapped would make the help
        // option taller and move the rows below it, so the count is checked before anything is
        // placed.
        helpHeight = helpOptionHeightByRule(P, labels, lines);
        EXPECT_EQ(lines, 1) << "the rules below place the help option's label as one line";

        // Both halves are needed: at the moment of opening the menu is open with its slide still
        // at 0, and while closing it is no longer open but its slide is above 0.
        pauseShown = c.pauseOpen || c.pause > 0.0f;
        // How far the HUD shows: the pause menu pushes it out as it comes in.
        f = pauseShown ? (isFrontEndState(c.state) ? 0.0f : 1.0f - c.pause) : c.hud;
        // The second row follows the pause menu only if it belongs to the current state: over Play
        // at pause 0.5 this gives 0.5, but in Aim with a row from Intro it gives 0. Without the
        // pause menu the row's own tween decides.
        g = pauseShown ? (c.buttons == c.state ? 1.0f - c.pause : 0.0f) : c.second;
        // At f = 0 the top is at 481, just under the 480 px screen; at f = 1 the button's bottom
        // edge is there instead, so its last pixel row is cut off.
        launchTop = H - P.h(LaunchFace) * f + 1.0f;
    }

    void build()
    {
        // The pause menu is part of the HUD pass, so a HUD at 0 leaves it out too. The two blocks
        // are not exclusive: halfway into sharing, HUD and share grid are both expected.
        if (c.hud > 0.0f)
            buildHud();
        if (c.share > 0.0f)
            buildShare();
    }

    // Where the power meter's ring is centred: it rides on the launch button.
    float meterCentreY() const { return P.h(LaunchFace) * (1.0f - f) + 1.0f + 407.0f; }

    std::vector<ExpectedControl> controls;
    std::vector<ExpectedLine> lines;

private:
    // Lists what the HUD pass should hold, pause menu and result lines included. The corner button
    // moves with hudFade itself, the launch button with f and the second row with g, so one case
    // can have them at different points.
    void buildHud()
    {
        const float corner = -P.h(BackFace) * (1.0f - c.hud);   // the menu button slides up out of the corner
        const float launchX = W / 2.0f - P.w(LaunchFace) / 2.0f;
        const float rowTop = H - P.h(FreezeFace) * g + 1.0f;
        // Cut to a whole pixel, unlike launchX: a button 205 px wide would give 57.5 and so stand
        // at 57.
        const float column = std::trunc(W / 2.0f - P.w(MenuButton) / 2.0f);
        const float step = P.h(MenuButton) + 6.0f;
        // At pause 1 the menu starts 40 px down. At 0 the 40 cancels out and the top is minus the
        // height of the help option and three rows, so the whole block sits just above the screen.
        const float menuTop = 40.0f - (1.0f - c.pause) * (40.0f + helpHeight + 3.0f * step);

        ExpectedControl menu = face("menu button", "main", StyleBack, BackFace, corner, corner);
        if (!c.pauseOpen)
        {
            ExpectedControl hitOnly = menu;
            hitOnly.name = "menu button, hit-tested first";
            // The same rectangle is listed twice while the pause menu is closed: this entry comes
            // before the other controls and takes no part in drawing, and the visible button is
            // added near the end.
            hitOnly.drawing = false;
            add(hitOnly);
        }
        // Any fade above 0 is enough for the closer to cover the full screen, so it is expected
        // while the panel is still coming up.
        if (c.breakdown > 0.0f)
            add(area("breakdown closer", "main", StyleTextLink, Rectf(0, 0, W, H)));
        if (pauseShown)
        {
            // Depends on the menu being open, not just visible: while it slides away the help
            // option and rows are still expected, but this button is not.
            if (c.pauseOpen)
                add(face("pause menu back", "pause", StyleBack, BackFace, corner, corner));
            add(area("lighting spot", "pause", -1, Rectf(152, 0, 16, 15)));
            add(face("help option", "pause", StyleCheckbox, Checkbox, column, menuTop));
            // This text is checked as a loose line and not as the checkbox's own label. It starts
            // 6 px right of the box, and half its line height is taken off to centre it on the
            // box.
            lines.push_back({"help label", 3, helpLabel, column + P.w(Checkbox) + 6.0f,
                             menuTop + P.h(Checkbox) / 2.0f - labels.getScaledLineHeight(0.7f) / 2.0f, 0, 0.7f});
            const char* const rows[] = {"Select Scenario", "Resume", "Exit to Main Menu"};
            for (int row = 0; row < 3; ++row)
                add(labelled(face(rows[row], "pause", StyleMenuButton, MenuButton, column,
                                  menuTop + helpHeight + float(row) * step),
                             rows[row], 3, 20, 0, 0, 1.0f));
        }
        // Launch and reset share one picture and one place; only the style slot and the text tell
        // them apart.
        if (c.state == GameState::Aim)
            add(labelled(face("launch", "main", StyleHudLaunch, LaunchFace, launchX, launchTop), "VORPEX", 1, 20, 0, 10,
                         1.0f));
        else
            add(labelled(face("reset", "main", StyleHudReset, LaunchFace, launchX, launchTop), "RESET", 1, 20, 0, 10,
                         1.0f));
        // The order of the tests matters: a Replay state gets the freeze toggle even if the row's
        // state is Results. The replay button is left for a Results row in any other state,
        // including Aim while the old row leaves.
        if (c.buttons == GameState::Play || c.state == GameState::Replay)
            add(c.blink ? face("freeze, blinking", "main", StyleHudResume, ResumeFace, 0, rowTop)
                        : face("freeze", "main", StyleHudFreeze, FreezeFace, 0, rowTop));
        else if (c.buttons == GameState::Results)
            add(face("replay", "main", StyleHudReplay, ReplayFace, 0, rowTop));
        if (c.buttons == GameState::Play || c.buttons == GameState::Replay || c.buttons == GameState::Results)
            add(face("share", "main", StyleHudShare, ShareFace, W - P.w(ShareFace), rowTop));
        // Two slides add up here. Sideways, breakdownSlide 0 puts the button's left edge at 320,
        // off the screen, and 1 puts it flush right. Upwards, its 56 px distance from the row
        // grows with g, so at g = 0.25 it stands 14 px above rowTop.
        if (c.buttons == GameState::Results)
            add(face("breakdown", "main", StyleHudBreakdown, BreakdownFace,
                     W - P.w(BreakdownFace) + P.w(BreakdownFace) * (1.0f - c.breakdownSlide), rowTop - 56.0f * g));
        add(menu);
        add(area("debug spot", "main", -1, Rectf(310, 0, 10, 10)));

        // The result message slides out to the right with the HUD; the high score stands
        // in the middle.
        if (c.message > 0.0f)
        {
            // Close to f, but under the pause menu only MainMenu forces 0, where f asks
            // isFrontEndState.
            const float s = pauseShown ? (c.state == GameState::MainMenu ? 0.0f : 1.0f - c.pause) : c.hud;
            // At s = 1 the text ends 10 px short of the right edge; at s = 0 it starts at 320,
            // just outside. The message fade decides only whether the line is expected, not where.
            lines.push_back({"message", 3, resultMessage, W - (10.0f + labels.measure(resultMessage, 0.5f, -1)) * s,
                             digits.getScaledLineHeight(1.0f) + 2.0f, 0, 0.5f});
            // DF_CENTER_X makes x the middle of the text, so no width is measured, and neither
            // high score line moves with s.
            lines.push_back({"high score title", 3, highScoreTitle, W / 2.0f, 200.0f, DF_CENTER_X, 0.5f});
            lines.push_back({"high score", 0, std::to_string(storedHighScore), W / 2.0f,
                             200.0f + labels.getScaledLineHeight(0.5f) + 3.0f, DF_CENTER_X, 0.5f});
        }
    }

    // The share screen: a 2 x 2 grid of the save button's size, rising from below until
    // its lower row stands on the bottom edge.
    void buildShare()
    {
        // The save picture's size, cut to whole pixels, spaces the cells, while each control keeps
        // its own picture's size.
        const float w = std::trunc(P.w(SaveFace)), h = std::trunc(P.h(SaveFace));
        // At share 0.25 the grid's top is half a cell above the bottom edge, at 0.5 the upper row
        // is in, and at 1 both rows are.
        const float top = H - 2.0f * h * c.share;
        add(labelled(face("post", "main", StyleSharePost, PostFace, W / 2.0f - w, top), "TO FACEBOOK", 3, 4, 0, 8,
                     labelScale));
        add(labelled(face("save", "main", StyleShareSave, SaveFace, W / 2.0f, top), "SAVE TO PHOTOS", 3, 4, 0, 8,
                     labelScale));
        // Without mail this cell stays empty and cancel keeps its place on the right.
        if (isMailAvailable())
            add(labelled(face("mail", "main", StyleShareMail, MailFace, W / 2.0f - w, top + h), "SEND EMAIL", 3, 4, 0, 8,
                         labelScale));
        add(labelled(face("cancel", "main", StyleShareCancel, CancelFace, W / 2.0f, top + h), "CANCEL", 3, 4, 0, 8,
                     labelScale));
    }

    ExpectedControl face(const std::string& name, const char* gui, int slot, int picture, float x, float y) const
    {
        ExpectedControl e = area(name, gui, slot, Rectf(x, y, P.w(picture), P.h(picture)));
        e.picture = picture;
        return e;
    }
    static ExpectedControl area(const std::string& name, const char* gui, int slot, const Rectf& rect)
    {
        ExpectedControl e;
        e.name = name;
        e.gui = gui;
        e.slot = slot;
        e.rect = rect;
        return e;
    }
    // Takes the control by value and returns it with a label. The anchors are worked out from its
    // rectangle, so that must be set first, as face() and area() do.
    static ExpectedControl labelled(ExpectedControl e, const std::string& text, int font, uint32_t align, float dx,
                                    float dy, float scale)
    {
        e.text = text;
        e.font = font;
        e.labelAlign = align;
        e.labelX = anchorX(e.rect, align, dx);
        e.labelY = anchorY(e.rect, align, dy);
        e.labelScale = scale;
        return e;
    }
    void add(const ExpectedControl& e) { controls.push_back(e); }

    const PictureSizes& P;
    IFont& labels;
    IFont& digits;
    const HudCase& c;
    float helpHeight = 0;
    bool pauseShown = false;
    float f = 0, g = 0, launchTop = 0;
};

using S = GameState;
// The values follow HudCase's field order, since the rows are plain aggregates. Each row is a
// still pose and does not build on the row before it.
const HudCase hudCases[] =
{
    //  name                                        state        row of        hud    second break. b.fade pause  open   blink  share  message
    { "aim, HUD gone",                              S::Aim,      S::Intro,     0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "aim, HUD sliding in, a quarter",             S::Aim,      S::Intro,     0.25f, 0.0f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "aim, HUD sliding in, half",                  S::Aim,      S::Intro,     0.5f,  0.0f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "aim, HUD in",                                S::Aim,      S::Intro,     1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "play, second row still out",                 S::Play,     S::Play,      1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "play, second row half in",                   S::Play,     S::Play,      1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "play, second row in",                        S::Play,     S::Play,      1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "play frozen, the toggle blinking",           S::Play,     S::Play,      1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  false, true,  0.0f,  0.0f },
    { "replay, second row half in",                 S::Replay,   S::Replay,    1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "results, row coming, message fading in",     S::Results,  S::Results,   1.0f,  0.25f, 0.0f,  0.0f,  0.0f,  false, false, 0.0f,  0.5f },
    { "results, breakdown button half out",         S::Results,  S::Results,   1.0f,  1.0f,  0.5f,  0.0f,  0.0f,  false, false, 0.0f,  1.0f },
    { "results at rest",                            S::Results,  S::Results,   1.0f,  1.0f,  1.0f,  0.0f,  0.0f,  false, false, 0.0f,  1.0f },
    { "results, breakdown panel coming up",         S::Results,  S::Results,   1.0f,  1.0f,  1.0f,  0.5f,  0.0f,  false, false, 0.0f,  1.0f },
    { "aim again, the old row leaving",             S::Aim,      S::Results,   1.0f,  0.5f,  0.5f,  0.0f,  0.0f,  false, false, 0.0f,  0.0f },
    { "pause menu, the moment it opens",            S::Aim,      S::Intro,     1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  true,  false, 0.0f,  0.0f },
    { "pause menu coming in, a quarter",            S::Aim,      S::Intro,     1.0f,  0.0f,  0.0f,  0.0f,  0.25f, true,  false, 0.0f,  0.0f },
    { "pause menu coming in, half",                 S::Aim,      S::Intro,     1.0f,  0.0f,  0.0f,  0.0f,  0.5f,  true,  false, 0.0f,  0.0f },
    { "pause menu in",                              S::Aim,      S::Intro,     1.0f,  0.0f,  0.0f,  0.0f,  1.0f,  true,  false, 0.0f,  0.0f },
    { "pause menu over play, half",                 S::Play,     S::Play,      1.0f,  1.0f,  0.0f,  0.0f,  0.5f,  true,  false, 0.0f,  0.0f },
    { "pause menu over results, in",                S::Results,  S::Results,   1.0f,  1.0f,  1.0f,  0.0f,  1.0f,  true,  false, 0.0f,  1.0f },
    { "pause menu closing over play",               S::Play,     S::Play,      1.0f,  1.0f,  0.0f,  0.0f,  0.5f,  false, false, 0.0f,  0.0f },
    { "exit to the main menu, HUD leaving",         S::MainMenu, S::MainMenu,  0.5f,  1.0f,  0.0f,  0.0f,  0.5f,  false, false, 0.0f,  0.5f },
    { "share screen, HUD half gone",                S::Results,  S::Results,   0.5f,  0.5f,  1.0f,  0.0f,  0.0f,  false, false, 0.5f,  1.0f },
    { "share screen rising, a quarter",             S::Results,  S::Results,   0.0f,  0.0f,  1.0f,  0.0f,  0.0f,  false, false, 0.25f, 1.0f },
    { "share screen up",                            S::Play,     S::Play,      0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false, false, 1.0f,  0.0f },
};

class HudPlaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        // Made here and not as a plain member because it needs the world, which is declared after
        // it.
        recorder = std::make_unique<ScreenRecorder>(world);
        // Stored under the current scenario's path, so that the high score line has a known number
        // to be compared with.
        world.app().getOptions()->highScore(ScenarioTable[getScenarioIndex()].scenePath) = storedHighScore;
    }

    // Poses the game screen by writing its state and tweens directly, with no ticks run, so a
    // frame can be taken at an exact slide value. The same scene serves every case in a loop, so
    // each field that a case varies is written each time.
    void show(const HudCase& c)
    {
        GameScene& s = world.scene();
        s.state = s.requestedState = c.state;
        s.previousState = GameState::Intro;
        s.hudButtonsState = c.buttons;
        s.hudFade.set(c.hud);
        s.secondaryButtonsSlide.set(c.second);
        s.breakdownButtonSlide.set(c.breakdownSlide);
        s.breakdownFade.set(c.breakdown);
        s.pauseMenuSlide.set(c.pause);
        s.pauseMenuOpen = c.pauseOpen;
        s.simulationPaused = c.blink;
        // 0x200 is 512 ms, a clock value in the half second when the frozen toggle shows its
        // resume picture.
        s.lastTickMs = c.blink ? 0x200 : 0;
        s.shareFade.set(c.share);
        s.messageFade.set(c.message);
        s.messageText = c.message > 0.0f ? resultMessage : "";
        // The front end and the toast are not part of a HudCase, so they are held at 0 in every
        // pose.
        s.frontEndFade.set(0.0f);
        s.toastFade.set(0.0f);
        s.pushStrength = s.lastPushStrength = 0.5f;
    }

    // Declared before the world: the game screen keeps reaching the recording services
    // until the application lets go of it.
    std::unique_ptr<ScreenRecorder> recorder;
    GameplayWorld world;
};
}

TEST_F(HudPlaces, EveryControlAtEveryPointOfItsSlide)
{
    IFont& labels = *world.app().getFont(3);
    IFont& digits = *world.app().getFont(0);
    for (const HudCase& c : hudCases)
    {
        SCOPED_TRACE(c.name);
        show(c);
        // The frame comes after the pose, and the rules then take their sizes from the same
        // recorder that holds the frame.
        recorder->frame();
        HudRules rules(recorder->sizes(), labels, digits, c);
        rules.build();
        expectControls(*recorder, rules.controls);
        // All four texts are named in every case, also where the rules list no line for them.
        expectLooseLines(*recorder, {helpLabel, resultMessage, highScoreTitle, std::to_string(storedHighScore)},
                         rules.lines);
    }
}

// The meter's ring, 56 to 79 pixels around a point below the launch button, moves with the
// button as the HUD and the pause menu slide it.
TEST_F(HudPlaces, ThePowerMeterRidesOnTheLaunchButton)
{
    for (const HudCase& c : hudCases)
    {
        if (c.hud <= 0.0f)
            continue;   // no HUD pass, no meter built
        SCOPED_TRACE(c.name);
        show(c);
        // The count is global and would keep the previous case's value, so it is cleared to show
        // that this frame built the meter.
        powerMeterSegments = 0;
        recorder->frame();
        // build() is not called: the ring's centre needs only f, which the constructor works out.
        const HudRules rules(recorder->sizes(), *world.app().getFont(3), *world.app().getFont(0), c);
        ASSERT_GT(powerMeterSegments, 0) << "the meter was built";
        // The ring is a strip with an inner and an outer vertex at each segment border, and n
        // segments have n + 1 borders: 3 segments make 8 vertices.
        const int vertices = 2 * powerMeterSegments + 2;
        for (int i = 0; i < vertices; ++i)
        {
            const irr::core::vector3df& at = powerMeterVertices[i].Pos;
            const float radius = std::hypot(at.X - W / 2.0f, at.Y - rules.meterCentreY());
            // Even vertices lie on the inner circle and odd ones on the outer. Distance from the
            // expected centre is enough to catch a shifted ring, whatever angle each vertex has.
            EXPECT_NEAR(radius, i % 2 == 0 ? 56.0f : 79.0f, 0.01f) << "vertex " << i << " at (" << at.X << ", " << at.Y
                                                                  << ")";
        }
    }
}

// The face disc sits over the head of the breakdown panel's body diagram, faded with it.
TEST_F(HudPlaces, TheFaceDiscSitsOnTheDiagramsHead)
{
    struct FadeCase
    {
        float fade;
        uint32_t opacity;   // of the centre and the inner ring
    };
    // Half of 255 is 127.5, which is expected cut down to 127.
    const FadeCase cases[] = {{0.5f, 127}, {1.0f, 255}};
    for (const FadeCase& fade : cases)
    {
        SCOPED_TRACE(fade.fade);
        const HudCase c = {"results, breakdown panel up", S::Results, S::Results, 1.0f, 1.0f, 1.0f, fade.fade, 0.0f,
                           false, false, 0.0f, 1.0f};
        show(c);
        // The vertices are global and the disc stays in one place for both fades, so the first is
        // moved away to make sure this frame writes it again.
        faceDiscVertices[0].Pos = irr::core::vector3df(-1, -1, -1);
        recorder->frame();
        for (int i = 0; i < faceDiscPointCount; ++i)
        {
            // The table holds offsets from the disc's origin, so an entry of (0, 0) would land at
            // (158.7, 90.8) on the screen.
            EXPECT_NEAR(faceDiscVertices[i].Pos.X, 158.7f + FaceDiscTable[i].x, 1e-3f) << "point " << i;
            EXPECT_NEAR(faceDiscVertices[i].Pos.Y, 90.8f + FaceDiscTable[i].y, 1e-3f) << "point " << i;
        }
        EXPECT_EQ(faceDiscVertices[0].Color.getAlpha(), fade.opacity);
    }
}
