// PlaySessionBench.cpp: peak resident memory over a few minutes of play, on OpenGL under an
// X display (run under xvfb-run): the game as shipped, every tick followed by a frame, and
// Space pressed the way a player presses it: away from the menu to aiming, a launch after a
// moment of aiming, and after each run's results back to aiming. Run it on its own: the
// peak is the whole process's.
#include "BenchGame.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace irr;

namespace
{
constexpr int ticksPerSecond = 60;
constexpr int sessionSeconds = 180;
constexpr int thinkingTicks = 90;   // how long a player looks before pressing Space

// A line of /proc/self/status in megabytes ("VmHWM" is the peak, "VmRSS" the present).
double statusMegabytes(const char* key)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0.0;
    char line[256];
    double kilobytes = 0.0;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof(line), status))
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':')
            kilobytes = std::atof(line + keyLength + 1);
    std::fclose(status);
    return kilobytes / 1024.0;
}

void pressSpace(GameScene& scene)
{
    SEvent::SKeyInput key{};
    key.Key = KEY_SPACE;
    key.PressedDown = true;
    scene.keyDown(key);
    key.PressedDown = false;
    scene.keyUp(key);
}

void BM_PlaySessionPeakMemory(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    double startedPeak = 0.0;
    double endRss = 0.0;
    int launches = 0;
    for (auto _ : state)
    {
        BenchGame game(video::EDT_OPENGL);
        if (!game.ready())
        {
            state.SkipWithError("no OpenGL device");
            return;
        }
        game.frame();
        startedPeak = statusMegabytes("VmHWM");
        GameScene& scene = *game.scene;
        GameState shown = scene.getState();
        int ticksInState = 0;
        for (int tick = 0; tick < sessionSeconds * ticksPerSecond; ++tick)
        {
            game.tick();
            game.frame();
            if (scene.getState() != shown)
            {
                shown = scene.getState();
                ticksInState = 0;
            }
            const bool waiting = shown == GameState::MainMenu || shown == GameState::Aim || shown == GameState::Results;
            if (waiting && ++ticksInState == thinkingTicks)
            {
                launches += shown == GameState::Aim ? 1 : 0;
                pressSpace(scene);
            }
        }
        endRss = statusMegabytes("VmRSS");
    }
    state.counters["launches"] = launches;
    state.counters["started_peak_mb"] = startedPeak;
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM");
    state.counters["end_rss_mb"] = endRss;
}
}

BENCHMARK(BM_PlaySessionPeakMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
