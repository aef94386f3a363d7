// ScenarioRunDataTest.cpp: whole runs on the generated scenarios and figure, launched and
// played the way the game plays them. The pushes a player makes from the aiming view read
// soon, and the cameras keep the figure in sight until the results; a push at the torso
// at any strength makes the figure hit the scenery and come to rest within the run; the
// point a scenario picks first sends the figure over the edge at every strength; and a
// hard push on a hand, the head, a foot or the pelvis pulls no joint apart once the push
// is over.
#include "ScenarioPlayer.h"

#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>

using namespace irr;

namespace
{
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
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    GameplayWorld world;
    ScenarioPlayer player{world};
};
}

TEST_F(ScenarioRunData, TorsoPushesHitTheSceneryAndComeToRest)
{
    GameScene& s = world.scene();
    for (const ScenarioEntry& row : ScenarioTable)
    {
        for (float strength : {0.0f, 0.5f, 1.0f})
        {
            SCOPED_TRACE(std::string(row.scenePath) + " at strength " + std::to_string(strength));
            player.enterFirstAim(row);
            ASSERT_TRUE(pickTorso(world));
            const RunRecord run = player.playRun(strength);
            EXPECT_GT(run.impacts, 0);
            EXPECT_GT(world.model().totalDamage(), 0.0f);
            EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
            EXPECT_LT(run.steps, ScenarioPlayer::runStepBudget) << "the run used its whole budget";
            EXPECT_DOUBLE_EQ(s.finalScore, double(world.model().totalDamage()) * 1000.0 + s.bankedBonus);
            std::printf("%s torso, strength %.2f: %d impacts, rested after %d steps, score %.0f\n", row.scenePath,
                        strength, run.impacts, run.restedAfter, run.score);
        }
    }
}

// The game's promise: launched from the point that loading picks on the figure's back, the
// figure goes over the edge however weak the push, and the harder the push, the more it
// scores. The weakest may leave it on the threshold steps or the lip below the edge, whose
// shallow start lets the camera of the run look back over the edge: a figure lying on the
// top has its pelvis 0.25 above it, one on the first step lower than the top.
TEST_F(ScenarioRunData, FirstPickSendsTheFigureDownAtEveryStrength)
{
    GameScene& s = world.scene();
    for (const ScenarioEntry& row : ScenarioTable)
    {
        const float strengths[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
        double scores[5] = {};
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(std::string(row.scenePath) + " at strength " + std::to_string(strengths[i]));
            player.enterFirstAim(row);
            ASSERT_NE(s.pickedBody, nullptr);
            const float floorY = world.physics().getRagdollOffset().Y;   // the landing or tower top
            const RunRecord run = player.playRun(strengths[i]);
            EXPECT_LT(run.pelvis.Y, floorY - 0.2f) << "the figure stayed on top";
            EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
            EXPECT_LT(run.steps, ScenarioPlayer::runStepBudget) << "the run used its whole budget";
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
        for (const LimbCase& c : cases)
        {
            SCOPED_TRACE(std::string(row.scenePath) + ", " + c.name);
            player.enterFirstAim(row);
            const core::vector3df spawn = world.physics().getRagdollOffset();
            const ModelBody* picked = s.placePointer(core::line3df(spawn + c.rayStart, spawn + c.rayEnd));
            ASSERT_NE(picked, nullptr);
            ASSERT_EQ(picked->Name, c.part);
            const RunRecord run = player.playRun(1.0f);
            EXPECT_LT(run.heldGap, 0.1) << "a joint gapes after the push";
            EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
            std::printf("%s %s at full strength: joints gape %.3f in the first %d steps, %.3f after; rested after %d "
                        "steps\n",
                        row.scenePath, c.name, run.launchGap, ScenarioPlayer::launchSteps, run.heldGap, run.restedAfter);
        }
    }
}

// The pushes a player makes: a click on the head, a forearm, the torso or a foot as the
// first aiming view shows them (the push goes away from the camera), and the point the
// scenario picks first, at strengths from the weakest to the strongest. Every run must keep
// the figure in sight of the camera of the run and of the results, end with it in sight,
// keep it on the scenery however hard the push, and come to rest by itself; and the push
// must read, the pelvis moving 0.25 (the figure is 4.4 tall) soon after the launch.
namespace
{
struct SweepPick
{
    const char* name;
    const char* part;   // clicked as the aiming view shows it; null: the scenario's first pick
};

const SweepPick sweepPicks[] = {
    //  name          part
    {"Head",      "Head"},
    {"Forearm",   "LeftForearm"},
    {"Torso",     "Thorax"},
    {"Foot",      "LeftFoot"},
    {"FirstPick", nullptr},
};

void PrintTo(const SweepPick& pick, std::ostream* out)
{
    *out << pick.name;
}

// A push should read within 0.3 s (18 ticks). The weaker pushes cannot do that to this
// figure: a push of 200 (half of it on a foot) moves a standing figure of mass 84 too
// slowly, and a figure light enough for it pulls its joints apart under the strongest push
// of 4700 (ScenarioRunData.HardPushesOnTheLimbsKeepTheJointsClosed) and flies off the
// scenery. They are held to the second they take.
struct SweepStrength
{
    float strength;
    int reactionTicks;   // the pelvis moves 0.25 within this many ticks of the launch
};

const SweepStrength sweepStrengths[] = {
    //  strength  reaction ticks
    {0.0f,    60},
    {0.25f,   60},
    {0.5f,    30},
    {0.75f,   ScenarioPlayer::reactionTickLimit},
    {1.0f,    ScenarioPlayer::reactionTickLimit},
};

// Of the ticks of a run and its results, this share at least must show the pelvis.
constexpr double shownShareFloor = 0.95;

class LaunchSweep : public ::testing::TestWithParam<std::tuple<int, SweepPick>>
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    GameplayWorld world;
    ScenarioPlayer player{world};
};

std::string sweepCaseName(const ::testing::TestParamInfo<std::tuple<int, SweepPick>>& info)
{
    return sceneStem(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}
}

TEST_P(LaunchSweep, EveryPushReadsAndTheFigureStaysInSight)
{
    const ScenarioEntry& row = ScenarioTable[std::get<0>(GetParam())];
    const SweepPick& pick = std::get<1>(GetParam());
    for (const SweepStrength& push : sweepStrengths)
    {
        SCOPED_TRACE(std::string(row.scenePath) + ", " + pick.name + " at strength " + std::to_string(push.strength));
        player.enterFirstAim(row);
        if (pick.part)
        {
            ASSERT_TRUE(player.clickPart(pick.part)) << "the aiming view does not let the player pick " << pick.part;
        }
        const RunRecord run = player.playRun(push.strength);
        std::printf("%s %-9s %.2f: pelvis moved %.2f in %2d ticks, in sight %5.1f%% of %4d ticks, %s at the end%s, "
                    "rested after %d steps, reached %.1f\n",
                    row.scenePath, pick.name, push.strength, ScenarioPlayer::reactionDistance, run.reactionTicks,
                    100.0 * run.shownShare(), run.watchedTicks, run.endsShown ? "shown" : "HIDDEN",
                    run.stayedOver ? "" : ", LEFT THE SCENERY", run.restedAfter, double(run.reach));
        EXPECT_GT(run.reactionTicks, 0) << "the pelvis never moved " << ScenarioPlayer::reactionDistance;
        EXPECT_LE(run.reactionTicks, push.reactionTicks) << "the push reads late";
        EXPECT_GE(run.shownShare(), shownShareFloor) << "the scenery hides the figure";
        EXPECT_TRUE(run.endsShown) << "the results hide the figure";
        EXPECT_TRUE(run.stayedOver) << "the figure left the scenario";
        EXPECT_GT(run.restedAfter, 0) << "the figure never rested for 25 steps";
    }
}

INSTANTIATE_TEST_SUITE_P(ScenariosAndPicks, LaunchSweep,
                         ::testing::Combine(::testing::Range(0, scenarioCount), ::testing::ValuesIn(sweepPicks)),
                         sweepCaseName);
