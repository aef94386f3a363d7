// SoundManager.h: impact sounds, interface clicks and music. Each impact layers a
// breakage sample over a thump sample, chosen by strength, the body part's hardness
// and its sound channel, with a short memory per channel against stacked repeats.
#pragma once
#include "app/SoundDevice.h"
#include "app/TypedArray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Interface sounds by index, for SoundManager::playUi. Forward actions play
// UiSoundForward, back actions UiSoundBack, toggles UiSoundClick.
enum UiSound : int32_t
{
    UiSoundClick = 0,     // "UIClick", played softer than the rest
    UiSoundForward = 1,   // "ClickFwd"
    UiSoundBack = 2,      // "ClickBack"
    UiSoundResult = 3,    // "Result"
    UiSoundPush = 4,      // "Push"
    UiSoundCamera = 5,    // "camera1"
    UiSoundCount
};

// Makes the back end for a sound manager that is given none at init: NullSoundDevice on
// the desktop, until a real back end (or a test) installs its own maker.
using SoundDeviceMaker = std::unique_ptr<ISoundDevice> (*)();
void setSoundDeviceMaker(SoundDeviceMaker maker);   // null restores NullSoundDevice

class SoundManager
{
public:
    // The time in ms that spaces impact sounds; by default the application's time of
    // the current state (0 while there is no application).
    using Clock = std::function<uint32_t()>;
    // Draws 0..32767; by default casualRand.
    using RandomSource = std::function<int()>;

    static constexpr int channelCount = 3;           // 0 head and neck, 1 trunk, 2 limbs
    static constexpr uint32_t noPair = 0xFFFFFF;
    static constexpr uint32_t repeatWindowMs = 150;
    static constexpr float defaultHardThreshold = 0.55f;    // impacts without a body part
    static constexpr float defaultExtraThreshold = 0.8f;

    SoundManager();
    SoundManager(Clock clock, RandomSource random);
    ~SoundManager();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Creates the device (the installed maker's unless one is given) and loads every
    // sample. False, after "Error loading sound %d" on standard output, when one
    // did not load.
    bool init(std::unique_ptr<ISoundDevice> soundDevice = nullptr);
    // Forgets the samples and deletes the device; later calls play nothing.
    void shutdown();
    // Stops every effect and clears the memory of all channels.
    void resetChannels();

    void setEffectsVolume(float volume);   // 0..1: a stored volume divided by 9
    void setMusicVolume(float volume);
    // 0 stops the music, 1 starts the game music, 2 means "on" exactly as 1 does;
    // asking for the music already selected does nothing.
    void setMusic(int32_t type);

    // An impact of strength 0.2..1 on a sound channel. partHardThreshold is the
    // hitting body part's hard-sound threshold; nullopt for an impact without a
    // body part (thresholds 0.55 and 0.8).
    void playImpact(float strength, int32_t channel, std::optional<float> partHardThreshold);
    // One of the UiSound samples.
    void playUi(int32_t index);

    int32_t getMusicType() const { return musicType; }
    ISoundDevice* getDevice() const { return device.get(); }

private:
    bool ready() const;
    uint32_t drawIndex(uint32_t first, uint32_t size);   // first + draw modulo size
    float drawPitch();

    int32_t musicType = 0;
    uint32_t lastTime[channelCount] = {};        // application time of the last sound played
    float lastStrength[channelCount] = {};
    uint32_t lastPair[channelCount] = { noPair, noPair, noPair };   // thump x 256 + breakage
    std::unique_ptr<ISoundDevice> device;
    TypedArray<uint32_t> thumps;
    TypedArray<uint32_t> breakages;
    TypedArray<uint32_t> uiSounds;
    Clock clock;
    RandomSource random;
};
