// GameSceneFixture.h: the application's services on a quiet null device, for game screen
// tests that need the options store, the sound manager or a scene manager but not the
// game data; and a sound back end that records what the game asked of it.
#pragma once
#include "game/GameApp.h"
#include "app/AppState.h"
#include "app/SoundDevice.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <irrlicht.h>

#include <memory>
#include <string>
#include <vector>

class RecordingSoundDevice : public ISoundDevice
{
public:
    uint32_t load(const char* fileName) override
    {
        loaded.push_back(fileName);
        return uint32_t(loaded.size());
    }
    int32_t play(uint32_t handle, float, bool) override
    {
        played.push_back(handle <= loaded.size() ? loaded[handle - 1] : std::string());
        return 1;
    }
    void setPitch(int32_t, float) override {}
    void setEffectsVolume(float volume) override { effectsVolumes.push_back(volume); }
    void setMusicVolume(float volume) override { musicVolumes.push_back(volume); }
    void setMusicFile(const char*) override {}
    void stopMusic() override { ++musicStops; }
    void startMusic() override { ++musicStarts; }
    void stopEffects() override {}

    int countPlayed(const std::string& fileName) const
    {
        int n = 0;
        for (const std::string& name : played)
            n += name == fileName ? 1 : 0;
        return n;
    }

    std::vector<std::string> loaded;
    std::vector<std::string> played;
    std::vector<float> effectsVolumes;
    std::vector<float> musicVolumes;
    int musicStarts = 0;
    int musicStops = 0;
};

// Replaces the application's sound device with a recorder; the sound manager owns it.
inline RecordingSoundDevice* recordSounds(GameApp& game)
{
    auto recorder = std::make_unique<RecordingSoundDevice>();
    RecordingSoundDevice* kept = recorder.get();
    game.getSoundManager()->init(std::move(recorder));
    return kept;
}

// A key press as the engine hands it to the screen (mouse events: FrontEndPlayer.h).
inline AppState::KeyInput keyPress(irr::EKEY_CODE code, bool shift = false)
{
    AppState::KeyInput k{};
    k.Key = code;
    k.PressedDown = true;
    k.Shift = shift;
    return k;
}

// A GameApp that is the application (app() finds it) with an options store, a recording
// sound manager and the device's scene manager, but no game data, physics or images.
struct ServicesOnly
{
    ServicesOnly()
    {
        device = testsupport::createNullDevice(testsupport::gameScreenSize());
        game = std::make_unique<GameApp>(device);
        game->init(device);
        sound = recordSounds(*game);
    }
    ~ServicesOnly()
    {
        game.reset();
        device->drop();
    }
    ServicesOnly(const ServicesOnly&) = delete;
    ServicesOnly& operator=(const ServicesOnly&) = delete;

    testsupport::ScratchDir scratch;   // the options file goes here
    irr::IrrlichtDevice* device = nullptr;
    std::unique_ptr<GameApp> game;
    RecordingSoundDevice* sound = nullptr;   // owned by the sound manager
};

constexpr const char* optionsFile = "AppData/Kelvarro/qvoptions.dat";
