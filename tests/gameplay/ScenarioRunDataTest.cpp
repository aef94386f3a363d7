// ScenarioRunDataTest.cpp: whole runs on the generated scenarios and figure, launched and
// played the way the game plays them: a push at the torso at any strength makes the figure
// hit the scenery and come to rest within the run; the point a scenario picks first sends
// the figure down the stairs or the ramp at every strength; and a hard push on a hand, the
// head, a foot or the pelvis pulls no joint apart once the push is over.
#include "ScenarioPlayer.h"

#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace irr;

namespace
{
constexpr int runStepBudget = 3600;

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
        const float strengths[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
        double scores[5] = {};
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(std::string(row.scenePath) + " at strength " + std::to_string(strengths[i]));
            player.enterFirstAim(row);
            ASSERT_NE(s.pickedBody, nullptr);
            const float floorY = world.physics().getRagdollOffset().Y;   // the landing or tower top
            const RunRecord run = player.playRun(strengths[i]);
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

