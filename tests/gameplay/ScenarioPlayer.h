// ScenarioPlayer.h: plays launches on the generated scenarios the way a player does: the
// scenario comes up in Aim as after the intro, a click on a part of the figure as the aiming
// view shows it picks the push point, and every tick is updated and drawn, so the cameras
// follow the figure as they do on screen. A run records what the player would have seen:
// how soon the figure reacted, whether the scenery hid it, where it came to rest.
#pragma once
#include "FrontEndLayout.h"
#include "GameplayWorld.h"

#include <irrlicht.h>

#include <memory>
#include <string>

struct ScenarioEntry;

// The last part of a scenario row's scene path ("scene1"), for test and file names.
std::string sceneStem(int row);

// One run, from the launch to a while into the results.
struct RunRecord
{
    int steps = 0;             // physics steps of the run
    int restedAfter = -1;      // tick at which the still count cut the budget; -1 if never
    int impacts = 0;
    double score = 0;
    double launchGap = 0;      // widest joint gap in the push's first steps
    double heldGap = 0;        // widest joint gap after them
    int reactionTicks = -1;    // ticks from the launch until the pelvis had moved 0.25; -1 if never
    int watchedTicks = 0;      // ticks of Play and of the results looked at
    int shownTicks = 0;        // of those, ticks with the pelvis in sight of the camera
    bool endsShown = false;    // the pelvis in sight at the last tick looked at
    bool stayedOver = true;    // the pelvis never left the scenery's footprint
    float reach = 0;           // farthest the pelvis got from its start, along the ground
    irr::core::vector3df pelvis;   // where the pelvis lies at the end

    double shownShare() const { return watchedTicks > 0 ? double(shownTicks) / watchedTicks : 0.0; }
};

// Where something lands in the active camera's view, in window pixels (origin top-left).
struct ScreenBox
{
    float left = 0, top = 0, right = 0, bottom = 0;
    bool inFront = true;   // every point lies in front of the camera

    // Wholly inside a view of the given size.
    bool inside(float width, float height) const
    {
        return inFront && left >= 0.0f && top >= 0.0f && right <= width && bottom <= height;
    }
};

class ScenarioPlayer
{
public:
    // The push may wrench the pushed part from its joint for this many steps.
    static constexpr int launchSteps = 5;
    // How far the pelvis must move, and within how many ticks of the launch (0.3 s), for
    // the push to read as a push.
    static constexpr float reactionDistance = 0.25f;
    static constexpr int reactionTickLimit = 18;
    // Ticks of the results looked at after a run: the camera settles on the figure.
    static constexpr int resultsTicks = 120;
    // The physics steps a run may take at most, as the game gives a launch (60 s).
    static constexpr int runStepBudget = 3600;

    // With drawEveryTick off, a tick only updates the game and moves the figure's nodes
    // (which the camera follows), for a window whose frames would take too long to draw.
    explicit ScenarioPlayer(GameplayWorld& world, bool drawEveryTick = true);
    ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // The scenario loaded as the front end loads it, the intro played out, and the first
    // Aim with the camera where the markers and the scenery put it.
    void enterFirstAim(const ScenarioEntry& row);
    // A click on the screen point where the aiming view shows the part's middle; true when
    // the pick landed on that part.
    bool clickPart(const char* partName);
    // Launches on the current pick (as Space does, at the given strength) and plays the run
    // out, then a while of the results.
    RunRecord playRun(float strength);
    // Plays out the run under way (a launch or a replay) and a while of the results.
    RunRecord followRun();

    // One tick of the main loop: update, then draw.
    void tick();
    // The time of the last tick, in ms.
    int clock() const { return int(clockMs); }
    // The line from the active camera to the pelvis misses every static piece of scenery.
    bool pelvisInSight() const;
    // A point of the level as the active camera shows it: on screen and not hidden by
    // static scenery nearer than it (the box the point lies on does not count).
    bool pointInView(const irr::core::vector3df& point) const;
    // The top of the highest static box straight under (x, z); false over open ground.
    bool sceneryBelow(float x, float z, irr::core::vector3df& top) const;

    // A point as the active camera projects it, in window pixels; inFront false when it
    // lies behind the camera.
    irr::core::vector2df onScreen(const irr::core::vector3df& point, bool* inFront = nullptr) const;
    // The screen box of a part's mesh as drawn: the corners of its own bounding box, placed
    // where the part stands, projected (not the part's centre, which hides how far it
    // reaches).
    ScreenBox partOnScreen(const char* partName) const;
    // The view's size in pixels.
    irr::core::dimension2df viewSize() const;
    // Static scenery stands between the active camera and the point.
    bool hiddenByScenery(const irr::core::vector3df& point) const;

    // A click as a player makes it: press, a tick, release, then the widget pass that
    // completes the click and the ticks that apply what it asked for.
    void click(ScreenPoint at);

private:
    class Listener;

    bool sceneryBlocks(const irr::core::line3df& line, float margin) const;

    GameplayWorld& world;
    std::unique_ptr<Listener> listener;
    bool drawEveryTick;
    double clockMs = 16.0;
};
