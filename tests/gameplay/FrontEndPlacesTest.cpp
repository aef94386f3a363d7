// FrontEndPlacesTest.cpp: where the front end puts its controls, the logo, the list's
// arrows and its lines while its pages slide, against the layout rules worked out here
// from the pictures' sizes in the generated data: every control's rectangle (where its
// face is drawn and where it takes presses), face picture, label and icon, at slide
// values 0, 0.25, 0.5 and 1 of every page, recorded headless control by control.
#include "GameplayWorld.h"
#include "ScreenRecorder.h"

#include "app/OptionsStore.h"
#include "app/WebLinks.h"
#include "game/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float W = 320.0f;
constexpr float H = 480.0f;
constexpr float labelScale = 17.0f / 30.0f;
constexpr float pi = 3.14159265f;
const char* const helpLabel = "Disable help messages";
const char* const confirmQuestion = "Are you sure?";
const char* const confirmHint = "Press again to reset local high scores";
const char* const resetLabel = "Reset local high scores";
const uint32_t highScores[scenarioCount] = {4321, 8765};

// Interface pictures by ImageId.
enum Picture : int
{
    Logo = 0,
    MenuButton = 4,
    Checkbox = 8,
    CheckMark = 9,
    BackFace = 13,
    VorpexFace = 15,
    QuickStartFace = 17,
    OptionsFace = 19,
    AboutFace = 21,
    MakerFace = 23,
    FaceAcceptFace = 25,
    FaceSelectFace = 27,
    RowFace = 33,
    CommunityIcon = 39,
    NewsIcon = 40,
    PreviewAtlas = 63,
    UpArrow = 67,
    DownArrow = 68,
};

// One moment of the front end: the state, the state before it and the tweens.
struct FrontEndCase
{
    const char* name;
    GameState state, previous;
    float f;         // frontEndFade
    float s;         // subPageSlide
    float p;         // scenarioPageSlide
    float l;         // loadingFade
    float r;         // resetConfirmFade
    float scroll;    // the list's scroll, as it stands and as drawn
    bool helpOff;    // "NoHelp" set: the help option shows its check mark
};

float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// The front end's layout rules, worked out from the pictures' sizes and font 3.
class FrontEndRules
{
public:
    FrontEndRules(const PictureSizes& sizes, IFont& font, const FrontEndCase& c) : P(sizes), font(font), c(c)
    {
        helpHeight = helpOptionHeightByRule(P, font, helpLines);
        EXPECT_EQ(helpLines, 1) << "the rules below place the help option's label as one line";
    }

    bool shows(GameState page) const { return c.state == page || c.previous == page; }

    void build()
    {
        const float lineStep = std::trunc(P.h(MenuButton)) + 3.0f;
        const float menuTop = std::trunc(H - P.h(VorpexFace) - P.h(MakerFace));
        const float optionsTop = std::trunc(H - helpHeight - lineStep - 2.0f);
        const float logoGap = std::trunc(P.h(Logo) / 2.0f) + 5.0f;
        const float column = std::trunc(W * 0.5f - P.w(MenuButton) / 2.0f);

        // The logo comes down with the front end; on a sub page it tilts and shrinks and
        // leaves to the left, or on the about page settles into the bottom-left corner.
        {
            float x = P.w(Logo) / 2.0f + 5.0f;
            float y = -P.h(Logo) / 2.0f + c.f * (P.h(Logo) / 2.0f + logoGap);
            if (c.s > 0.0f)
            {
                if (shows(GameState::About))
                {
                    x -= 53.0f * c.s;
                    y += smooth(c.s) * (H - logoGap);
                }
                else
                {
                    x -= W * c.s;
                }
            }
            pictures.push_back({"logo", Logo, x, y, DF_CENTER_X | DF_CENTER_Y | DF_TRANSFORM | DF_ROTATE | DF_SCALE,
                                1.0f - 0.3f * c.s, -21.0f * pi / 180.0f * c.s});
        }

        // The main menu: two rows at the bottom, in from below with the front end, out to
        // the left and down with a sub page.
        if (shows(GameState::MainMenu) && c.f > 0.0f && c.s < 1.0f)
        {
            const float x0 = -c.s * W;
            const float y = H - c.f * (H - menuTop) + c.s * (H - menuTop);
            const float x1 = std::trunc((W - P.w(QuickStartFace) - P.w(VorpexFace)) * 0.5f) + x0;
            add(face("quick start", StyleQuickStart, QuickStartFace, x1, y));
            add(labelled(face("VORPEX", StyleMainVorpex, VorpexFace, x1 + P.w(QuickStartFace), y), "VORPEX", 8, -9, 8,
                         labelScale));
            const float y2 = y + P.h(VorpexFace);
            const float xOptions = x0 + 2.0f;
            const float xAbout = xOptions + P.w(OptionsFace) + 1.0f;
            const float xMaker = xAbout + P.w(AboutFace) + 1.0f;
            add(labelled(face("OPTIONS", StyleMainOptions, OptionsFace, xOptions, y2), "OPTIONS", 8, -9, 8, 0.5f));
            add(labelled(face("ABOUT", StyleMainAbout, AboutFace, xAbout, y2), "ABOUT", 8, -9, 8, 0.5f));
            add(labelled(face("ZEMBRIO", StyleMainMaker, MakerFace, xMaker, y2), "ZEMBRIO", 8, -9, 8, 0.5f));
        }

        // The back button: in the top-left corner on a sub page, out of the screen on the
        // main menu; while a scenario loads it leaves with the list.
        ExpectedControl back;
        if (c.s > 0.0f)
        {
            const float k = c.state == GameState::LoadingScenario ? c.l : 1.0f - c.s;
            back = face("back", StyleBack, BackFace, -P.w(BackFace) * k, -P.h(BackFace) * k);
            ExpectedControl hitOnly = back;
            hitOnly.name = "back, hit-tested under the pages";
            hitOnly.drawing = false;
            add(hitOnly);
        }

        // The face page's button rises from the bottom-right corner and leaves down and to
        // the left when the list comes in.
        if (c.state == GameState::FaceSelect || (c.previous == GameState::FaceSelect && c.s > 0.0f && c.p < 1.0f))
        {
            const float px = (1.0f - c.s) * W - c.p * W;
            add(labelled(face("I LIKE THIS FACE", StyleFaceAccept, FaceAcceptFace, px + W - P.w(FaceSelectFace),
                              H - P.h(FaceAcceptFace) * c.s + P.h(FaceAcceptFace) * c.p),
                         "I LIKE THIS FACE", 8, -9, 8, labelScale));
        }

        // The scenario list: rows come up from below, leave to the right, and to the left
        // once a scenario is chosen.
        if (c.state == GameState::ScenarioSelect || (c.previous == GameState::ScenarioSelect && c.p > 0.0f))
        {
            const float x = (W - P.w(RowFace)) / 2.0f + (1.0f - c.p) * W - c.l * W;
            const float top = H - c.p * H * c.f - std::trunc(c.scroll);
            const float columns = std::trunc(P.w(PreviewAtlas) / 283.0f);
            for (int row = 0; row < scenarioCount; ++row)
            {
                const float y = top + float(row) * P.h(RowFace);
                ExpectedControl r = labelled(face(std::string("row ") + std::to_string(row), StyleScenarioRow, RowFace, x, y),
                                             ScenarioTable[row].title, 32, 8, -5, labelScale);
                r.iconPicture = PreviewAtlas;
                r.iconX = anchorX(r.rect, 4, 0);
                r.iconY = anchorY(r.rect, 4, 10);
                r.iconAlign = 4;
                r.iconCell = true;
                r.cell = Rectf(std::fmod(float(row), columns) * 283.0f, std::trunc(float(row) / columns) * 70.0f,
                               283.0f, 70.0f);
                add(r);
                lines.push_back({"high score of row " + std::to_string(row), 2, std::to_string(highScores[row]),
                                 x + P.w(RowFace) - 10.0f, y + 12.0f, DF_RIGHT, 1.0f});
            }
            const float maxScroll = std::max(0.0f, 2.0f * P.h(RowFace) - 480.0f);
            if (c.scroll > 0.0f)
                pictures.push_back({"up arrow", UpArrow, W / 2.0f, -P.h(UpArrow) * c.l, DF_CENTER_X});
            if (std::max(c.scroll, 0.0f) < maxScroll)
                pictures.push_back({"down arrow", DownArrow, W / 2.0f, H + P.h(DownArrow) * c.l, DF_CENTER_X | DF_BOTTOM});
        }

        // The options page: a centred column in from the right, standing on the bottom;
        // the confirmation of the reset lifts it and pushes the first reset button down.
        if (c.state == GameState::Options || (c.previous == GameState::Options && c.s > 0.0f))
        {
            const float x = column + (1.0f - c.s) * W;
            float y = H - c.s * (H - optionsTop) - c.r * lineStep * 1.45f;
            y -= P.h(MenuButton) + 5.0f;
            add(labelled(face("web site", StyleMenuButton, MenuButton, x, y + c.r * H), webLinks::gameSiteLabel, 20, 0,
                         0, 1.0f));
            y += P.h(MenuButton) + 5.0f;
            ExpectedControl box = face("help option", StyleCheckbox, Checkbox, x, y);
            if (c.helpOff)
            {
                box.iconPicture = CheckMark;
                box.iconX = anchorX(box.rect, 20, 0);
                box.iconY = anchorY(box.rect, 20, 0);
                box.iconAlign = 20;
            }
            add(box);
            // Wrapped lines are stacked from the top of the block, which is centred on the box.
            lines.push_back({"help label", 3, helpLabel, x + P.w(Checkbox) + 6.0f,
                                 y + P.h(Checkbox) / 2.0f - font.getScaledLineHeight(0.7f) / 2.0f, 0, 0.7f});
            y += helpHeight;
            add(labelled(face("first reset", StyleMenuButton, MenuButton, x, y + c.r * H), resetLabel, 20, 0, 0, 1.0f));
            if (c.r > 0.0f)
            {
                y += (1.0f - c.r) * H * 0.5f;
                lines.push_back({"question", 3, confirmQuestion, W / 2.0f, y, DF_CENTER_X, 1.0f});
                y += font.getScaledLineHeight(1.0f);
                lines.push_back({"hint", 3, confirmHint, W / 2.0f, y, DF_CENTER_X, 0.6f});
                y += font.getScaledLineHeight(0.6f) + 3.0f;
                add(labelled(face("second reset", StyleMenuButton, MenuButton, x, y), resetLabel, 20, 0, 0, 1.0f));
            }
        }

        // The about page's two links rise from the bottom edge: a label on top, the icon
        // standing on the bottom of an area a third of the screen wide.
        if (c.state == GameState::About || (c.previous == GameState::About && c.s > 0.0f))
        {
            const float height = P.h(CommunityIcon) * 1.7f;
            const float y = H - c.s * height;
            struct Link
            {
                const char* text;
                float x;
                int icon;
            };
            const Link links[] = {{"Mr. Vorpex's", W * 2.0f / 9.0f, CommunityIcon},
                                  {"Follow us on", W * 6.0f / 10.0f, NewsIcon}};
            for (const Link& link : links)
            {
                ExpectedControl area;
                area.name = link.text;
                area.slot = StyleTextLink;
                area.rect = Rectf(link.x, y, W / 3.0f, height);
                area = labelled(area, link.text, 4, 0, 0, 0.6f);
                area.iconPicture = link.icon;
                area.iconX = anchorX(area.rect, 36, 0);
                area.iconY = anchorY(area.rect, 36, 0);
                area.iconAlign = 36;
                add(area);
            }
        }

        // Drawn again above every page.
        if (c.s > 0.0f)
            add(back);
    }

    std::vector<ExpectedControl> controls;
    std::vector<ExpectedPicture> pictures;
    std::vector<ExpectedLine> lines;

private:
    ExpectedControl face(const std::string& name, int slot, int picture, float x, float y) const
    {
        ExpectedControl e;
        e.name = name;
        e.slot = slot;
        e.picture = picture;
        e.rect = Rectf(x, y, P.w(picture), P.h(picture));
        return e;
    }
    // A label of font 3 anchored in the rectangle.
    ExpectedControl labelled(ExpectedControl e, const std::string& text, uint32_t align, float dx, float dy,
                             float scale) const
    {
        e.text = text;
        e.font = 3;
        e.labelAlign = align;
        e.labelX = anchorX(e.rect, align, dx);
        e.labelY = anchorY(e.rect, align, dy);
        e.labelScale = scale;
        return e;
    }
    void add(const ExpectedControl& e) { controls.push_back(e); }

    const PictureSizes& P;
    IFont& font;
    const FrontEndCase& c;
    int helpLines = 0;
    float helpHeight = 0;
};

using S = GameState;
const FrontEndCase frontEndCases[] =
{
    //  name                                   state                previous             f      s      p      l      r     scroll  help off
    { "main menu, front end gone",             S::MainMenu,         S::Splash,           0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "main menu coming in, a quarter",        S::MainMenu,         S::Splash,           0.25f, 0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "main menu coming in, half",             S::MainMenu,         S::Splash,           0.5f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "main menu at rest",                     S::MainMenu,         S::Splash,           1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "options, the moment of the click",      S::Options,          S::MainMenu,         1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "options sliding in, a quarter",         S::Options,          S::MainMenu,         1.0f,  0.25f, 0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "options sliding in, half",              S::Options,          S::MainMenu,         1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "options at rest",                       S::Options,          S::MainMenu,         1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "options, question coming, help off",    S::Options,          S::MainMenu,         1.0f,  1.0f,  0.0f,  0.0f,  0.5f,  0.0f,  true  },
    { "options, question shown",               S::Options,          S::MainMenu,         1.0f,  1.0f,  0.0f,  0.0f,  1.0f,  0.0f,  false },
    { "back from options, a quarter left",     S::MainMenu,         S::Options,          1.0f,  0.25f, 0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "about sliding in, a quarter",           S::About,            S::MainMenu,         1.0f,  0.25f, 0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "about sliding in, half",                S::About,            S::MainMenu,         1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "about at rest",                         S::About,            S::MainMenu,         1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "back from about, half",                 S::MainMenu,         S::About,            1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "face page, the moment of the click",    S::FaceSelect,       S::MainMenu,         1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "face page sliding in, half",            S::FaceSelect,       S::MainMenu,         1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "face page at rest",                     S::FaceSelect,       S::MainMenu,         1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "list, the moment of the click",         S::ScenarioSelect,   S::FaceSelect,       1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  false },
    { "list coming up, a quarter",             S::ScenarioSelect,   S::FaceSelect,       1.0f,  1.0f,  0.25f, 0.0f,  0.0f,  0.0f,  false },
    { "list coming up, half",                  S::ScenarioSelect,   S::FaceSelect,       1.0f,  1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  false },
    { "list at rest",                          S::ScenarioSelect,   S::FaceSelect,       1.0f,  1.0f,  1.0f,  0.0f,  0.0f,  0.0f,  false },
    { "list pulled up past its top",           S::ScenarioSelect,   S::FaceSelect,       1.0f,  1.0f,  1.0f,  0.0f,  0.0f,  30.0f, false },
    { "list pulled down",                      S::ScenarioSelect,   S::FaceSelect,       1.0f,  1.0f,  1.0f,  0.0f,  0.0f, -20.5f, false },
    { "back from the list, half",              S::FaceSelect,       S::ScenarioSelect,   1.0f,  1.0f,  0.5f,  0.0f,  0.0f,  0.0f,  false },
    { "a scenario chosen, a quarter gone",     S::LoadingScenario,  S::ScenarioSelect,   0.75f, 1.0f,  1.0f,  0.25f, 0.0f,  0.0f,  false },
    { "a scenario chosen, half gone",          S::LoadingScenario,  S::ScenarioSelect,   0.5f,  1.0f,  1.0f,  0.5f,  0.0f,  30.0f, false },
};

class FrontEndPlaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        recorder = std::make_unique<ScreenRecorder>(world);
        for (int row = 0; row < scenarioCount; ++row)
            world.app().getOptions()->highScore(ScenarioTable[row].scenePath) = highScores[row];
    }

    void show(const FrontEndCase& c)
    {
        GameScene& s = world.scene();
        s.state = s.requestedState = c.state;
        s.previousState = c.previous;
        s.frontEndFade.set(c.f);
        s.subPageSlide.set(c.s);
        s.scenarioPageSlide.set(c.p);
        s.loadingFade.set(c.l);
        s.resetConfirmFade.set(c.r);
        s.listScroll = s.listScrollShown = c.scroll;
        s.hudFade.set(0.0f);
        s.shareFade.set(0.0f);
        world.app().getOptions()->setting("NoHelp", 0) = c.helpOff ? 1 : 0;
    }

    // Declared before the world: the game screen keeps reaching the recording services
    // until the application lets go of it.
    std::unique_ptr<ScreenRecorder> recorder;
    GameplayWorld world;
};
}

TEST_F(FrontEndPlaces, EveryPageAtEveryPointOfItsSlide)
{
    IFont& font = *world.app().getFont(3);
    for (const FrontEndCase& c : frontEndCases)
    {
        SCOPED_TRACE(c.name);
        show(c);
        recorder->frame();
        FrontEndRules rules(recorder->sizes(), font, c);
        if (c.f > 0.0f)
            rules.build();
        expectControls(*recorder, rules.controls);
        expectLoosePictures(*recorder, {Logo, UpArrow, DownArrow}, rules.pictures);
        std::vector<std::string> watched = {helpLabel, confirmQuestion, confirmHint};
        for (uint32_t score : highScores)
            watched.push_back(std::to_string(score));
        expectLooseLines(*recorder, watched, rules.lines);
    }
}
