// OccludersTest.cpp: what the light bake takes as buried inside the scenery. A vertex taken
// as buried borrows the light of the open surface next to it; one taken as open is lit by
// rays that start inside the solid and come out black.
#include "scenario/LightBake.h"

#include <gtest/gtest.h>

using irr::core::vector3df;

namespace
{
PlacedBox axisBox(const vector3df& centre, const vector3df& size)
{
    LayoutBox box;
    box.centre = centre;
    box.size = size;
    return PlacedBox::fromLayout(box);
}

struct BuriedCase
{
    const char* where;
    vector3df point;
    bool buried;
};
}

// Two blocks side by side, x from -2 to 0 and from 0 to 2, y from 1 to 2: one solid, cut
// by the face they share at x = 0.
TEST(Occluders, ThePlaneWhereTwoBoxesMeetIsInsideTheirSolid)
{
    const Occluders occluders({axisBox({-1, 1.5f, 0}, {2, 1, 2}), axisBox({1, 1.5f, 0}, {2, 1, 2})},
                              vector3df(0.5f, 0.5f, 0.5f));
    const float margin = 1e-4f;
    const BuriedCase cases[] = {
        {"inside one block", {-1, 1.5f, 0}, true},
        {"on the shared face, deep inside", {0, 1.5f, 0}, true},
        {"on the shared face, near the top", {0, 2 - 2 * margin, 0}, true},
        {"on the top, over the shared face", {0, 2, 0}, false},
        {"just above the top, over the shared face", {0, 2.001f, 0}, false},
        {"on the shared face's outer edge at the side", {0, 1.5f, 1}, false},
        {"on the outer face of one block", {-2, 1.5f, 0}, false},
        {"below the ground", {5, -1, 5}, true},
        {"in the open above the ground", {5, 0.5f, 5}, false},
    };
    for (const BuriedCase& c : cases)
        EXPECT_EQ(occluders.isBuried(c.point, margin), c.buried) << c.where;
}

// With no margin a point is buried only strictly inside one box: the face two boxes share
// then counts as open, as a point on any face does.
TEST(Occluders, WithoutAMarginOnlyTheInsideOfOneBoxIsBuried)
{
    const Occluders occluders({axisBox({-1, 1.5f, 0}, {2, 1, 2}), axisBox({1, 1.5f, 0}, {2, 1, 2})},
                              vector3df(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(occluders.isBuried({-1, 1.5f, 0}, 0.0f));
    EXPECT_FALSE(occluders.isBuried({0, 1.5f, 0}, 0.0f));
}
