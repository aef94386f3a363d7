// FigureDropTest.cpp: the generated figure launched as the game launches it, on the
// game's physics: whatever part it is pushed on and however hard, it tumbles, hits the
// scenery, keeps its joints together and comes to rest well inside a run's step budget.
#include "data/FigureRig.h"

#include "physics/PhysicsShape.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace figuretest;
using irr::core::vector3df;

namespace
{
constexpr int runSteps = 3600;   // a run's step budget
constexpr int restCount = 25;    // the still count that ends a run early

struct LaunchCase
{
    const char* name;
    vector3df rayStart, rayEnd;   // relative to the spawn point
    float strength;
    bool stairs;
    bool endsLow;                 // lying on the floor, or for the stairs some steps down
};
}

TEST(FigureDrop, LaunchedFigureTumblesAndComesToRest)
{
    const LaunchCase cases[] = {
        //  name                          ray start          ray end             strength stairs endsLow
        {"first pick, weakest push",     {0, 3, 10},        {0, 3, -10},        0.0f,    false, true },
        {"first pick, middle push",      {0, 3, 10},        {0, 3, -10},        0.5f,    false, true },
        {"first pick, strongest push",   {0, 3, 10},        {0, 3, -10},        1.0f,    false, true },
        {"head from the front",          {0, 4.2f, -10},    {0, 4.2f, 10},      1.0f,    false, true },
        {"left foot from the side",      {10, 0.1f, -0.2f}, {-10, 0.1f, -0.2f}, 1.0f,    false, true },
        {"left side at the hip",         {10, 2.35f, 0},    {-10, 2.35f, 0},    0.5f,    false, true },
        {"right forearm from behind",    {-0.56f, 2, 10},   {-0.56f, 2, -10},   1.0f,    false, true },
        {"down the stairs, weakest",     {0, 3, 10},        {0, 3, -10},        0.0f,    true,  false},
        {"down the stairs, middle",      {0, 3, 10},        {0, 3, -10},        0.5f,    true,  true },
        {"down the stairs, strongest",   {0, 3, 10},        {0, 3, -10},        1.0f,    true,  true },
    };
    for (const LaunchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FigureRig rig;
        ASSERT_TRUE(rig.ready());
        if (c.stairs)
            rig.addGroundAndStairs();
        else
            rig.addGround();
        const vector3df spawn = c.stairs ? vector3df(0, 6.0f, 0) : vector3df(1.0f, 0, -2.0f);

        // Aim: the figure stands on its torso spheres; a hit on a sphere moves into the box.
        rig.build(spawn, 1);
        vector3df point, normal;
        float depth = 0;
        ModelBody* picked =
            rig.physics.getModel()->pickBody(irr::core::line3df(spawn + c.rayStart, spawn + c.rayEnd), point, normal, depth);
        ASSERT_NE(picked, nullptr);
        SCOPED_TRACE("pushed part " + picked->Name);
        if (picked->Shape == ShapeBox && picked->alternativeShape == ShapeSphere)
            point -= normal * (0.12f * picked->ballRadius * 2);
        float force = c.strength * 4500 + 200;
        if (picked->Name == "LeftFoot" || picked->Name == "RightFoot")
            force /= 2;
        const vector3df push = -normal.normalize() * force;

        // Launch: the figure rebuilt with the file's shapes, pushed once against the normal.
        rig.build(spawn, 0);
        picked->getShape()->addForceAtPos(push.X, push.Y, push.Z, point.X, point.Y, point.Z);
        // The push lasts one step and may wrench a light part from its joint for a moment;
        // after that the joints hold.
        double launchGap = 0, worstGap = 0, lowest = 1e9;
        int steps = 0;
        while (steps < runSteps && rig.physics.getModel()->getSettle().getStillCount() < restCount)
        {
            rig.physics.step(0);
            ++steps;
            double& gap = steps <= 5 ? launchGap : worstGap;
            gap = std::max(gap, rig.largestJointGap());
            for (const BodyPartInfo& info : bodyPartTable)
                lowest = std::min(lowest, double(rig.part(info.name).getPosition().Y));
            ASSERT_TRUE(rig.finite()) << "at step " << steps;
        }
        EXPECT_LT(steps, runSteps) << "still count " << rig.physics.getModel()->getSettle().getStillCount();
        EXPECT_GE(steps, 40) << "a push makes the figure move for a while";
        EXPECT_GT(rig.listener.impacts, 0) << "no impact at speed 1 or more";
        EXPECT_LT(launchGap, 0.5) << "a part torn from its joint by the push";
        EXPECT_LT(worstGap, 0.1) << "joints pulled apart";
        EXPECT_GT(lowest, -0.05) << "a part sank through the floor";
        if (c.endsLow)
        {
            EXPECT_LT(rig.part("Head").getPosition().Y, spawn.Y + (c.stairs ? -1.0f : 1.5f)) << "the figure ended up lying";
        }
        if (c.stairs && c.endsLow)
        {
            EXPECT_LT(rig.part("Pelvis").getPosition().Z, -1.0f) << "down the stairs, not back onto the landing";
        }
    }
}
