// ScenarioRunDataTest.cpp: whole runs on the generated scenarios and figure, launched the
// way the game launches them: a push at the torso at any strength makes the figure hit the
// scenery and come to rest within the run; the point a scenario picks first sends the figure
// down the stairs or the ramp at every strength; and a hard push on a hand, the head, a foot
// or the pelvis pulls no joint apart once the push is over.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/PointerPose.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "support/JointGap.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace irr;

namespace
{
constexpr int runStepBudget = 3600;
// The push acts in one step and may wrench the pushed part from its joint for a moment;
// the joints must have closed up again this many steps later.
constexpr int launchSteps = 5;

// Counts the physics' reports on their way to the game screen.
class CountingListener : public PhysicsListener
{
public:
    explicit CountingListener(GameScene& scene) : scene(scene) {}
    void onImpact(float strength, BodyPart part, const core::vector3df& position,
                  const core::vector3df& normal) override
    {
        ++impacts;
        scene.onImpact(strength, part, position, normal);
    }
    void onSomersault(int halfTurns) override { scene.onSomersault(halfTurns); }
    void onImpactSound(float strength, int channel, float threshold) override
    {
        scene.onImpactSound(strength, channel, threshold);
    }

    GameScene& scene;
    int impacts = 0;
};

// What one run did, from the launch to the results.
struct RunRecord
{
    int steps = 0;           // ticks until the run ended
    int restedAfter = -1;    // tick at which the still count cut the budget, -1 if never
    int impacts = 0;
    double score = 0;
    double launchGap = 0;    // widest joint gap in the push's first steps
    double heldGap = 0;      // widest joint gap after them
    core::vector3df pelvis;  // where the pelvis lies at the end
};

// Back to aiming as a finished run goes back: the figure stands at the spawn again and the
// pick stays.
void aim(GameScene& s)
{
    s.state = s.requestedState = GameState::Results;
    s.resetRun();
    s.state = GameState::Aim;
}

// Launches on the current pick and plays the run out tick by tick. The pointer stands on
// the pick as the play renderer puts it there every frame: the launch pushes at the pointer.
RunRecord playRun(GameplayWorld& world, CountingListener& listener, float strength)
{
    GameScene& s = world.scene();
    RunRecord run;
    s.pointerRoot->getRelativeTransformationMatrix() = pointerTransform(s.pickPoint, s.pushDirection);
    listener.impacts = 0;
    s.launch(strength, GameState::Play);
    EXPECT_EQ(s.getRequestedState(), GameState::Play);
    s.state = GameState::Play;
    while (s.getRequestedState() == GameState::Play && run.steps < runStepBudget + 400)
    {
        const int before = s.stepsLeft;
        s.updatePlayStates();
        ++run.steps;
        if (before > 181 && s.stepsLeft == 180)
            run.restedAfter = run.steps;
        double& gap = run.steps <= launchSteps ? run.launchGap : run.heldGap;
        gap = std::max(gap, testsupport::largestJointGap(*world.physics().getWorld()));
    }
    EXPECT_EQ(s.getRequestedState(), GameState::Results);
    run.impacts = listener.impacts;
    run.score = s.finalScore;
    run.pelvis = world.part("Pelvis").getPosition();
    return run;
}

bool isTorso(const ModelBody* part)
{
    return part && (part->Name == "Thorax" || part->Name == "Abdomen" || part->Name == "Pelvis");
}

// A horizontal ray at the thorax that meets a torso part first, from the first side that
// gives one.
bool pickTorso(GameplayWorld& world)
{
    const core::vector3df thorax = world.part("Thorax").getPosition();
    const core::vector3df sides[] = {{0, 0, 10}, {0, 0, -10}, {10, 0, 0}, {-10, 0, 0}};
    for (const core::vector3df& side : sides)
        if (isTorso(world.scene().placePointer(core::line3df(thorax + side, thorax - side))))
            return true;
    return false;
}

class ScenarioRunData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        listener = std::make_unique<CountingListener>(world.scene());
        world.physics().setListener(listener.get());
    }
    void TearDown() override
    {
        if (world.ready())
            world.physics().setListener(&world.scene());
    }

    void load(const ScenarioEntry& row)
    {
        GameScene& s = world.scene();
        s.state = s.requestedState = GameState::Aim;
        s.loadScenario(row.scenePath);
    }

    GameplayWorld world;
    std::unique_ptr<CountingListener> listener;
};
}

TEST_F(ScenarioRunData, TorsoPushesHitTheSceneryAndComeToRest)
{
    GameScene& s = world.scene();
    for (const ScenarioEntry& row : ScenarioTable)
    {
        load(row);
        for (float strength : {0.0f, 0.5f, 1.0f})
        {
            SCOPED_TRACE(std::string(row.scenePath) + " at strength " + std::to_string(strength));
            aim(s);
            ASSERT_TRUE(pickTorso(world));
            const RunRecord run = playRun(world, *listener, strength);
            EXPECT_GT(run.impacts, 0);
            EXPECT_GT(world.model().totalDamage(), 0.0f);
            EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
            EXPECT_LT(run.steps, runStepBudget) << "the run used its whole budget";
            EXPECT_DOUBLE_EQ(s.finalScore, double(world.model().totalDamage()) * 1000.0 + s.bankedBonus);
            std::printf("%s torso, strength %.2f: %d impacts, rested after %d steps, score %.0f\n", row.scenePath,
                        strength, run.impacts, run.restedAfter, run.score);
        }
    }
}

// The game's promise: launched from the point that loading picks on the figure's back, the
// figure tumbles down the stairs or the ramp however weak the push, and the harder the push,
// the more it scores.
TEST_F(ScenarioRunData, FirstPickSendsTheFigureDownAtEveryStrength)
{
    GameScene& s = world.scene();
    for (const ScenarioEntry& row : ScenarioTable)
    {
        load(row);
        ASSERT_NE(s.pickedBody, nullptr) << row.scenePath;
        const float floorY = world.physics().getRagdollOffset().Y;   // the landing or tower top
        const float strengths[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
        double scores[5] = {};
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(std::string(row.scenePath) + " at strength " + std::to_string(strengths[i]));
            aim(s);
            const RunRecord run = playRun(world, *listener, strengths[i]);
            EXPECT_LT(run.pelvis.Y, floorY - 3.0f) << "the figure stayed on top";
            EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
            EXPECT_LT(run.steps, runStepBudget) << "the run used its whole budget";
            scores[i] = run.score;
            std::printf("%s first pick (%s), strength %.2f: pelvis %.2f below the top, rested after %d steps, score %.0f\n",
                        row.scenePath, s.pickedBody->Name.c_str(), strengths[i], floorY - run.pelvis.Y,
                        run.restedAfter, run.score);
        }
        EXPECT_GT(scores[3] + scores[4], scores[0] + scores[1]) << row.scenePath << ": the hard pushes score more";
    }
}

// A hard push on a light part swings it round its joint in a single step; the joint may gape
// in that step but closes again, and stays closed while the figure tumbles.
TEST_F(ScenarioRunData, HardPushesOnTheLimbsKeepTheJointsClosed)
{
    struct LimbCase
    {
        const char* name;
        core::vector3df rayStart, rayEnd;   // relative to the spawn point
        const char* part;
    };
    const LimbCase cases[] = {
        //  name               ray start              ray end                part
        {"right hand",   {-0.56f, 1.8f, 10},   {-0.56f, 1.8f, -10},   "RightForearm"},
        {"head",         {0, 4.14f, 10},       {0, 4.14f, -10},       "Head"},
        {"left foot",    {0.22f, 0.1f, 10},    {0.22f, 0.1f, -10},    "LeftFoot"},
        {"pelvis",       {0, 2.3f, 10},        {0, 2.3f, -10},        "Pelvis"},
    };
    GameScene& s = world.scene();
    for (const ScenarioEntry& row : ScenarioTable)
    {
        load(row);
        const core::vector3df spawn = world.physics().getRagdollOffset();
        for (const LimbCase& c : cases)
        {
            SCOPED_TRACE(std::string(row.scenePath) + ", " + c.name);
            aim(s);
            const ModelBody* picked = s.placePointer(core::line3df(spawn + c.rayStart, spawn + c.rayEnd));
            ASSERT_NE(picked, nullptr);
            ASSERT_EQ(picked->Name, c.part);
            const RunRecord run = playRun(world, *listener, 1.0f);
            EXPECT_LT(run.heldGap, 0.1) << "a joint gapes after the push";
            EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
            std::printf("%s %s at full strength: joints gape %.3f in the first %d steps, %.3f after; rested after %d "
                        "steps\n",
                        row.scenePath, c.name, run.launchGap, launchSteps, run.heldGap, run.restedAfter);
        }
    }
}
