// PlatformStubsTest.cpp: the stopwatch across a tick wrap, the touch tracker's
// measurements, the desktop's empty online-score service, and message texts cut to the
// message buffer.
#include "app/OnlineScores.h"
#include "app/Platform.h"
#include "app/Stopwatch.h"
#include "app/TouchTracker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Kept outside the test so that readFakeTicks, which takes no arguments, can return whatever time
// the test last set.
uint32_t fakeTicks = 0;
uint32_t readFakeTicks()
{
    return fakeTicks;
}
}

TEST(Stopwatch, CountsAcrossTheTickWrap)
{
    // Unsigned subtraction carries the measurement over the wrap: 296 ms up to 0 plus 500 after it
    // is 796.
    fakeTicks = 0xFFFFFFFFu - 295;   // 296 ms before the count wraps to 0
    Stopwatch watch(readFakeTicks);
    EXPECT_EQ(watch.getElapsedMs(), 0u);
    fakeTicks = 500;
    EXPECT_EQ(watch.getElapsedMs(), 0u);   // only update measures
    watch.update();
    EXPECT_EQ(watch.getElapsedMs(), 796u);
    // Takes the current tick, 500, as the new start, so the update at 520 measures 20.
    watch.reset();
    EXPECT_EQ(watch.getElapsedMs(), 0u);
    fakeTicks = 520;
    watch.update();
    EXPECT_EQ(watch.getElapsedMs(), 20u);
}

TEST(Stopwatch, RunsOnTheMonotonicTickCount)
{
    Stopwatch watch;
    const uint32_t before = tickCountMs();
    // Waits for the tick to advance by 3. The watch started before this reading, so it must have
    // counted at least as much; the upper bound would catch a wrong unit or a start time that was
    // not set.
    while (tickCountMs() - before < 3)
    {
    }
    watch.update();
    EXPECT_GE(watch.getElapsedMs(), 2u);
    EXPECT_LT(watch.getElapsedMs(), 10000u);
}

TEST(TouchTracker, NoTouches)
{
    TouchTracker tracker;
    tracker.update();
    EXPECT_EQ(tracker.touchCount(), 0);
    EXPECT_EQ(tracker.pinchDelta(), 0.0f);
    // -1 stands for "no pair to measure", which a real distance cannot be.
    EXPECT_EQ(tracker.twoTouchDistance(), -1.0f);
    EXPECT_EQ(tracker.twoTouchAngle(), -1.0f);
    EXPECT_EQ(tracker.centroid().x, 0.0f);
    EXPECT_EQ(tracker.centroid().y, 0.0f);
}

TEST(TouchTracker, MeasuresTheFirstTwoActiveSlots)
{
    TouchTracker tracker;
    // The slots are (3, 4) apart, so the distance is 5 and the midpoint (11.5, 12).
    tracker.setTouch(1, true, Vec2(10.0f, 10.0f));
    tracker.setTouch(3, true, Vec2(13.0f, 14.0f));
    // An index out of range is ignored, which the count of 2 below confirms.
    tracker.setTouch(7, true, Vec2(99.0f, 99.0f));   // no such slot
    EXPECT_EQ(tracker.touchCount(), 2);
    EXPECT_FLOAT_EQ(tracker.twoTouchDistance(), 5.0f);
    EXPECT_FLOAT_EQ(tracker.centroid().x, 11.5f);
    EXPECT_FLOAT_EQ(tracker.centroid().y, 12.0f);
    // Slot 1 seen from the midpoint lies at (-1.5, -2): minus its atan2, in degrees.
    EXPECT_FLOAT_EQ(tracker.twoTouchAngle(), float(-std::atan2(-2.0f, -1.5f) * 180.0f / 3.14159f));

    // pinchDelta is the change in distance between two updates; setTouch alone does not move it.
    // The offset grows to (6, 8) next, a distance of 10, and an update without movement brings the
    // delta back to 0.
    tracker.update();
    EXPECT_FLOAT_EQ(tracker.pinchDelta(), 5.0f);   // from the initial 0
    tracker.setTouch(3, true, Vec2(16.0f, 18.0f));
    tracker.update();
    EXPECT_FLOAT_EQ(tracker.pinchDelta(), 5.0f);   // 10 - 5
    tracker.update();
    EXPECT_FLOAT_EQ(tracker.pinchDelta(), 0.0f);

    // The pair is chosen by slot number, not by which finger came first: slots 0 and 1 are now
    // measured, (10, 10) apart.
    tracker.setTouch(0, true, Vec2(0.0f, 0.0f));   // slot 0 now comes first
    EXPECT_EQ(tracker.touchCount(), 3);
    EXPECT_FLOAT_EQ(tracker.twoTouchDistance(), std::sqrt(200.0f));
    // Only slot 3 stays down, so the pair measurements fall back to their empty values while the
    // centroid becomes that one touch.
    tracker.setTouch(0, false, Vec2());
    tracker.setTouch(1, false, Vec2());
    EXPECT_EQ(tracker.touchCount(), 1);
    EXPECT_EQ(tracker.twoTouchDistance(), -1.0f);
    EXPECT_EQ(tracker.pinchDelta(), 0.0f);
    EXPECT_FLOAT_EQ(tracker.centroid().x, 16.0f);
}

TEST(OnlineScores, NothingIsEverAvailableOrFinished)
{
    onlineScoresInit(3);
    EXPECT_FALSE(onlineScoresAvailable());
    EXPECT_EQ(onlineScoresRequest(1, 2), 0);
    // Starts at a value the call must overwrite. Callers may also pass null when they do not want
    // the row.
    int32_t row = 5;
    EXPECT_LT(onlineScoresPoll(&row), 0);   // no score: the game stores nothing
    EXPECT_EQ(row, -1);
    EXPECT_LT(onlineScoresPoll(nullptr), 0);
}

// A message is formatted into 2048 bytes: at most 2047 characters and the terminator.
TEST(ShowMessage, TextIsCutToTheBuffer)
{
    struct Case { size_t length; size_t shown; };
    const Case cases[] = { {2046, 2046}, {2047, 2047}, {2048, 2047}, {5000, 2047} };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        std::string text;
        for (size_t i = 0; i < c.length; ++i)
            text += char('a' + i % 26);
        testsupport::MessageCapture capture;
        showMessage("Caption", "%s", text.c_str());
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages()[0].caption, "Caption");
        EXPECT_EQ(capture.messages()[0].text, text.substr(0, c.shown));
    }
}
