// FigureDropTest.cpp: the figure of the generated model file in the game's world
// settings: it stands at its spawn point, and after a launch push of any strength it
// tumbles, hits the scenery and comes to rest well inside a run's step budget.
#include "data/FigureModelFile.h"
#include "data/FigureSimulation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace figuretest;

namespace
{
constexpr int runSteps = 3600;   // a run's step budget
constexpr int restCount = 25;    // the still count that ends a run early

double speedOf(dBodyID body)
{
    const dReal* v = dBodyGetLinearVel(body);
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

class FigureDrop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(loadGeneratedModel(model, error)) << error;
    }
    ModelRecord model;
};

// A landing at height 6 with a flight of twelve steps going down towards -z.
void addStairs(FigureWorld& world)
{
    world.addBox({0, 3.0, 1.4}, {8, 6.0, 4});   // its edge at z = -0.6, just before the toes
    for (int k = 0; k < 12; ++k)
    {
        const double top = 6.0 - 0.5 * (k + 1);
        world.addBox({0, top / 2, -1.1 - k}, {8, top, 1.0});
    }
}

struct LaunchCase
{
    const char* name;
    Vec3 rayStart, rayEnd;   // relative to the spawn point
    double strength;
    bool stairs;
    bool endsLow;   // lying on the floor, or for the stairs some steps down
};
}

TEST_F(FigureDrop, StandsStillAtItsSpawnPoint)
{
    const Vec3 spawn{2.0, 0.0, -3.0};
    FigureWorld world(model, spawn, 0);
    world.step();
    EXPECT_EQ(world.lastUnrelatedContacts(), 0) << "parts pushing each other apart at the start";
    for (const std::string& name : world.partNames())
        EXPECT_LT(speedOf(world.body(name)), 0.1) << name << " jumps at the first step";
    std::vector<Vec3> start;
    for (const std::string& name : world.partNames())
        start.push_back(world.position(name));
    for (int i = 0; i < 9; ++i)
        world.step();
    for (size_t i = 0; i < start.size(); ++i)
    {
        const Vec3 p = world.position(world.partNames()[i]);
        const double moved = std::sqrt((p.x - start[i].x) * (p.x - start[i].x) + (p.y - start[i].y) * (p.y - start[i].y) +
                                       (p.z - start[i].z) * (p.z - start[i].z));
        EXPECT_LT(moved, 0.05) << world.partNames()[i] << " in the first ten steps";
    }
}

TEST_F(FigureDrop, LaunchedFigureTumblesAndComesToRest)
{
    const LaunchCase cases[] = {
        //  name                          ray start          ray end             strength stairs endsLow
        {"first pick, weakest push",     {0, 3, 10},        {0, 3, -10},        0.0,     false, true },
        {"first pick, middle push",      {0, 3, 10},        {0, 3, -10},        0.5,     false, true },
        {"first pick, strongest push",   {0, 3, 10},        {0, 3, -10},        1.0,     false, true },
        {"head from the front",          {0, 4.2, -10},     {0, 4.2, 10},       1.0,     false, true },
        {"left foot from the side",      {10, 0.1, -0.2},   {-10, 0.1, -0.2},   1.0,     false, true },
        {"left side at the hip",         {10, 2.35, 0},     {-10, 2.35, 0},     0.5,     false, true },
        {"right forearm from behind",    {-0.56, 2.0, 10},  {-0.56, 2.0, -10},  1.0,     false, true },
        {"down the stairs, weakest",     {0, 3, 10},        {0, 3, -10},        0.0,     true, false},
        {"down the stairs, strongest",   {0, 3, 10},        {0, 3, -10},        1.0,     true, true },
    };
    for (const LaunchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec3 spawn = c.stairs ? Vec3{0, 6.0, 0} : Vec3{1.0, 0, -2.0};
        auto at = [&spawn](Vec3 v) { return Vec3{v.x + spawn.x, v.y + spawn.y, v.z + spawn.z}; };

        // Aim: the figure stands on its torso spheres; a hit on a sphere moves into the box.
        RayHit hit;
        {
            FigureWorld aim(model, spawn, 1);
            if (c.stairs)
                addStairs(aim);
            ASSERT_TRUE(aim.pick(at(c.rayStart), at(c.rayEnd), hit));
        }
        SCOPED_TRACE("pushed part " + hit.part);
        const BodyRecord* part = model.body(hit.part);
        ASSERT_NE(part, nullptr);
        const bool boxWithSphere = part->shape == 1 && (hit.part == "Thorax" || hit.part == "Abdomen" || hit.part == "Pelvis");
        const double inwards = boxWithSphere ? 0.12 * part->ballDiameter : 0.0;
        const Vec3 point{hit.position.x - hit.normal.x * inwards, hit.position.y - hit.normal.y * inwards,
                         hit.position.z - hit.normal.z * inwards};
        double force = c.strength * 4500 + 200;
        if (hit.part == "LeftFoot" || hit.part == "RightFoot")
            force /= 2;

        // Launch: the figure rebuilt with the file's shapes, pushed once against the normal.
        FigureWorld world(model, spawn, 0);
        if (c.stairs)
            addStairs(world);
        world.push(hit.part, {-hit.normal.x * force, -hit.normal.y * force, -hit.normal.z * force}, point);
        // The push lasts one step and may wrench a light part from its joint for a moment;
        // after that the joints hold.
        double launchGap = 0, worstGap = 0, lowest = 1e9;
        int steps = 0;
        while (steps < runSteps && world.stillCount() < restCount)
        {
            world.step();
            ++steps;
            double& gap = steps <= 5 ? launchGap : worstGap;
            gap = std::max(gap, world.largestJointGap());
            for (const std::string& name : world.partNames())
                lowest = std::min(lowest, world.position(name).y);
            ASSERT_TRUE(world.finite()) << "at step " << steps;
        }
        EXPECT_LT(steps, runSteps) << "still count " << world.stillCount();
        EXPECT_GE(steps, 40) << "a push makes the figure move for a while";
        EXPECT_FALSE(world.impacts().empty()) << "no impact at speed 1 or more";
        EXPECT_LT(launchGap, 0.5) << "a part torn from its joint by the push";
        EXPECT_LT(worstGap, 0.1) << "joints pulled apart";
        EXPECT_GT(lowest, -0.05) << "a part sank through the floor";
        if (c.endsLow)
        {
            EXPECT_LT(world.position("Head").y, c.stairs ? 5.0 : 1.5) << "the figure ended up lying";
        }
        if (c.stairs && c.endsLow)
        {
            EXPECT_LT(world.position("Pelvis").z, -1.0) << "down the stairs, not back onto the landing";
        }
    }
}
