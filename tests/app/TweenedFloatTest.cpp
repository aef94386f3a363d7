// TweenedFloatTest.cpp: movement timing and easing of TweenedFloat, and the registry
// that advances every live value.
#include "app/TweenedFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

static_assert(!std::is_copy_constructible<TweenedFloat>::value, "a copy would be an unregistered twin");
static_assert(!std::is_copy_assignable<TweenedFloat>::value, "a copy would be an unregistered twin");

namespace
{
struct Sample
{
    int32_t timeMs;
    float expected;
};

struct TweenCase
{
    const char* name;
    uint32_t mode;
    int32_t durationMs;
    std::vector<Sample> samples;   // updates after a move 0 -> 1 started at time 1000
};

const TweenCase tweenCases[] =
{
    { "linear: start, one tick, half, end, after",
      TweenedFloat::modeLinear, 500,
      { {1000, 0.0f}, {1016, 16.0f / 500.0f}, {1250, 0.5f}, {1500, 1.0f}, {1501, 1.0f} } },
    // At 1125, 375 ms remain: s = 0.75, w = 0.84375, 421.875 ms of weight truncated to
    // 421; at 1375, 78.125 truncates to 78.
    { "smoothstep quantised to whole ms",
      TweenedFloat::modeSmooth, 500,
      { {1125, float(79.0 / 500.0)}, {1250, 0.5f}, {1375, float(422.0 / 500.0)}, {1500, 1.0f} } },
    { "an update before the start leaves the value",
      TweenedFloat::modeLinear, 500,
      { {900, 0.0f}, {999, 0.0f}, {1250, 0.5f} } },
    { "duration 0 reaches the target at the start time",
      TweenedFloat::modeLinear, 0,
      { {999, 0.0f}, {1000, 1.0f}, {1001, 1.0f} } },
    { "smoothstep with duration 0",
      TweenedFloat::modeSmooth, 0,
      { {1000, 1.0f} } },
    { "unknown mode holds still, then jumps at the end",
      2, 500,
      { {1250, 0.0f}, {1500, 0.0f}, {1501, 1.0f} } },
};

// Makes a value at rest at 0 whose clock stands at 1000, then aims it at 1.
std::unique_ptr<TweenedFloat> startMove(uint32_t mode, int32_t durationMs)
{
    auto value = std::make_unique<TweenedFloat>(mode, 0.0f, durationMs);
    value->update(1000);
    value->setTarget(1.0f);
    return value;
}
}

TEST(TweenedFloat, FollowsItsCurve)
{
    for (const TweenCase& c : tweenCases)
    {
        SCOPED_TRACE(c.name);
        auto value = startMove(c.mode, c.durationMs);
        for (const Sample& s : c.samples)
        {
            value->update(s.timeMs);
            EXPECT_FLOAT_EQ(value->getValue(), s.expected) << "at time " << s.timeMs;
        }
    }
}

TEST(TweenedFloat, StartsAtItsInitialValue)
{
    TweenedFloat value(TweenedFloat::modeSmooth, 0.25f, 300);
    EXPECT_EQ(value.getValue(), 0.25f);
    EXPECT_EQ(value.getTarget(), 0.25f);
    value.update(100000);
    EXPECT_EQ(value.getValue(), 0.25f);
}

TEST(TweenedFloat, SameTargetDuringAMovementChangesNothing)
{
    auto value = startMove(TweenedFloat::modeLinear, 500);
    value->update(1250);
    value->setTarget(1.0f);   // a restart here would give 0.75 at 1500
    value->update(1500);
    EXPECT_FLOAT_EQ(value->getValue(), 1.0f);
}

TEST(TweenedFloat, NewTargetRestartsFromTheValueReachedAtTheLastUpdate)
{
    auto value = startMove(TweenedFloat::modeLinear, 500);
    value->update(1250);
    value->setTarget(0.0f);   // from 0.5, timed from 1250
    value->update(1250);
    EXPECT_FLOAT_EQ(value->getValue(), 0.5f);
    value->update(1500);
    EXPECT_FLOAT_EQ(value->getValue(), 0.25f);
    value->update(1751);
    EXPECT_FLOAT_EQ(value->getValue(), 0.0f);
}

TEST(TweenedFloat, NaNTargetAlwaysRestarts)
{
    auto value = startMove(TweenedFloat::modeLinear, 500);
    value->setTarget(NAN);
    value->update(1600);
    EXPECT_TRUE(std::isnan(value->getValue()));
    value->setTarget(NAN);
    value->update(1600);   // restarted at 1600 from NaN: still NaN, no crash
    EXPECT_TRUE(std::isnan(value->getValue()));
}

TEST(TweenedFloat, FinishedMovementStaysAtTargetWhenTheClockGoesBack)
{
    // Once a movement is over its start is the target, so a clock that runs back
    // into the old window (a reset game clock) cannot bring the old value back.
    auto value = startMove(TweenedFloat::modeLinear, 500);
    value->update(1501);
    value->update(1250);
    EXPECT_FLOAT_EQ(value->getValue(), 1.0f);
}

TEST(TweenedFloat, SetAndSnapJumpWithoutAMovement)
{
    auto value = startMove(TweenedFloat::modeLinear, 500);
    value->update(1250);
    value->snapToTarget();
    EXPECT_EQ(value->getValue(), 1.0f);
    value->update(1300);
    EXPECT_EQ(value->getValue(), 1.0f);

    value->set(0.3f);
    EXPECT_EQ(value->getValue(), 0.3f);
    EXPECT_EQ(value->getTarget(), 0.3f);
    value->update(1400);   // still inside the old window: start and target are 0.3
    EXPECT_FLOAT_EQ(value->getValue(), 0.3f);
}

TEST(TweenedFloat, LargeClockValuesDoNotOverflow)
{
    TweenedFloat value(TweenedFloat::modeLinear, 0.0f, 1000);
    value.update(INT32_MAX - 500);
    value.setTarget(1.0f);
    value.update(INT32_MAX);   // the end time lies beyond INT32_MAX
    EXPECT_FLOAT_EQ(value.getValue(), 0.5f);
}

namespace
{
// Records the order in which the registry updates it.
class RecordingValue : public AnimatedValue
{
public:
    RecordingValue(int id, std::vector<int>& log) : id(id), log(log)
    {
        AnimatedValueRegistry::instance().add(this);
    }
    ~RecordingValue() override { AnimatedValueRegistry::instance().remove(this); }
    void update(int32_t timeMs) override
    {
        log.push_back(id);
        lastTime = timeMs;
        if (onUpdate)
        {
            auto action = onUpdate;
            onUpdate = nullptr;
            action();
        }
    }
    void snapToTarget() override {}

    int id;
    std::vector<int>& log;
    int32_t lastTime = -1;
    std::function<void()> onUpdate;
};
}

TEST(AnimatedValueRegistry, UpdatesInRegistrationOrderAndForgetsRemovedValues)
{
    AnimatedValueRegistry& registry = AnimatedValueRegistry::instance();
    const int32_t before = registry.count();
    std::vector<int> log;
    {
        RecordingValue a(1, log);
        auto b = std::make_unique<RecordingValue>(2, log);
        RecordingValue c(3, log);
        ASSERT_EQ(registry.count(), before + 3);

        registry.updateAll(40);
        EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(c.lastTime, 40);

        b.reset();
        ASSERT_EQ(registry.count(), before + 2);
        EXPECT_EQ(registry.at(before + 1), &c);
        log.clear();
        registry.updateAll(56);
        EXPECT_EQ(log, (std::vector<int>{1, 3}));

        registry.remove(&a);
        registry.remove(&a);   // not listed any more: nothing happens
        EXPECT_EQ(registry.count(), before + 1);
        registry.add(&a);      // back, now at the end; its destructor removes it
    }
    EXPECT_EQ(registry.count(), before);
}

TEST(AnimatedValueRegistry, ValueRegisteredDuringAPassIsUpdatedInThatPass)
{
    std::vector<int> log;
    std::unique_ptr<RecordingValue> late;
    RecordingValue first(1, log);
    first.onUpdate = [&] { late = std::make_unique<RecordingValue>(2, log); };
    AnimatedValueRegistry::instance().updateAll(16);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(AnimatedValueRegistry, TweenedFloatsJoinAndLeave)
{
    AnimatedValueRegistry& registry = AnimatedValueRegistry::instance();
    const int32_t before = registry.count();
    {
        auto value = startMove(TweenedFloat::modeLinear, 500);
        EXPECT_EQ(registry.count(), before + 1);
        registry.updateAll(1250);
        EXPECT_FLOAT_EQ(value->getValue(), 0.5f);
    }
    EXPECT_EQ(registry.count(), before);
}
