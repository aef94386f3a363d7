// GameAppTest.cpp: what the application's start-up hands its services, on the generated
// data.
#include "game/GameApp.h"
#include "gameplay/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
// Not an owner: it lets the test look into the device after ownership has been handed over by the
// maker.
RecordingSoundDevice* madeDevice = nullptr;

std::unique_ptr<ISoundDevice> makeRecordingDevice()
{
    auto device = std::make_unique<RecordingSoundDevice>();
    madeDevice = device.get();
    return device;
}

// Undoes the installation in its destructor, so a failed ASSERT that leaves the test early cannot
// pass the recording maker on to later tests.
struct RecordingSoundInstalled
{
    RecordingSoundInstalled() { setSoundDeviceMaker(makeRecordingDevice); }
    ~RecordingSoundInstalled()
    {
        setSoundDeviceMaker(nullptr);
        madeDevice = nullptr;
    }
};
}

// The stored volumes run 0 to 9; the sound device takes them as 0 to 1.
TEST(GameApp, StartUpHandsTheStoredVolumesToTheSoundDevice)
{
    testsupport::ScratchDir scratch;
    scratch.linkGameData();
    {
        OptionsStore stored;
        stored.getEffectsVolume() = 3;
        stored.getMusicVolume() = 6;
        ASSERT_TRUE(stored.save());
    }
    // The maker must be in place before the game starts up and asks for its sound device.
    RecordingSoundInstalled recording;
    testsupport::EngineDevice device(testsupport::createNullDevice(testsupport::gameScreenSize()));
    auto game = std::make_unique<GameApp>(device.get());
    ASSERT_TRUE(game->initGame(device.get(), nullptr));
    ASSERT_NE(madeDevice, nullptr);
    // Stored 3 becomes 3/9 and 6 becomes 6/9. Comparing whole vectors also demands that each
    // volume was recorded exactly once.
    EXPECT_EQ(madeDevice->effectsVolumes, std::vector<float>{1.0f / 3.0f});
    EXPECT_EQ(madeDevice->musicVolumes, std::vector<float>{2.0f / 3.0f});
    game.reset();
}
