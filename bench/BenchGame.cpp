// BenchGame.cpp: the started game of the benchmarks.
#include "BenchGame.h"

#include "app/CasualRandom.h"
#include "app/DeviceSettings.h"
#include "app/OptionsStore.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace irr;

BenchGame::BenchGame(video::E_DRIVER_TYPE driverType, int32_t scenarioRow)
{
    char folder[] = "/tmp/kvgamebench-XXXXXX";
    if (!mkdtemp(folder))
        return;
    dir = folder;
    previous = fs::current_path().string();
    fs::create_directory_symlink(KV_DATA_DIR, fs::path(dir) / "data");
    fs::current_path(dir);
    // The game's own default settings and device, but for the driver and vertical sync.
    DeviceSettings settings;
    settings.driverType = u32(driverType);
    settings.vsync = false;
    device = createDeviceFromSettings(settings);
    if (!device)
        return;
    game = std::make_unique<GameApp>(device);
    if (!game->initGame(device, nullptr))
        return;
    // The game seeds its casual random numbers (dust, decal tilts) from the clock: a fixed
    // seed makes every run of a benchmark draw the same frames.
    seedCasualRandom(1);
    if (scenarioRow >= 0)
        game->getOptions()->setting("LastScen", 1) = scenarioRow;
    game->setState(1);
    scene = static_cast<GameScene*>(game->getState(1));
}

BenchGame::~BenchGame()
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

bool BenchGame::tick()
{
    timeMs += 16;
    return scene->update(int(timeMs));
}

void BenchGame::toAim()
{
    scene->resetRequested = true;
    for (int i = 0; i < 10 && scene->getState() != GameState::Aim; ++i)
        tick();
}

void BenchGame::launch(float strength)
{
    scene->launch(strength, GameState::Play);
    tick();
}
