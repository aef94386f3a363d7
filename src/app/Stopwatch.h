// Stopwatch.h: milliseconds since a reset, on the system's monotonic tick count.
#pragma once
#include "app/Platform.h"

#include <cstdint>

class Stopwatch
{
public:
    using TickSource = uint32_t (*)();   // tickCountMs; tests pass their own

    explicit Stopwatch(TickSource ticks = tickCountMs) : ticks(ticks ? ticks : tickCountMs) { reset(); }

    void reset()
    {
        state.startTicks = ticks();
        state.elapsedMs = 0;
    }
    // Unsigned difference: survives one wrap of the 32-bit tick count (49.7 days).
    void update() { state.elapsedMs = ticks() - state.startTicks; }
    // As of the last update.
    uint32_t getElapsedMs() const { return state.elapsedMs; }

private:
    struct StopwatchState
    {
        uint32_t startTicks;   // tick count at the last reset
        uint32_t elapsedMs;    // from the last reset to the last update
    };

    TickSource ticks;
    StopwatchState state;
};
