// ApplicationTest.cpp: the fixed-step loop, state switches and event routing, on the null driver.
#include "app/AppState.h"
#include "app/Application.h"
#include "support/EngineDevices.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <functional>
#include <vector>

using namespace irr;

namespace
{
// Drives an Application on a null device and checks what reaches the current state. LoopTest
// supplies a clock that the tests set by hand, and passAt moves it and runs a single pass, so step
// times can be predicted exactly. RecordingState logs steps, frames, entries and input calls,
// while its hooks let a test act from inside a step or key press. The last two tests call run()
// instead and rely on a hook to end the loop.
class RecordingState : public AppState
{
public:
    bool update(int timeMs) override
    {
        steps.push_back(timeMs);
        // The step is logged before the hook runs, so the hook receives a count that includes the
        // current step.
        if (onStep)
            onStep(int(steps.size()));
        return wantsFrame;
    }
    void draw(IrrlichtDevice*) override { ++frames; }
    void enter(uint32_t timeMs) override { entered.push_back(timeMs); }
    void leave() override { ++left; }
    // The call is logged before onKey runs; without a hook the key counts as handled.
    bool keyDown(const KeyInput&) override { calls.push_back("keyDown"); return onKey ? onKey() : true; }
    bool keyUp(const KeyInput&) override { calls.push_back("keyUp"); return true; }
    bool mouseDown(const MouseInput&) override { calls.push_back("mouseDown"); return true; }
    bool mouseUp(const MouseInput&) override { calls.push_back("mouseUp"); return true; }
    bool mouseMove(const MouseInput&) override { calls.push_back("mouseMove"); return true; }
    bool mouseWheel(const MouseInput&) override { calls.push_back("mouseWheel"); return true; }

    std::vector<int> steps;
    std::vector<uint32_t> entered;
    std::vector<std::string> calls;
    int frames = 0;
    int left = 0;
    bool wantsFrame = true;
    std::function<void(int)> onStep;
    std::function<bool()> onKey;
};

class TestApplication : public Application
{
public:
    // Ids 1 and 2 map to slots 0 and 1. Any other id gives null, which the test without a state
    // relies on.
    AppState* getState(int id) override { return id >= 1 && id <= 2 ? states[id - 1] : nullptr; }
    const char* getTitle() const override { return "Test"; }
    double simulated() const { return simTimeMs; }
    AppState* states[2] = {nullptr, nullptr};
};

class LoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = testsupport::createNullDevice(testsupport::gameScreenSize());
        ASSERT_NE(device, nullptr);
        // The clock is installed before init, and the expected times in the tests count from its
        // starting value of 1000.
        application.setTimeSource([this] { return now; });
        ASSERT_TRUE(application.init(device));
        application.states[0] = &first;
        application.states[1] = &second;
    }
    void TearDown() override { device->drop(); }

    // One externally driven pass at the given clock reading.
    void passAt(uint32_t clock)
    {
        now = clock;
        application.runOneFrame(false);
    }

    IrrlichtDevice* device = nullptr;
    TestApplication application;
    RecordingState first, second;
    uint32_t now = 1000;
};
}

// A step is 1000 / 60 ms, about 16.67, and the state receives the simulated time truncated to
// whole milliseconds. The first pass steps at elapsed time 0, which puts the simulation one step
// ahead.
TEST_F(LoopTest, StepsLeadRealTimeByUpToOneStep)
{
    application.setState(1);
    passAt(1000);
    EXPECT_EQ(first.steps, (std::vector<int>{16}));
    EXPECT_EQ(first.frames, 1);
    passAt(1016);   // 16 ms is still below 16.67: no step, no frame
    EXPECT_EQ(first.steps.size(), 1u);
    EXPECT_EQ(first.frames, 1);
    // 17 ms has passed the simulated 16.67, so a second step runs and reports 33.33 as 33.
    passAt(1017);
    EXPECT_EQ(first.steps, (std::vector<int>{16, 33}));
    passAt(1033);   // 33 ms is still below the simulated 33.33: no step
    EXPECT_EQ(first.steps.size(), 2u);
    // 34 ms has passed 33.33, so the third step reports 50.
    passAt(1034);
    EXPECT_EQ(first.steps.back(), 50);
}

TEST_F(LoopTest, StallRunsThreeStepsAndDropsTheBacklog)
{
    application.setState(1);
    passAt(1000);
    passAt(2000);   // a one-second stall
    // The first pass gave 16. The stalled pass adds three steps, ending at 66.67, although a full
    // second has gone by.
    EXPECT_EQ(first.steps, (std::vector<int>{16, 33, 50, 66}));
    // The simulated time then jumps to the elapsed 1000 ms, so later passes do not try to catch
    // up.
    EXPECT_DOUBLE_EQ(application.simulated(), 1000.0);
    passAt(2000);
    EXPECT_EQ(first.steps.back(), 1016);   // elapsed time plus one step, truncated
}

// The return value of update decides whether a pass draws: steps run here, yet the frame count
// stays 0.
TEST_F(LoopTest, NoFrameWithoutAStepThatAsksForOne)
{
    first.wantsFrame = false;
    application.setState(1);
    passAt(1000);
    passAt(1100);
    EXPECT_FALSE(first.steps.empty());
    EXPECT_EQ(first.frames, 0);
}

TEST_F(LoopTest, NewStateStartsItsClockAgain)
{
    application.setState(1);
    passAt(1000);
    passAt(1500);
    // The clock moves without a pass, so the time given to enter can be told apart from the
    // current reading: 500 against 600.
    now = 1600;
    application.setState(2);
    EXPECT_EQ(first.left, 1);
    ASSERT_EQ(second.entered.size(), 1u);
    EXPECT_EQ(second.entered[0], 500u);   // the time as of the start of the last pass
    passAt(1600);
    // A single step of 16 shows that the new state does not inherit the 100 ms since the last
    // pass.
    EXPECT_EQ(second.steps, (std::vector<int>{16}));
}

TEST_F(LoopTest, WithoutAStateTheClockStaysLevelAndEventsAreRefused)
{
    application.setState(7);
    EXPECT_EQ(application.currentState(), nullptr);
    passAt(1400);
    // With no state to step, the simulated time still follows the elapsed 400 ms, so no backlog
    // builds up.
    EXPECT_DOUBLE_EQ(application.simulated(), 400.0);
    SEvent event{};
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.PressedDown = true;
    EXPECT_FALSE(application.OnEvent(event));
}

TEST_F(LoopTest, RoutesEveryMouseAndKeyEventKind)
{
    application.setState(1);
    struct Case
    {
        EMOUSE_INPUT_EVENT kind;
        const char* handler;   // null: refused
    };
    // All three buttons share one handler for press and one for release. Double and triple clicks
    // are refused and must reach no handler.
    const Case mouseCases[] = {
        {EMIE_LMOUSE_PRESSED_DOWN, "mouseDown"}, {EMIE_RMOUSE_PRESSED_DOWN, "mouseDown"},
        {EMIE_MMOUSE_PRESSED_DOWN, "mouseDown"}, {EMIE_LMOUSE_LEFT_UP, "mouseUp"},
        {EMIE_RMOUSE_LEFT_UP, "mouseUp"},        {EMIE_MMOUSE_LEFT_UP, "mouseUp"},
        {EMIE_MOUSE_MOVED, "mouseMove"},         {EMIE_MOUSE_WHEEL, "mouseWheel"},
        {EMIE_LMOUSE_DOUBLE_CLICK, nullptr},     {EMIE_RMOUSE_TRIPLE_CLICK, nullptr},
    };
    for (const Case& c : mouseCases)
    {
        // Clearing the log per case lets the comparison prove that exactly one handler ran.
        first.calls.clear();
        SEvent event{};
        event.EventType = EET_MOUSE_INPUT_EVENT;
        event.MouseInput.Event = c.kind;
        EXPECT_EQ(application.OnEvent(event), c.handler != nullptr) << int(c.kind);
        if (c.handler)
            EXPECT_EQ(first.calls, (std::vector<std::string>{c.handler})) << int(c.kind);
        else
            EXPECT_TRUE(first.calls.empty()) << int(c.kind);
    }

    first.calls.clear();
    SEvent key{};
    key.EventType = EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = KEY_SPACE;
    key.KeyInput.PressedDown = true;
    application.OnEvent(key);
    application.OnEvent(key);   // an auto-repeat press is a press too
    key.KeyInput.PressedDown = false;
    application.OnEvent(key);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"keyDown", "keyDown", "keyUp"}));

    SEvent other{};
    other.EventType = EET_LOG_TEXT_EVENT;
    EXPECT_FALSE(application.OnEvent(other));
}

TEST_F(LoopTest, RunEndsWhenAStepClearsTheRunningFlag)
{
    // The fixture's clock stands still unless a test moves it, so with it run() would never reach
    // the fifth step.
    application.setTimeSource(nullptr);   // real time: run() sleeps and yields for real
    application.setState(1);
    first.onStep = [this](int count) {
        if (count == 5)
            application.setRunning(false);
    };
    application.run();
    EXPECT_EQ(first.steps.size(), 5u);
    EXPECT_EQ(first.frames, 5);   // the pass that cleared the flag still drew its frame
}

TEST_F(LoopTest, KeyHandlerThatQuitsEndsTheLoopBeforeAnyStep)
{
    application.setState(1);
    first.onKey = [this] {
        application.setRunning(false);
        return true;
    };
    device->setEventReceiver(&application);
    SEvent key{};
    key.EventType = EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = KEY_KEY_Q;
    key.KeyInput.PressedDown = true;
    // The device passes a posted event to its receiver at once, so the running flag is already
    // cleared when run() starts.
    device->postEventFromUser(key);
    application.run();
    // The device holds a plain pointer to the receiver, so it is detached once the loop has ended.
    device->setEventReceiver(nullptr);
    EXPECT_TRUE(first.steps.empty());
}
