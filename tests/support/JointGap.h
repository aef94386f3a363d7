// JointGap.h: how far the figure's joints stand open, for tests that push the figure hard.
// ODE lets a joint give way for a step under a large impulse; the two bodies' ends of its
// anchor then part.
#pragma once
#include "physics/PhysicsWorld.h"

#include <ode/ode.h>

#include <algorithm>
#include <cmath>

namespace testsupport
{
// The largest distance between the two bodies' ends of any of the figure's joint anchors.
inline double largestJointGap(const PhysicsWorld& world)
{
    double largest = 0;
    for (dJointID joint : world.getFigureJoints())
    {
        dVector3 a, b;
        if (dJointGetType(joint) == dJointTypeHinge)
        {
            dJointGetHingeAnchor(joint, a);
            dJointGetHingeAnchor2(joint, b);
        }
        else
        {
            dJointGetUniversalAnchor(joint, a);
            dJointGetUniversalAnchor2(joint, b);
        }
        largest = std::max(largest, std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                              (a[2] - b[2]) * (a[2] - b[2])));
    }
    return largest;
}
}
