// PhysicsManagerTest.cpp: the order of a step, resets, pose copies, determinism, shutdown.
#include "PhysicsTestSupport.h"
#include "app/FixedSeeds.h"
#include "physics/PhysicsWorld.h"
#include "physics/ScenarioObjects.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstring>
#include <vector>

namespace
{
// A flight of static boxes below the standing figure, as a scenario would give it.
void addStairs(PhysicsManager& physics)
{
    physics.addObject(std::make_unique<GroundPlaneObject>(&physics, 0, 1, 0, 0));
    for (int i = 0; i < 8; ++i)
    {
        auto step = std::make_unique<BoxObject>(&physics, 4.0f, 0.4f, 1.0f);
        // The centre lies half a height, 0.2, below the top, so step i tops out at 3.0 - 0.4 * i:
        // 3.0 for the first and 0.2 for i = 7, whose centre is level with the ground. Each step is
        // 1.0 deep and 1.0 further along -Z, so neighbours meet edge to edge.
        step->setPosition(0.0f, 3.0f - 0.4f * float(i) - 0.2f, -1.0f * float(i));
        physics.addObject(std::move(step));
    }
    auto crate = std::make_unique<BoxObject>(&physics, 0.4f, 0.4f, 0.4f);
    // Half its height puts the crate on the ground, beyond the last step, which ends at z = -7.5.
    crate->setPosition(0.5f, 0.2f, -9.0f);
    crate->setDynamic(true);
    physics.addObject(std::move(crate));
}

// What two runs must share. The values are kept as plain numbers so that a rebuild cannot change
// the first run's result.
struct RunResult
{
    std::vector<float> damage;
    std::vector<double> positions;
    int32_t somersaults;
};

RunResult launchAndRun(FigureRig& rig, int steps)
{
    rig.physics.resetRagdoll(0, 0);
    // Checked before the first step, because drawing a random number moves ODE's seed; a run can
    // repeat only from the same start.
    EXPECT_EQ(dRandGetSeed(), programSeed);
    // The point is in world space and already contains the 3.0 height offset set by the caller, so
    // changing that offset means moving this point too.
    rig.part("Thorax").getShape()->addForceAtPos(0, 800, -4500, 0.05f, 4.5f, 0.1f);
    for (int i = 0; i < steps; ++i)
        rig.physics.step(0);
    RunResult result;
    for (int32_t i = 0; i < bodyPartCount; ++i)
        result.damage.push_back(rig.physics.getWorld()->getBodyPart(BodyPart(i))->damage);
    for (dBodyID body : rig.physics.getWorld()->getFigureBodies())
    {
        // ODE hands out a pointer into the body, so the values are copied at once. The fourth
        // element is padding and is left out, as the results are compared byte by byte.
        const dReal* p = dBodyGetPosition(body);
        result.positions.insert(result.positions.end(), p, p + 3);
    }
    result.somersaults = rig.model().getFlips();
    return result;
}
}

TEST(PhysicsManager, InitReadsTheModelAndLeavesTheWorldEmpty)
{
    FigureRig rig(standingFigure());
    ASSERT_TRUE(rig.initialised);
    ASSERT_NE(rig.physics.getModel(), nullptr);
    ASSERT_NE(rig.physics.getWorld(), nullptr);
    EXPECT_EQ(rig.part("Head").damageFactor, 2.0f);   // set up
    // init loads the model and makes the world, but the figure's bodies come with resetRagdoll.
    EXPECT_TRUE(rig.physics.getWorld()->getFigureBodies().empty());
    dWorldID world = rig.physics.getWorld()->getWorldId();
    dVector3 gravity;
    dWorldGetGravity(world, gravity);
    EXPECT_EQ(gravity[1], 0.0);
    // Resting bodies switch off, judged over the last two samples.
    EXPECT_NE(dWorldGetAutoDisableFlag(world), 0);
    EXPECT_EQ(dWorldGetAutoDisableAverageSamplesCount(world), 2u);

    rig.physics.step(0);   // a step without a figure does no harm
    rig.physics.resetRagdoll(123, 0);
    // The id taken before the reset is still good here: a reset fills the existing world and gives
    // it its gravity, which was zero until now.
    dWorldGetGravity(world, gravity);
    EXPECT_NEAR(gravity[1], -1.4, 1e-7);
    // The step taken without a figure leaves no trace, as the reset starts the counter at 0.
    EXPECT_EQ(rig.physics.getStepCounter(), 0);
    EXPECT_TRUE(rig.physics.step(456));
    EXPECT_EQ(rig.physics.getStepCounter(), 1);

    // A second init starts over instead of leaking the first world.
    ASSERT_TRUE(rig.physics.init("model.bin"));
    // The new world has no figure until the next reset. The id held in world belongs to the old
    // one and must not be used from here on.
    EXPECT_TRUE(rig.physics.getWorld()->getFigureBodies().empty());
}

TEST(PhysicsManager, TwoIdenticalLaunchesPlayOutBitForBit)
{
    FigureRig rig(standingFigure());
    addStairs(rig.physics);
    // Raises the figure to the top of the first step, at 3.0.
    rig.physics.setRagdollOffset(0, 3.0f, 0);
    const RunResult first = launchAndRun(rig, 900);
    // Something must have happened for the comparison to mean anything.
    float total = 0;
    for (float d : first.damage)
        total += d;
    ASSERT_GT(total, 0.0f);

    // Runs on the same rig on purpose: the second launch starts from the mess the first one left,
    // so anything a reset fails to restore, such as the crate's pose, can show up as a difference.
    const RunResult second = launchAndRun(rig, 900);
    // Must stop the test on a mismatch, since memcmp reads the first run's byte count from both
    // buffers.
    ASSERT_EQ(first.damage.size(), second.damage.size());
    EXPECT_EQ(std::memcmp(first.damage.data(), second.damage.data(), first.damage.size() * sizeof(float)), 0);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    EXPECT_EQ(std::memcmp(first.positions.data(), second.positions.data(), first.positions.size() * sizeof(double)), 0);
    EXPECT_EQ(first.somersaults, second.somersaults);
}

TEST(PhysicsManager, PoseCopiesMoveTheNodes)
{
    // Declared before the rig and so destroyed after it: the objects pointing at its scene nodes
    // go first.
    NullEngine engine;
    FigureRig rig(standingFigure());
    rig.physics.addObject(std::make_unique<GroundPlaneObject>(&rig.physics, 0, 1, 0, 0));
    auto staticBox = std::make_unique<BoxObject>(&rig.physics, 1, 1, 1);
    auto fallingBox = std::make_unique<BoxObject>(&rig.physics, 1, 1, 1);
    auto sensor = std::make_unique<RaySensor>(&rig.physics, 3, 50, 3, 0, -1, 0, 1000);
    // Raw pointers are taken before ownership moves to the manager below, and hold for as long as
    // it keeps the objects.
    BoxObject* still = staticBox.get();
    BoxObject* falling = fallingBox.get();
    RaySensor* ray = sensor.get();
    still->setPosition(5, 0.5f, 0);
    still->setRotation(0, 0, 0);
    falling->setPosition(-5, 4, 0);
    falling->setDynamic(true);
    still->setSceneNode(engine.scene->addEmptySceneNode());
    falling->setSceneNode(engine.scene->addEmptySceneNode());
    ray->setSceneNode(engine.scene->addEmptySceneNode());
    rig.part("Head").setSceneNode(engine.scene->addEmptySceneNode());
    rig.physics.addObject(std::move(staticBox));
    rig.physics.addObject(std::move(fallingBox));
    rig.physics.addSensor(std::move(sensor));

    rig.physics.resetRagdoll(0, 0);   // a rebuild copies every pose
    EXPECT_EQ(still->getSceneNode()->getPosition(), irr::core::vector3df(5, 0.5f, 0));
    EXPECT_EQ(falling->getSceneNode()->getPosition(), irr::core::vector3df(-5, 4, 0));
    EXPECT_EQ(ray->getSceneNode()->getPosition(), irr::core::vector3df(3, 50, 0 + 3));
    EXPECT_EQ(rig.part("Head").getSceneNode()->getPosition(), rig.part("Head").getPosition());

    // A step copies only dynamic objects: move the static one by hand to see it.
    still->applyPosition(6, 0.5f, 0);
    // A spin about Y gives the rotation check below something other than zero to compare.
    dBodySetAngularVel(falling->getShape()->getBody(), 0, 1, 0);
    for (int i = 0; i < 10; ++i)
        rig.physics.step(0);
    EXPECT_EQ(still->getSceneNode()->getPosition(), irr::core::vector3df(5, 0.5f, 0));
    EXPECT_LT(falling->getSceneNode()->getPosition().Y, 4.0f);
    EXPECT_EQ(falling->getSceneNode()->getPosition(), falling->getPosition());
    float x, y, z;
    falling->getShape()->getEulerRadians(x, y, z);
    // Irrlicht nodes turn in degrees, so the shape's radians are multiplied by 180 / pi.
    EXPECT_NEAR(falling->getSceneNode()->getRotation().Y, y * 57.29578f, 1e-4f);
    EXPECT_NE(falling->getSceneNode()->getRotation().Y, 0.0f);
}

TEST(PhysicsManager, ShutdownReleasesEverythingAndCanRunTwice)
{
    FigureRig rig(standingFigure());
    addStairs(rig.physics);
    rig.physics.addSensor(std::make_unique<RaySensor>(&rig.physics, 0, 50, 0, 0, -1, 0, 1000));
    rig.physics.resetRagdoll(0, 1);
    for (int i = 0; i < 5; ++i)
        rig.physics.step(0);
    rig.physics.shutdown();
    EXPECT_EQ(rig.physics.getModel(), nullptr);
    EXPECT_EQ(rig.physics.getWorld(), nullptr);
    rig.physics.shutdown();
    // With model and world gone, both calls have to return without touching either; getting to the
    // end is the check.
    rig.physics.step(0);
    rig.physics.resetRagdoll(0, 0);
}

TEST(PhysicsManager, DeletingTheRegistriesLeavesTheFigure)
{
    FigureRig rig(standingFigure());
    addStairs(rig.physics);
    rig.physics.addSensor(std::make_unique<RaySensor>(&rig.physics, 0, 50, 0, 0, -1, 0, 1000));
    rig.physics.resetRagdoll(0, 1);
    rig.physics.deleteAllSensors();
    rig.physics.deleteAllObjects();
    // One geometry for each of the 17 parts. The plane, eight steps, crate and ray had added 11
    // more, 28 in total.
    EXPECT_EQ(dSpaceGetNumGeoms(rig.physics.getWorld()->getSpaceId()), 17);
    // A rebuild must not bring the deleted objects back or reach for them.
    rig.physics.resetRagdoll(0, 1);
    EXPECT_EQ(dSpaceGetNumGeoms(rig.physics.getWorld()->getSpaceId()), 17);
}
