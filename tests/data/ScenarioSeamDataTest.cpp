// ScenarioSeamDataTest.cpp: where boxes of a generated scenario meet, none reaches up
// through the top of another by a hair, or rises a hair above it right past its edge.
// Such a sliver, or the strip of a face standing between the two, shows as a thin seam of
// another colour along the top, broken into dashes where the depths fight.
#include "data/SceneBoxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace irr;
using core::vector3df;
using namespace scenetest;

namespace
{
// Where a box reaches up through another's top by less than this, the part above the top
// is a sliver; a box that reaches higher is a box of its own standing in the top (a wall,
// the ramp rising from the court).
constexpr float sliver = 0.2f;
constexpr float sampleStep = 0.1f;   // along the top, in units

// The highest a box reaches over a top at the points looked at, and where.
struct HighestReach
{
    float reach = 0.0f;
    vector3df where;

    void take(float at, const vector3df& point)
    {
        if (at > reach)
        {
            reach = at;
            where = point;
        }
    }
    bool isSliver() const { return reach > 0.0f && reach <= sliver; }
};

// How far up from the point the box reaches: 0 when the point is not inside it.
float reachAbove(const SceneBox& box, const vector3df& point)
{
    if (!box.contains(point))
        return 0.0f;
    float enter = 0.0f;
    const float probe = 100.0f;
    // Coming down from high above, the segment enters the box at its surface over the point.
    if (!segmentEntersBox(box, point + vector3df(0, probe, 0), point, 0.0f, enter))
        return 0.0f;
    return probe * (1.0f - enter);
}
}

// Along the edge of a top from `from` to `to` (local corners of the top), in a narrow band
// beyond it (`outward` is the way out, of unit length): no other box may rise over the
// top's level there, all along, by no more than a hair. (One that rises higher somewhere
// along the edge is a wall or a step up.)
void expectNoStepPastEdge(const SceneCameras& scene, const SceneBox& top, const vector3df& from, const vector3df& to,
                          const vector3df& outward)
{
    const float length = from.getDistanceFrom(to);
    for (const SceneBox& other : scene.boxes)
    {
        if (&other == &top || other.dynamic)
            continue;
        HighestReach highest;
        for (float t = sampleStep / 2; t < length; t += sampleStep)
            for (float beyond : {0.004f, 0.01f, 0.02f, 0.04f})
            {
                vector3df point = from + (to - from) * (t / length) + outward * beyond;
                top.toWorld.transformVect(point);
                highest.take(reachAbove(other, point + vector3df(0, 0.0005f, 0)), point);
            }
        const vector3df& at = highest.where;
        EXPECT_FALSE(highest.isSliver()) << other.name << " rises " << highest.reach << " over the top of " << top.name
                                         << " just past its edge near " << at.X << ", " << at.Y << ", " << at.Z;
    }
}

TEST(ScenarioSeamData, NoBoxReachesThroughAnothersTop)
{
    for (const char* name : sceneNames)
    {
        SCOPED_TRACE(name);
        const SceneCameras scene = loadScene(name);
        ASSERT_TRUE(scene.loaded);
        for (const SceneBox& top : scene.boxes)
        {
            if (top.dynamic)
                continue;
            // The box's own up face, when it faces up in the world.
            vector3df up(0, 1, 0);
            top.toWorld.rotateVect(up);
            if (up.Y < 0.7f)
                continue;
            for (const SceneBox& other : scene.boxes)
            {
                if (&other == &top || other.dynamic)
                    continue;
                HighestReach highest;
                for (float u = -top.half.X + sampleStep / 2; u < top.half.X; u += sampleStep)
                    for (float w = -top.half.Z + sampleStep / 2; w < top.half.Z; w += sampleStep)
                    {
                        vector3df point(u, top.half.Y, w);
                        top.toWorld.transformVect(point);
                        highest.take(reachAbove(other, point + vector3df(0, 0.002f, 0)), point);
                    }
                const vector3df& at = highest.where;
                EXPECT_FALSE(highest.isSliver()) << other.name << " reaches " << highest.reach << " through the top of "
                                                 << top.name << " near " << at.X << ", " << at.Y << ", " << at.Z;
            }
            const float x = top.half.X, y = top.half.Y, z = top.half.Z;
            expectNoStepPastEdge(scene, top, {-x, y, -z}, {x, y, -z}, {0, 0, -1});
            expectNoStepPastEdge(scene, top, {-x, y, z}, {x, y, z}, {0, 0, 1});
            expectNoStepPastEdge(scene, top, {-x, y, -z}, {-x, y, z}, {-1, 0, 0});
            expectNoStepPastEdge(scene, top, {x, y, -z}, {x, y, z}, {1, 0, 0});
        }
    }
}
