// ScenarioRunDataTest.cpp: whole runs on the generated scenarios and figure: a push at the
// torso at any strength makes the figure hit the scenery and come to rest within the run.
#include "GameplayWorld.h"

#include "app/GameApp.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>

#include <string>

using namespace irr;

namespace
{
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
}

TEST(ScenarioRunData, TorsoPushesHitTheSceneryAndComeToRest)
{
    GameplayWorld world;
    ASSERT_TRUE(world.ready());
    GameScene& s = world.scene();
    CountingListener listener(s);
    world.physics().setListener(&listener);
    for (const ScenarioEntry& row : ScenarioTable)
    {
        s.state = s.requestedState = GameState::Aim;
        s.loadScenario(row.scenePath);
        for (float strength : {0.0f, 0.5f, 1.0f})
        {
            SCOPED_TRACE(std::string(row.scenePath) + " at strength " + std::to_string(strength));
            s.state = s.requestedState = GameState::Results;
            s.resetRun();
            s.state = GameState::Aim;
            ASSERT_TRUE(pickTorso(world));
            listener.impacts = 0;
            s.launch(strength, GameState::Play);
            ASSERT_EQ(s.getRequestedState(), GameState::Play);
            s.state = GameState::Play;

            int steps = 0;
            int restedAfter = -1;
            while (s.getRequestedState() == GameState::Play && steps < 4000)
            {
                const int before = s.stepsLeft;
                s.updatePlayStates();
                ++steps;
                if (before > 181 && s.stepsLeft == 180)
                    restedAfter = steps;
            }
            EXPECT_EQ(s.getRequestedState(), GameState::Results);
            EXPECT_GT(listener.impacts, 0);
            EXPECT_GT(world.model().totalDamage(), 0.0f);
            EXPECT_GT(restedAfter, 0) << "the figure never rested for 25 steps";
            EXPECT_LT(steps, 3600) << "the run used its whole budget";
            EXPECT_DOUBLE_EQ(s.finalScore, double(world.model().totalDamage()) * 1000.0 + s.bankedBonus);
            std::printf("%s strength %.1f: %d impacts, rested after %d steps, score %.0f\n", row.scenePath,
                        strength, listener.impacts, restedAfter, s.finalScore);
        }
    }
    world.physics().setListener(&s);
}
