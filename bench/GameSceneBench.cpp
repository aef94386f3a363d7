// GameSceneBench.cpp: the game screen's cost over whole runs on the generated data: one
// tick (physics, rules, camera) and one frame on the null driver; and, with an X display,
// frames per second of Aim and Play on OpenGL (run under xvfb-run for the window ones).
#include "game/GameApp.h"
#include "gameplay/GameScene.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace irr;
using Clock = std::chrono::steady_clock;

namespace
{
// A started game in a temporary folder that links the generated data.
class BenchGame
{
public:
    explicit BenchGame(video::E_DRIVER_TYPE driverType)
    {
        char folder[] = "/tmp/kvgamebench-XXXXXX";
        if (!mkdtemp(folder))
            return;
        dir = folder;
        previous = fs::current_path().string();
        fs::create_directory_symlink(KV_DATA_DIR, fs::path(dir) / "data");
        fs::current_path(dir);
        SIrrlichtCreationParameters params;
        params.DriverType = driverType;
        params.WindowSize = core::dimension2d<u32>(320, 480);
        params.Bits = 24;
        params.Vsync = false;
        params.LoggingLevel = ELL_NONE;
        device = createDeviceEx(params);
        if (!device)
            return;
        game = std::make_unique<GameApp>(device);
        if (!game->initGame(device, nullptr))
            return;
        game->setState(1);
        scene = static_cast<GameScene*>(game->getState(1));
    }
    ~BenchGame()
    {
        game.reset();
        if (device)
            device->drop();
        if (!dir.empty())
        {
            fs::current_path(previous);
            fs::remove_all(dir);
        }
    }

    bool ready() const { return scene != nullptr; }

    bool tick()
    {
        timeMs += 16;
        return scene->update(int(timeMs));
    }
    void frame() { scene->draw(device); }

    // From wherever the scene is: a run reset, then ticks until Aim.
    void toAim()
    {
        scene->resetRequested = true;
        for (int i = 0; i < 10 && scene->getState() != GameState::Aim; ++i)
            tick();
    }
    void launch()
    {
        scene->launch(0.8f, GameState::Play);
        tick();
    }
    bool inRun() const { return scene->getState() == GameState::Play; }

    IrrlichtDevice* device = nullptr;
    std::unique_ptr<GameApp> game;
    GameScene* scene = nullptr;
    uint32_t timeMs = 0;

private:
    std::string dir;
    std::string previous;
};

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
        game.launch();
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

// Frames per second on OpenGL, as fast as the driver draws; each frame follows one tick.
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
        game.launch();
    for (auto _ : state)
    {
        if (play && !game.inRun())
        {
            state.PauseTiming();
            game.toAim();
            game.launch();
            state.ResumeTiming();
        }
        game.tick();
        game.frame();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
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
BENCHMARK(BM_OpenGLFramesAim)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_OpenGLFramesPlay)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
