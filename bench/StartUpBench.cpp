// StartUpBench.cpp: how long the game takes from its start to the first frame that shows
// the game, as a player waits for it: the real executable on OpenGL under an X display
// (run under xvfb-run), in a folder with the generated data. A preloaded library stamps
// every buffer swap: the first is the black "Loading..." frame, the second the game's first.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace
{
// The game's own folder layout, with a configuration that an X server without vertical
// sync can run (with it on, a window under Xvfb dies on its first frame).
class RunFolder
{
public:
    RunFolder()
    {
        char folder[] = "/tmp/kvstartbench-XXXXXX";
        if (!mkdtemp(folder))
            return;
        path = folder;
        fs::create_directory_symlink(KV_DATA_DIR, fs::path(path) / "data");
        std::ofstream config(fs::path(path) / "config.xml");
        config << "<?xml version=\"1.0\"?>\n<attributes>\n"
                  "  <enum name=\"video_driver\" value=\"OpenGL\" />\n"
                  "  <bool name=\"vertical_sync\" value=\"false\" />\n"
                  "</attributes>\n";
    }
    ~RunFolder()
    {
        if (!path.empty())
            fs::remove_all(path);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    std::string path;
};

double monotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

struct StartTimes
{
    bool complete = false;
    double loadingFrameMs = 0;   // from the start to the end of the black frame
    double firstFrameMs = 0;     // from the start to the end of the game's first frame
    double processorMs = 0;      // processor time of every thread of the game until then
};

// Starts the game once and reads its first two swaps; the game ends itself after them.
StartTimes startOnce(const RunFolder& folder)
{
    StartTimes times;
    int stamps[2];
    if (pipe(stamps) != 0)
        return times;
    const std::string fd = "KV_FRAME_STAMP_FD=" + std::to_string(stamps[1]);
    std::vector<std::string> variables = {fd, "KV_FRAME_STAMP_LAST=2", "LD_PRELOAD=" KV_FRAME_STAMP_LIBRARY};
    for (char** at = environ; *at; ++at)
        if (std::string(*at).rfind("LD_PRELOAD=", 0) != 0)
            variables.push_back(*at);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char program[] = KV_GAME_BINARY;
    char* argv[] = {program, nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, stamps[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());

    const double start = monotonicMs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(stamps[1]);
    if (spawned != 0)
    {
        close(stamps[0]);
        return times;
    }

    std::string text;
    char chunk[256];
    ssize_t got;
    while ((got = read(stamps[0], chunk, sizeof(chunk))) > 0)
        text.append(chunk, size_t(got));
    close(stamps[0]);
    int status = 0;
    waitpid(child, &status, 0);

    int swaps = 0;
    int number;
    long long monotonicNs;
    long long processorNs;
    for (const char* line = text.c_str(); std::sscanf(line, "%d %lld %lld", &number, &monotonicNs, &processorNs) == 3;)
    {
        const double at = double(monotonicNs) * 1e-6 - start;
        if (number == 1)
            times.loadingFrameMs = at;
        if (number == 2)
        {
            times.firstFrameMs = at;
            times.processorMs = double(processorNs) * 1e-6;
        }
        ++swaps;
        line = std::strchr(line, '\n');
        if (!line)
            break;
        ++line;
    }
    times.complete = swaps == 2;
    return times;
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    RunFolder folder;
    double loading = 0;
    double first = 0;
    double processor = 0;
    for (auto _ : state)
    {
        const StartTimes times = startOnce(folder);
        if (!times.complete)
        {
            state.SkipWithError("the game showed no first frame");
            return;
        }
        loading += times.loadingFrameMs;
        first += times.firstFrameMs;
        processor += times.processorMs;
        state.SetIterationTime(times.firstFrameMs * 1e-3);
    }
    const double runs = double(state.iterations());
    state.counters["loading_frame_ms"] = loading / runs;
    state.counters["first_frame_ms"] = first / runs;
    state.counters["cpu_ms"] = processor / runs;
}
}

BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
