// GameSceneBench.cpp: the game screen's cost over whole runs on the generated data: one
// tick (physics, rules, camera) and one frame on the null driver; and, with an X display,
// frames per second of Aim and Play on OpenGL (run under xvfb-run for the window ones).
#include "BenchGame.h"


#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

using namespace irr;
using Clock = std::chrono::steady_clock;

namespace
{
// Processor time of every thread of the program: the software rasteriser draws on many,
// and on a machine shared with other work this counts what a frame costs, not how long
// it waited for a processor.
double processSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One whole run per iteration; the manual time is that of the ticks (and frames) alone.
void runWhole(benchmark::State& state, bool timeFrames)
{
    BenchGame game(video::EDT_NULL);
    if (!game.ready())
    {
        state.SkipWithError("the game did not start");
        return;
    }
    int64_t counted = 0;
    double total = 0.0;
    for (auto _ : state)
    {
        game.toAim();
        game.launch(0.8f);
        double seconds = 0.0;
        while (game.inRun())
        {
            const auto t0 = Clock::now();
            if (!timeFrames)
                game.tick();
            else
                game.frame();
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
            if (timeFrames)
                game.tick();
            ++counted;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // Ticks of a run, and the microseconds each tick (or frame) took on average.
    state.counters["per_run"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
    state.counters["us_each"] = counted ? total * 1e6 / double(counted) : 0.0;
}

void BM_TickOverAWholeRun(benchmark::State& state)
{
    runWhole(state, false);
}

void BM_FrameOverAWholeRun(benchmark::State& state)
{
    runWhole(state, true);
}

// Frames on OpenGL as fast as the driver draws them, each after one tick: the manual time
// is the frame's alone (ms per frame), with the triangles it drew and the frames per
// second of ticks and frames together, by the wall clock. (With the frame stamp library
// writing pictures, the writing counts in the frame.)
void openGlFrames(benchmark::State& state, bool play)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    BenchGame game(video::EDT_OPENGL);
    if (!game.ready())
    {
        state.SkipWithError("no OpenGL device");
        return;
    }
    game.toAim();
    if (play)
        game.launch(0.8f);
    double triangles = 0.0;
    const auto start = Clock::now();
    for (auto _ : state)
    {
        // Only the frame below is timed: starting the next run needs no pause of the clock.
        if (play && !game.inRun())
        {
            game.toAim();
            game.launch(0.8f);
        }
        game.tick();
        const auto t0 = Clock::now();
        game.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        triangles += double(game.device->getVideoDriver()->getPrimitiveCountDrawn());
    }
    const double frames = double(state.iterations());
    state.counters["triangles"] = triangles / frames;
    state.counters["fps"] = frames / std::chrono::duration<double>(Clock::now() - start).count();
}

// One scripted run on OpenGL in the scenario of the argument (a row of the scenario table),
// the same frames every time: the splash and two seconds of the menu's view of the whole
// scenario (not timed), a second and a half of aiming, the launch, the run to its results. With the frame stamp library preloaded and
// KV_FRAME_PICTURE_DIR set, its frames land there as pictures, comparable across builds.
void BM_OpenGLFramesOfAScriptedRun(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    struct Phase
    {
        double seconds = 0.0;
        double processorSeconds = 0.0;
        double triangles = 0.0;
        int frames = 0;
        void add(double s, double processor, u32 drawn)
        {
            seconds += s;
            processorSeconds += processor;
            triangles += double(drawn);
            ++frames;
        }
    };
    Phase aim;
    Phase play;
    for (auto _ : state)
    {
        BenchGame game(video::EDT_OPENGL, int32_t(state.range(0)));
        if (!game.ready())
        {
            state.SkipWithError("no OpenGL device");
            return;
        }
        video::IVideoDriver* driver = game.device->getVideoDriver();
        for (int i = 0; i < 600 && game.scene->getState() != GameState::MainMenu; ++i)
        {
            game.tick();
            game.frame();
        }
        for (int i = 0; i < 120; ++i)
        {
            game.tick();
            game.frame();
        }
        game.toAim();
        auto timedFrame = [&](Phase& phase) {
            game.tick();
            const auto t0 = Clock::now();
            const double p0 = processSeconds();
            game.frame();
            phase.add(std::chrono::duration<double>(Clock::now() - t0).count(), processSeconds() - p0,
                      driver->getPrimitiveCountDrawn());
        };
        for (int i = 0; i < 90; ++i)
            timedFrame(aim);
        game.launch(0.8f);
        while (game.inRun())
            timedFrame(play);
    }
    state.counters["aim_frame_ms"] = aim.seconds * 1e3 / aim.frames;
    state.counters["aim_cpu_ms"] = aim.processorSeconds * 1e3 / aim.frames;
    state.counters["aim_triangles"] = aim.triangles / aim.frames;
    state.counters["play_frame_ms"] = play.seconds * 1e3 / play.frames;
    state.counters["play_cpu_ms"] = play.processorSeconds * 1e3 / play.frames;
    state.counters["play_triangles"] = play.triangles / play.frames;
}

void BM_OpenGLFramesAim(benchmark::State& state)
{
    openGlFrames(state, false);
}

void BM_OpenGLFramesPlay(benchmark::State& state)
{
    openGlFrames(state, true);
}
}

BENCHMARK(BM_TickOverAWholeRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FrameOverAWholeRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenGLFramesOfAScriptedRun)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OpenGLFramesAim)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(BM_OpenGLFramesPlay)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
