// FigureFramingDataTest.cpp: the figure as the cameras frame it on the generated scenarios
// and figure, played the way a player plays: every aiming view (the first, after RESET,
// after a replay, after leaving to the main menu and coming back with quick start) shows
// the whole figure from the top of its head to its feet, with the push point clear of the
// HUD; the face page shows the whole head, face on; and the results, once their camera has
// come to rest, show the head and the pelvis, and nearly always the whole figure.
#include "HudButtons.h"
#include "ScenarioPlayer.h"

#include "GameSceneFixture.h"
#include "gameplay/GameServices.h"
#include "gameplay/ScenarioTable.h"
#include "physics/RagdollModel.h"
#include "screens/ImageList.h"
#include "screens/PowerMeter.h"
#include "screens/WidgetStyleTable.h"
#include "ui/ButtonStyle.h"
#include "ui/ISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace irr;

namespace
{
// Ticks a view is given before it is looked at: the camera eases a tenth of the way each
// tick, so after a second it stands within a few hundredths of where it goes.
constexpr int settleTicks = 60;
// The face page eases its field of view down to the narrowest; after two seconds it is there.
constexpr int faceSettleTicks = 120;
// How far round the push point the HUD must leave the picture clear: the pointer's arrow
// stands about this many pixels round it.
constexpr float pointerReach = 6.0f;
// The face is turned to the camera when the head's forward axis lies within this angle of
// the line to the camera.
constexpr float faceOnDegrees = 30.0f;

struct ScreenRect
{
    float left = 0, top = 0, right = 0, bottom = 0;

    bool contains(const core::vector2df& p) const { return p.X >= left && p.X < right && p.Y >= top && p.Y < bottom; }
    bool overlaps(const ScreenBox& b) const
    {
        return b.left < right && b.right > left && b.top < bottom && b.bottom > top;
    }
};

ScreenRect rectOf(float x, float y, float width, float height)
{
    return ScreenRect{x, y, x + width, y + height};
}

// What the aiming HUD lays over the view, from the game's own layout and pictures: the menu
// button in the top-left corner, the launch button at the bottom and the power arc over it
// at full strength (the strength pulses, so every part of the arc fills in turn).
class AimHud
{
public:
    explicit AimHud(const GameScene& s)
    {
        const ImageList& images = *s.owner->getImageList();
        const GameScene::HudLayout l = s.hudLayout();
        const ISprite* menu = images.get(13);
        const ISprite* launch = images.get(44);
        const ISprite* bar = images.get(69);
        buttons.push_back(rectOf(l.o, l.o, menu->getWidth(), menu->getHeight()));
        buttons.push_back(rectOf(l.lx, l.ly, launch->getWidth(), launch->getHeight()));
        PowerMeterPicture picture;
        picture.uv = bar->getUvRect();
        picture.width = bar->getWidth();
        picture.height = bar->getHeight();
        // The game rebuilds the strip for its strength before it draws it.
        buildPowerMeterStrip(1.0f, l.ly - (l.H - l.launchHeight), l.W, picture);
        for (int i = 0; i + 2 < 2 * powerMeterSegments + 2 && i + 2 < powerMeterVertexCount; ++i)
            arc.push_back({powerMeterVertices[i].Pos, powerMeterVertices[i + 1].Pos, powerMeterVertices[i + 2].Pos});
    }

    // The point, or the pointer round it, lies under a HUD control.
    bool covers(const core::vector2df& p) const
    {
        for (int i = 0; i <= 8; ++i)
        {
            const float angle = float(i) * core::PI / 4.0f;
            const core::vector2df round(std::cos(angle), std::sin(angle));
            const core::vector2df at = i == 8 ? p : p + round * pointerReach;
            for (const ScreenRect& r : buttons)
                if (r.contains(at))
                    return true;
            for (const Triangle& t : arc)
                if (t.contains(at))
                    return true;
        }
        return false;
    }

private:
    struct Triangle
    {
        core::vector3df a, b, c;
        bool contains(const core::vector2df& p) const
        {
            auto side = [&p](const core::vector3df& u, const core::vector3df& v) {
                return (v.X - u.X) * (p.Y - u.Y) - (v.Y - u.Y) * (p.X - u.X);
            };
            const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
            return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
        }
    };
    std::vector<ScreenRect> buttons;
    std::vector<Triangle> arc;
};

// The screen box holding both.
ScreenBox united(const ScreenBox& a, const ScreenBox& b)
{
    ScreenBox u;
    u.left = std::min(a.left, b.left);
    u.right = std::max(a.right, b.right);
    u.top = std::min(a.top, b.top);
    u.bottom = std::max(a.bottom, b.bottom);
    u.inFront = a.inFront && b.inFront;
    return u;
}

std::string boxText(const ScreenBox& b)
{
    char text[96];
    std::snprintf(text, sizeof(text), "x %.0f..%.0f y %.0f..%.0f%s", double(b.left), double(b.right), double(b.top),
                  double(b.bottom), b.inFront ? "" : " (behind)");
    return text;
}

// One aiming view as the player gets it.
struct AimView
{
    ScreenBox head, feet;
    core::vector2df push;
    bool wholeFigure = false;   // head and feet inside the view
    bool pushClear = false;     // the push point on screen and clear of the HUD
    bool pushBehind = false;    // the figure's body stands between the camera and the push point
};

AimView lookAtAim(GameplayWorld& world, ScenarioPlayer& player)
{
    GameScene& s = world.scene();
    const core::dimension2df size = player.viewSize();
    AimView view;
    view.head = player.partOnScreen("Head");
    view.feet = united(player.partOnScreen("LeftFoot"), player.partOnScreen("RightFoot"));
    view.wholeFigure = view.head.inside(size.Width, size.Height) && view.feet.inside(size.Width, size.Height);
    bool inFront = true;
    view.push = player.onScreen(s.pickPoint, &inFront);
    view.pushClear = inFront && view.push.X >= 0 && view.push.Y >= 0 && view.push.X < size.Width &&
                     view.push.Y < size.Height && !AimHud(s).covers(view.push);
    // Picked from behind, the point lies on the figure's back; the camera of every later
    // aiming view stands in front of the figure (the run turned it round to the side the
    // push went to, and RESET keeps its yaw). Not held to anything: told.
    const core::vector3df camera = s.camera->getAbsolutePosition();
    core::vector3df hit, normal;
    float depth = 0.0f;
    // (A pick on the torso's ball stands a little inside the part.)
    const ModelBody* seen = world.model().pickBody(core::line3df(camera, s.pickPoint), hit, normal, depth);
    view.pushBehind = seen && (seen != s.pickedBody || hit.getDistanceFrom(s.pickPoint) > 0.15f);
    return view;
}

// One results view, once its camera has settled.
struct ResultsView
{
    bool head = false;          // inside the view and not behind scenery
    bool pelvis = false;
    bool wholeFigure = false;   // every part inside the view
    std::string missing;        // the first part outside the view
    ScreenBox figure;           // all the parts together
};

ResultsView lookAtResults(GameplayWorld& world, ScenarioPlayer& player)
{
    const core::dimension2df size = player.viewSize();
    auto shown = [&](const char* part) {
        return player.partOnScreen(part).inside(size.Width, size.Height) &&
               !player.hiddenByScenery(world.part(part).getPosition());
    };
    ResultsView view;
    view.head = shown("Head");
    view.pelvis = shown("Pelvis");
    view.wholeFigure = true;
    bool first = true;
    for (const auto& entry : world.model().bodies)
    {
        // The shoulders are joints without a mesh of their own: nothing of them shows.
        const scene::ISceneNode* node = entry.second->getSceneNode();
        if (!node || node->getType() != scene::ESNT_MESH)
            continue;
        const char* name = entry.second->Name.c_str();
        const ScreenBox box = player.partOnScreen(name);
        view.figure = first ? box : united(view.figure, box);
        first = false;
        if (view.wholeFigure && !box.inside(size.Width, size.Height))
        {
            view.wholeFigure = false;
            view.missing = name;
        }
    }
    return view;
}

// The face page: the head inside the view, clear of the page's two buttons, face on.
struct FaceView
{
    ScreenBox head;
    bool wholeHead = false;
    bool clearOfButtons = false;
    float faceAngle = 180.0f;   // degrees between the face's forward axis and the line to the camera
};

FaceView lookAtFacePage(GameplayWorld& world, ScenarioPlayer& player)
{
    GameScene& s = world.scene();
    const core::dimension2df size = player.viewSize();
    FaceView view;
    view.head = player.partOnScreen("Head");
    view.wholeHead = view.head.inside(size.Width, size.Height);
    const ButtonStyle* back = s.buttonStyle(StyleBack);
    const ButtonStyle* accept = s.buttonStyle(StyleFaceAccept);
    const ScreenRect backRect = rectOf(0, 0, back->getWidth(), back->getHeight());
    const ScreenRect acceptRect =
        rectOf(size.Width - s.buttonStyle(StyleFaceSelect)->getWidth(), size.Height - accept->getHeight(),
               accept->getWidth(), accept->getHeight());
    view.clearOfButtons = !backRect.overlaps(view.head) && !acceptRect.overlaps(view.head);
    scene::ISceneNode* head = world.part("Head").getSceneNode();
    core::vector3df forward(0, 0, -1);   // the figure faces -z in its start pose
    head->getAbsoluteTransformation().rotateVect(forward);
    const core::vector3df toCamera = (s.camera->getAbsolutePosition() - head->getAbsolutePosition()).normalize();
    const float cosine = core::clamp(forward.normalize().dotProduct(toCamera), -1.0f, 1.0f);
    view.faceAngle = float(std::acos(cosine) * core::RADTODEG);
    return view;
}

struct FramingPick
{
    const char* name;
    const char* part;   // clicked as the first aiming view shows it; null: the scenario's first pick
};

const FramingPick framingPicks[] = {
    //  name          part
    {"Head",      "Head"},
    {"Forearm",   "LeftForearm"},
    {"Torso",     "Thorax"},
    {"Foot",      "LeftFoot"},
    {"FirstPick", nullptr},
};

const float framingStrengths[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Of a scenario's results views, this share at least must show the whole figure.
constexpr double wholeResultsShare = 0.9;

class FramingSweep : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    void settle(int ticks = settleTicks)
    {
        for (int i = 0; i < ticks; ++i)
            player.tick();
    }
    bool reach(GameState state, int maxTicks)
    {
        for (int i = 0; i < maxTicks && world.scene().getState() != state; ++i)
            player.tick();
        return world.scene().getState() == state;
    }

    // Checks and prints one aiming view, once its camera has come to rest.
    void checkAim(const char* when)
    {
        settle();
        const AimView view = lookAtAim(world, player);
        std::printf("  aim %-27s head %-26s feet %-26s push %4.0f,%4.0f%s%s%s\n", when, boxText(view.head).c_str(),
                    boxText(view.feet).c_str(), double(view.push.X), double(view.push.Y),
                    view.wholeFigure ? "" : "  FIGURE CUT", view.pushClear ? "" : "  PUSH POINT COVERED",
                    view.pushBehind ? "  (push point behind the figure)" : "");
        EXPECT_TRUE(view.wholeFigure) << when << ": the view cuts the figure: head " << boxText(view.head)
                                      << ", feet " << boxText(view.feet);
        EXPECT_TRUE(view.pushClear) << when << ": the push point at " << view.push.X << ", " << view.push.Y
                                    << " is off screen or under the HUD";
    }

    // Checks and prints one results view (the run has played a while into the results);
    // counts it.
    void checkResults(const char* when, const RunRecord& run)
    {
        const ResultsView view = lookAtResults(world, player);
        std::printf("  results %-23s head %s, pelvis %s, figure %s, %s%s\n", when, view.head ? "shown" : "HIDDEN",
                    view.pelvis ? "shown" : "HIDDEN", boxText(view.figure).c_str(),
                    view.wholeFigure ? "whole" : "cut at ", view.wholeFigure ? "" : view.missing.c_str());
        EXPECT_TRUE(view.head) << when << ": the results do not show the head";
        EXPECT_TRUE(view.pelvis) << when << ": the results do not show the pelvis";
        EXPECT_TRUE(run.endsShown) << when << ": the run ends with the figure hidden";
        ++resultsViews;
        wholeViews += view.wholeFigure ? 1 : 0;
    }

    void checkFacePage()
    {
        settle(faceSettleTicks);
        const FaceView face = lookAtFacePage(world, player);
        std::printf("  face page head %s, %.0f degrees from face on%s\n", boxText(face.head).c_str(),
                    double(face.faceAngle), face.clearOfButtons ? "" : ", UNDER A BUTTON");
        EXPECT_TRUE(face.wholeHead) << "the face page cuts the head: " << boxText(face.head);
        EXPECT_TRUE(face.clearOfButtons) << "a button of the face page covers the head: " << boxText(face.head);
        EXPECT_LT(face.faceAngle, faceOnDegrees) << "the face is not turned to the camera";
    }

    GameplayWorld world;
    ScenarioPlayer player{world};
    int resultsViews = 0;
    int wholeViews = 0;
};

std::string framingCaseName(const ::testing::TestParamInfo<int>& info)
{
    return sceneStem(info.param);
}
}

// Each pick at each strength, played through every way back to the aiming view: RESET
// after the run, the same push again and its replay, RESET after that, M and quick start,
// "Exit to Main Menu" and quick start; and from the main menu, the face page.
TEST_P(FramingSweep, EveryViewFramesTheFigure)
{
    const ScenarioEntry& row = ScenarioTable[GetParam()];
    GameScene& s = world.scene();
    for (const FramingPick& pick : framingPicks)
        for (float strength : framingStrengths)
        {
            SCOPED_TRACE(std::string(row.scenePath) + ", " + pick.name + " at strength " + std::to_string(strength));
            std::printf("%s %s at %.2f\n", row.scenePath, pick.name, double(strength));
            player.enterFirstAim(row);
            if (pick.part)
            {
                ASSERT_TRUE(player.clickPart(pick.part))
                    << "the aiming view does not let the player pick " << pick.part;
            }
            checkAim("first");
            checkResults("of the run", player.playRun(strength));

            player.click(HudButtons(s).launch());   // RESET
            ASSERT_TRUE(reach(GameState::Aim, 10));
            checkAim("after RESET");
            checkResults("of the same push again", player.playRun(strength));

            player.click(HudButtons(s).replay());
            ASSERT_TRUE(reach(GameState::Replay, 10));
            checkResults("of its replay", player.followRun());
            player.click(HudButtons(s).launch());
            ASSERT_TRUE(reach(GameState::Aim, 10));
            checkAim("after RESET in a replay");

            s.keyDown(keyPress(KEY_KEY_M));
            ASSERT_TRUE(reach(GameState::MainMenu, 10));
            settle();
            player.click(FrontEndLayout(s).quickStart);
            ASSERT_TRUE(reach(GameState::Aim, 400));
            checkAim("after M, quick start");

            player.click(HudButtons(s).menu());
            settle(40);   // the pause menu slides in
            player.click(HudButtons(s).pauseRow(2));   // "Exit to Main Menu"
            ASSERT_TRUE(reach(GameState::MainMenu, 10));
            settle();
            player.click(FrontEndLayout(s).quickStart);
            ASSERT_TRUE(reach(GameState::Aim, 400));
            checkAim("after Exit, quick start");

            s.keyDown(keyPress(KEY_KEY_M));
            ASSERT_TRUE(reach(GameState::MainMenu, 10));
            settle();
            player.click(FrontEndLayout(s).vorpex);
            ASSERT_TRUE(reach(GameState::FaceSelect, 10));
            checkFacePage();
        }
    std::printf("%s: the whole figure in %d of %d results views\n", row.scenePath, wholeViews, resultsViews);
    EXPECT_GE(wholeViews, wholeResultsShare * resultsViews) << "the results cut the figure too often";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FramingSweep, ::testing::Range(0, scenarioCount), framingCaseName);
