// RunRulesTest.cpp: scripted impacts and somersaults into icons, bonuses and score; the
// per-tick banking, stepping and end of run; reset, replay and the options write.
#include "GameplayWorld.h"

#include "app/CasualRandom.h"
#include "game/GameApp.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"
#include "scene/DecalSceneNode.h"
#include "scene/PuffSceneNode.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace
{
const core::vector3df contact(0, 0.1f, 0);
const core::vector3df upward(0, 1, 0);

// A run in Play with the simulation held, so that only the scripted events count.
class RunRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready());
        GameScene& s = scene();
        s.state = s.requestedState = GameState::Play;
        s.simulationPaused = true;
        s.stepsLeft = 3600;
    }

    GameScene& scene() { return world.scene(); }
    void hardHit(const char* part = "Head") { scene().onImpact(1.0f, &world.part(part), contact, upward); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            scene().updatePlayStates();
    }

    GameplayWorld world;
};
}

// Each hard hit adds the grown combo times 1000, the combo stopping at 8.
TEST_F(RunRules, HardHitsGrowTheChain)
{
    const int expected[] = {1000, 3000, 6000, 10000, 15000, 21000, 28000, 36000, 44000, 52000};
    for (int k = 0; k < 10; ++k)
    {
        hardHit();
        EXPECT_EQ(scene().pendingBonus, expected[k]) << "after hit " << k + 1;
        EXPECT_EQ(scene().combo, k < 8 ? k + 1 : 8);
        EXPECT_EQ(scene().ticksSinceBonus, 0);
    }
    EXPECT_EQ(scene().eventFeed.count(), 10);
    EXPECT_EQ(scene().decalNode->getHitDecalCount(), 10 < maxHitDecals ? 10 : maxHitDecals);
}

TEST_F(RunRules, HardHitIconsFollowThePartName)
{
    struct Case
    {
        const char* part;
        int icon;
    };
    const Case cases[] = {{"Pelvis", 0}, {"Thorax", 1}, {"Abdomen", 2}, {"Neck", 2},
                          {"Head", 3},   {"RightCalf", 4}, {"LeftArm", 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part);
        hardHit(c.part);
        ASSERT_GT(scene().eventFeed.count(), 0);
        EXPECT_EQ(scene().eventFeed.entryAt(0).iconIndex, c.icon);
    }
    // The physics reports parts by slot; the slot's part gets the same treatment.
    scene().onImpact(1.0f, BodyPart::Pelvis, contact, upward);
    EXPECT_EQ(scene().eventFeed.entryAt(0).iconIndex, 0);
}

// A full turn is a bonus of combo x 5000 with icon 7; a half turn is nothing.
TEST_F(RunRules, FullSomersaultsCountHalfTurnsDoNot)
{
    scene().onSomersault(1);
    EXPECT_EQ(scene().pendingBonus, 0);
    EXPECT_EQ(scene().eventFeed.count(), 0);
    scene().onSomersault(2);
    EXPECT_EQ(scene().pendingBonus, 5000);
    EXPECT_EQ(scene().combo, 1);
    EXPECT_EQ(scene().eventFeed.entryAt(0).iconIndex, 7);
    scene().onSomersault(3);
    EXPECT_EQ(scene().pendingBonus, 5000);
    hardHit();
    scene().onSomersault(4);
    EXPECT_EQ(scene().pendingBonus, 5000 + 2000 + 15000);
}

// Below a part's threshold: no icon, no bonus, no decal, but dust above strength 0.1. The
// dust takes the strength above 0.1 as a share of the rest, (s - 0.1) / 0.9: 0.52 raises
// it at 0.4667, 2 big puffs and 9 specks; 0.11 at 0.0111, 1 and 5.
TEST_F(RunRules, SoftImpactsOnlyRaiseDust)
{
    struct Case
    {
        const char* name;
        const char* part;
        float strength;
        GameState state;
        bool hard;
        int puffs;
    };
    const Case cases[] = {
        {"head at 0.52 is hard", "Head", 0.52f, GameState::Play, true, 11},
        {"forearm at 0.52 is soft", "LeftForearm", 0.52f, GameState::Play, false, 11},
        {"just above 0.1 raises dust", "LeftForearm", 0.11f, GameState::Play, false, 6},
        {"exactly 0.1 raises none", "LeftForearm", 0.1f, GameState::Play, false, 0},
        {"replay counts too", "Head", 0.52f, GameState::Replay, true, 11},
        {"not while aiming", "Head", 1.0f, GameState::Aim, false, 0},
        {"not in the results", "Head", 1.0f, GameState::Results, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScene& s = scene();
        s.state = c.state;
        s.combo = 2;
        s.pendingBonus = 100;
        s.ticksSinceBonus = 20;
        s.eventFeed.clear();
        s.decalNode->clearHitDecals();
        s.puffNode->clear();
        s.onImpact(c.strength, &world.part(c.part), contact, upward);
        EXPECT_EQ(s.eventFeed.count(), c.hard ? 1 : 0);
        EXPECT_EQ(s.combo, c.hard ? 3 : 2);
        EXPECT_EQ(s.pendingBonus, c.hard ? 3100 : 100);
        EXPECT_EQ(s.ticksSinceBonus, c.hard ? 0 : 20);
        EXPECT_EQ(s.decalNode->getHitDecalCount(), c.hard ? 1 : 0);
        EXPECT_EQ(s.puffNode->getParticleCount(), c.puffs);
    }
    scene().onImpact(1.0f, static_cast<ModelBody*>(nullptr), contact, upward);
}

// A hard hit lays its decal from three draws, in this order: a tilt a of -pi/2..pi/2, a
// life of 4..6 s and a size of 0.72..1.08; it is cast along normal x 0.5 +
// (0.5 sin a, -1, 0.5 cos a) and fades in over 0.1 s and out over 0.25 s. A decal laid
// by hand with those values on the same ground is the one the hit must give.
TEST_F(RunRules, AHardHitLaysItsDecalAlongTheTiltedNormal)
{
    GameScene& s = scene();
    const core::vector3df groundCorners[4] = {
        {-100, 0.02f, -100}, {-100, 0.02f, 100}, {100, 0.02f, 100}, {100, 0.02f, -100}};
    s.decalNode->clearReceivers();
    s.decalNode->clearHitDecals();
    s.decalNode->addReceiverQuad(groundCorners[0], groundCorners[1], groundCorners[2], groundCorners[3]);
    const core::vector3df normal = core::vector3df(0.3f, 1.0f, -0.2f).normalize();

    for (uint32_t seed : {7u, 1234u})
    {
        SCOPED_TRACE(seed);
        seedCasualRandom(seed);
        const float tilt = (2.0f * float(casualRand() / 32767.0) - 1.0f) * core::PI / 2.0f;
        const float life = 4.0f + 2.0f * float(casualRand() / 32767.0);
        const float size = 0.9f * (1.0f + 0.2f * (2.0f * float(casualRand() / 32767.0) - 1.0f));
        const core::vector3df direction =
            normal * 0.5f + core::vector3df(0.5f * std::sin(tilt), -1.0f, 0.5f * std::cos(tilt));

        auto* reference = new DecalSceneNode(world.level()->getRootSceneNode(), world.level(), -3);
        reference->drop();
        reference->addReceiverQuad(groundCorners[0], groundCorners[1], groundCorners[2], groundCorners[3]);
        reference->addHitDecal(contact, direction, size, life, 0.1f, 0.25f);

        seedCasualRandom(seed);
        s.decalNode->clearHitDecals();
        s.onImpact(1.0f, &world.part("Head"), contact, normal);
        ASSERT_EQ(s.decalNode->getHitDecalCount(), 1);
        const HitDecalRecord& laid = s.decalNode->getHitDecal(0);
        const HitDecalRecord& expected = reference->getHitDecal(0);
        EXPECT_FLOAT_EQ(laid.life, life);
        EXPECT_FLOAT_EQ(laid.fadeInTime, 0.1f);
        EXPECT_FLOAT_EQ(laid.fadeOutTime, 0.25f);
        ASSERT_GT(expected.triangleCount, 0);
        ASSERT_EQ(laid.triangleCount, expected.triangleCount);
        for (int i = 0; i < 3 * laid.triangleCount; ++i)
        {
            EXPECT_NEAR(laid.vertices[i].Pos.getDistanceFrom(expected.vertices[i].Pos), 0.0f, 1e-5f) << i;
            EXPECT_NEAR(laid.vertices[i].TCoords.getDistanceFrom(expected.vertices[i].TCoords), 0.0f, 1e-5f) << i;
            EXPECT_NEAR(laid.vertices[i].TCoords2.getDistanceFrom(expected.vertices[i].TCoords2), 0.0f, 1e-5f) << i;
        }
        reference->remove();
    }
}

// A chain of 45000 is banked from its 33rd quiet tick on, one step a tick: two of 10000,
// fifteen of 1000, twenty of 500, the last ending the chain.
TEST_F(RunRules, ChainOf45000IsBankedIn37Ticks)
{
    GameScene& s = scene();
    s.combo = 8;
    s.pendingBonus = 45000;
    s.ticksSinceBonus = 0;
    std::vector<int> steps;
    int firstBankingTick = 0;
    for (int tick = 1; tick <= 200 && s.combo > 0; ++tick)
    {
        const int banked = s.bankedBonus;
        s.updatePlayStates();
        if (s.bankedBonus != banked)
        {
            if (steps.empty())
                firstBankingTick = tick;
            steps.push_back(s.bankedBonus - banked);
        }
    }
    EXPECT_EQ(firstBankingTick, 33);
    ASSERT_EQ(steps.size(), 37u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], i < 2 ? 10000 : i < 17 ? 1000 : 500) << "step " << i;
    EXPECT_EQ(s.bankedBonus, 45000);
    EXPECT_EQ(s.pendingBonus, 0);
    EXPECT_EQ(s.combo, 0);
    EXPECT_EQ(s.ticksSinceBonus, 0);
    EXPECT_EQ(s.score, 45000.0) << "the banked bonus counts in the score";
}

// A hard hit while a chain is banked adds with the next combo and holds the banking for
// another 33 ticks.
TEST_F(RunRules, NewHitPausesTheBanking)
{
    GameScene& s = scene();
    hardHit();
    hardHit();   // combo 2, pending 3000
    ticks(34);   // two steps of 500 banked
    ASSERT_EQ(s.bankedBonus, 1000);
    hardHit();
    EXPECT_EQ(s.pendingBonus, 2000 + 3000);
    ticks(32);
    EXPECT_EQ(s.bankedBonus, 1000) << "no banking during 32 quiet ticks";
    ticks(1);
    EXPECT_EQ(s.bankedBonus, 1500);
}

// The end of Play banks what is pending and takes the final score; the end of a replay
// banks nothing, keeps the final score, and the next reset drops what was pending.
TEST_F(RunRules, EndOfRunBanksInPlayOnly)
{
    GameScene& s = scene();
    s.simulationPaused = false;
    s.stepsLeft = 1;
    hardHit();
    hardHit();
    ASSERT_EQ(s.pendingBonus, 3000);
    s.updatePlayStates();
    EXPECT_EQ(s.stepsLeft, 0);
    EXPECT_EQ(s.bankedBonus, 3000);
    EXPECT_EQ(s.pendingBonus, 0);
    EXPECT_EQ(s.combo, 0);
    EXPECT_DOUBLE_EQ(s.finalScore, s.score);
    EXPECT_DOUBLE_EQ(s.score, double(world.model().totalDamage()) * 1000.0 + 3000.0);
    EXPECT_EQ(s.getRequestedState(), GameState::Results);

    s.state = s.requestedState = GameState::Replay;
    s.finalScore = 4321.0;
    s.bankedBonus = 0;
    s.stepsLeft = 1;
    hardHit();
    hardHit();
    s.updatePlayStates();
    EXPECT_EQ(s.pendingBonus, 3000) << "a replay banks nothing at its end";
    EXPECT_EQ(s.bankedBonus, 0);
    EXPECT_DOUBLE_EQ(s.finalScore, 4321.0);
    EXPECT_EQ(s.getRequestedState(), GameState::Results);

    s.state = s.requestedState = GameState::Results;
    s.resetRun();
    EXPECT_EQ(s.pendingBonus, 0);
    EXPECT_EQ(s.bankedBonus, 0);
    EXPECT_EQ(s.combo, 0);
    EXPECT_EQ(s.finalScore, 0.0);
    EXPECT_EQ(s.getRequestedState(), GameState::Aim);
}

// Once the figure has been still for 25 steps the budget drops to 180; never back up.
TEST(RunBudget, IsCutTo180OnceTheFigureIsStill)
{
    // Without the parts' nodes the physics samples no positions, so every step counts as a
    // still one: priming n makes the count n + 1 after the tick's step.
    GameplayWorld bare;
    ASSERT_TRUE(bare.ready());
    for (auto& entry : bare.model().bodies)
        entry.second->setSceneNode(nullptr);
    struct Case
    {
        const char* name;
        int stepsLeft;
        int primed;
        int after;
    };
    const Case cases[] = {
        {"still for 25 steps", 3000, 24, 180},
        {"still for 24 steps", 3000, 23, 2999},
        {"already below 180", 150, 40, 149},
        {"exactly 181 left", 181, 30, 180},
    };
    GameScene& s = bare.scene();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.state = s.requestedState = GameState::Play;
        s.simulationPaused = false;
        s.stepsLeft = c.stepsLeft;
        SettleDetector& settle = bare.model().getSettle();
        settle.reset(0.00013f, 0.0f);
        for (int i = 0; i < c.primed; ++i)
        {
            settle.beginSample();
            settle.endSample();
        }
        s.updatePlayStates();
        EXPECT_EQ(settle.getStillCount(), c.primed + 1);
        EXPECT_EQ(s.stepsLeft, c.after);
    }
}

// While the pause menu holds Play: no step, the budget stays, the banking goes on, and the
// camera sensors still find the scenery through a pass of their own.
TEST_F(RunRules, PausedPlayStepsNothingButBanksAndSenses)
{
    GameScene& s = scene();
    s.loadScenario("data/no_such_scene");   // a ground plane and the two sensors
    auto box = std::make_unique<BoxObject>(&world.physics(), 4.0f, 2.0f, 4.0f);
    box->setPosition(20.0f, 1.0f, 20.0f);
    world.physics().addObject(std::move(box));
    s.state = s.requestedState = GameState::Play;
    s.simulationPaused = true;
    s.stepsLeft = 500;
    s.smoothedCameraPos.set(20.0f, 5.0f, 20.0f);
    hardHit();
    world.physics().step(0);
    const int stepsBefore = world.physics().getStepCounter();
    ticks(40);
    EXPECT_EQ(world.physics().getStepCounter(), stepsBefore);
    EXPECT_EQ(s.stepsLeft, 500);
    EXPECT_EQ(s.bankedBonus, 1000) << "500 at the 33rd quiet tick, the rest at the 34th";
    for (RaySensor* sensor : s.cameraSensors)
    {
        ASSERT_NE(sensor, nullptr);
        EXPECT_GT(sensor->hitDepth, 0.0f);
        EXPECT_NEAR(sensor->hitPosition.Y, 2.0f, 1e-4f) << "the top of the box under the camera";
    }
    EXPECT_NEAR(s.cameraSensors[1]->hitPosition.Z, 21.0f, 1e-4f) << "the second sensor sits 1 further in z";
}

// The score is total damage x 1000 plus the banked bonus; the display moves a quarter of
// the way each tick.
TEST_F(RunRules, ShownScoreEasesTowardsTheScore)
{
    GameScene& s = scene();
    world.part("Head").damage = 0.25f;
    world.part("Pelvis").damage = 0.5f;
    s.bankedBonus = 250;
    s.shownScore = 0.0;
    s.state = s.requestedState = GameState::Results;
    s.updatePlayStates();
    EXPECT_DOUBLE_EQ(s.score, double(world.model().totalDamage()) * 1000.0 + 250.0);
    EXPECT_NEAR(s.score, 1000.0, 0.01);
    EXPECT_DOUBLE_EQ(s.shownScore, s.score / 4.0);
    s.updatePlayStates();
    EXPECT_DOUBLE_EQ(s.shownScore, s.score / 4.0 + (s.score - s.score / 4.0) / 4.0);
}

// A reset asks for Aim only when nothing else is pending and no scenario is loading; a
// reset with replay rebuilds and pushes the same part with the stored strength.
TEST_F(RunRules, ResetRequestsAimOrReplaysTheLastPush)
{
    GameScene& s = scene();
    struct Case
    {
        const char* name;
        GameState state;
        GameState requested;
        GameState after;
    };
    const Case cases[] = {
        {"from the results", GameState::Results, GameState::Results, GameState::Aim},
        {"another change pending", GameState::Play, GameState::MainMenu, GameState::MainMenu},
        {"while loading", GameState::LoadingScenario, GameState::LoadingScenario, GameState::LoadingScenario},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.state = c.state;
        s.requestedState = c.requested;
        s.resetRequested = true;
        s.finalScore = 5.0;
        s.resetRun();
        EXPECT_FALSE(s.resetRequested);
        EXPECT_EQ(s.finalScore, 0.0);
        EXPECT_EQ(s.getRequestedState(), c.after);
    }

    ModelBody& thorax = world.part("Thorax");
    s.pickedBody = &thorax;
    s.pickPoint = thorax.getPosition();
    s.pushDirection.set(1, 0, 0);
    s.lastPushStrength = 1.0f;
    s.pushStrength = 0.2f;
    s.finalScore = 777.0;
    s.pendingBonus = 3000;
    s.state = s.requestedState = GameState::Results;
    s.replayRequested = true;
    s.resetRun();
    EXPECT_FALSE(s.replayRequested);
    EXPECT_EQ(s.getRequestedState(), GameState::Replay);
    EXPECT_EQ(s.stepsLeft, 3600);
    EXPECT_EQ(s.pendingBonus, 0);
    EXPECT_DOUBLE_EQ(s.finalScore, 777.0) << "a replay keeps the last run's final score";
    const dReal* force = dBodyGetForce(thorax.getShape()->getBody());
    EXPECT_NEAR(force[0], 4700.0, 0.01) << "the stored strength, not the pulsing one";
}

// The options file is written only after a change, and the flag goes with the write.
TEST_F(RunRules, OptionsAreWrittenOnlyWhenDirty)
{
    const std::string file = world.scratch().path() + "/AppData/Kelvarro/qvoptions.dat";
    scene().optionsDirty = false;
    scene().saveOptionsIfDirty();
    EXPECT_FALSE(testsupport::fileExists(file));
    world.app().getOptions()->highScore("data/scene1") = 4242;
    scene().optionsDirty = true;
    scene().saveOptionsIfDirty();
    EXPECT_FALSE(scene().optionsDirty);
    ASSERT_TRUE(testsupport::fileExists(file));
    OptionsStore reread;
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.highScore("data/scene1"), 4242u);
}
