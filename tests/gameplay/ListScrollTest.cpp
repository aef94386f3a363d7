// ListScrollTest.cpp: the scenario list under the finger and after it: while a drag lasts
// the list follows the finger and nothing else; released beyond either end it springs
// back at most 15 px a tick. Rows 300 px high make a list longer than the screen.
#include "FrontEndPlayer.h"
#include "ScenarioListKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float rowHeight = 300.0f;
constexpr float listEnd = 2 * rowHeight - 480.0f;   // two rows against the 480 px layout: 120
constexpr float springCap = 15.0f;                  // px a tick

// The list page settled in, with rows 300 px high.
class ListScroll : public ::testing::Test
{
protected:
    void tick() { scene.update(int(clockMs += 17)); }
    void move(int y) { scene.mouseMove(mouseEvent(160, y)); }

    // A press at y, the 25 px that make it a list drag, then `fingerTravel` px more in
    // moves of 10 (down is positive), a tick after every move as the main loop runs them.
    // After each move the list must stand where the finger put it. The finger stays down.
    void dragBy(int startY, int fingerTravel)
    {
        const int direction = fingerTravel < 0 ? -1 : 1;
        scene.mouseDown(mouseEvent(160, startY, irr::EMIE_LMOUSE_PRESSED_DOWN));
        int y = startY + 25 * direction;
        move(y);
        ASSERT_TRUE(scene.listDragging);
        tick();
        const float startScroll = scene.listScroll;
        for (int travelled = 10; travelled <= std::abs(fingerTravel); travelled += 10)
        {
            y += 10 * direction;
            move(y);
            tick();
            ASSERT_FLOAT_EQ(scene.listScroll, startScroll - float(travelled * direction))
                << "after " << travelled << " px of the drag";
        }
        lastY = y;
    }
    void release() { scene.mouseUp(mouseEvent(160, lastY, irr::EMIE_LMOUSE_LEFT_UP)); }

    ScenarioListKit kit{uint32_t(rowHeight), 283};
    GameScene& scene = kit.scene;
    uint32_t clockMs = 1000;
    int lastY = 0;
};
}

// While the finger is down the list stands where the finger put it, however long it rests
// there: no inertia carries it on and no spring pulls it back, also beyond the ends. Once
// the finger lets go, the last move's speed carries it on.
TEST_F(ListScroll, WhileTheFingerDragsTheListMovesWithItAlone)
{
    struct HoldCase
    {
        const char* name;
        int startY;
        int fingerTravel;   // px after the 25 that start the drag; down is positive
    };
    const HoldCase cases[] = {
        {"inside the list's reach",  300, -60},
        {"pulled below the top",     100, 90},
        {"pushed beyond the end",    460, -200},
    };
    for (const HoldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene.listScroll = scene.listScrollShown = scene.listScrollVelocity = 0.0f;
        dragBy(c.startY, c.fingerTravel);
        const float held = scene.listScroll;
        EXPECT_FLOAT_EQ(held, -float(c.fingerTravel));
        for (int i = 0; i < 30; ++i)
            tick();
        EXPECT_FLOAT_EQ(scene.listScroll, held) << "the finger rests: the list rests with it";
        EXPECT_TRUE(scene.listDragging);

        release();
        const float releasedAt = scene.listScroll;
        tick();
        EXPECT_FLOAT_EQ(scene.listScroll - releasedAt, c.fingerTravel < 0 ? 10.0f : -10.0f)
            << "let go, the list carries on at the last move's speed";
        for (int i = 0; i < 120; ++i)
            tick();
    }
}

// Let go beyond an end, the list comes back towards it: never faster than 15 px a tick,
// at exactly 15 while it is more than 60 px out (where a quarter of the way would be
// more), a quarter of the way nearer in, never past the end, and it comes to rest there.
TEST_F(ListScroll, ReleasedBeyondAnEndTheListSpringsBackAtMost15PxATick)
{
    struct SpringCase
    {
        const char* name;
        int startY;
        int fingerTravel;
        float bound;
    };
    const SpringCase cases[] = {
        {"200 px below the top",         100, 200,  0.0f},
        {"200 px beyond the end",        460, -320, listEnd},
        {"40 px below the top",          100, 40,   0.0f},
        {"80 px beyond the end",         460, -200, listEnd},
    };
    for (const SpringCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene.listScroll = scene.listScrollShown = scene.listScrollVelocity = 0.0f;
        dragBy(c.startY, c.fingerTravel);
        release();
        const float side = scene.listScroll < c.bound ? -1.0f : 1.0f;   // which side of the end it lies on
        tick();   // the release's own speed carries it one step further out
        std::vector<float> scroll{scene.listScroll};
        for (int i = 0; i < 80; ++i)
        {
            tick();
            scroll.push_back(scene.listScroll);
        }
        for (size_t i = 1; i < scroll.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "tick " << i << " after the release");
            const float outBefore = (scroll[i - 1] - c.bound) * side;
            const float outAfter = (scroll[i] - c.bound) * side;
            const float step = outBefore - outAfter;
            ASSERT_LE(step, springCap + 1e-3f);
            ASSERT_GE(outAfter, 0.0f) << "never past the end";
            ASSERT_GE(step, 0.0f) << "always towards the end";
            if (outBefore > 60.0f)
            {
                ASSERT_FLOAT_EQ(step, springCap);
            }
            else if (outBefore > 8.0f)
            {
                ASSERT_NEAR(step, outBefore / 4.0f, 1e-3f);
            }
        }
        EXPECT_NEAR(scroll.back(), c.bound, 0.5f) << "at rest on the end";
    }
}
