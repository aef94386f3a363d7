// SoundDevice.h: what the sound manager needs from a sound back end. The desktop
// build plays through NullSoundDevice; a real back end slots in behind this.
#pragma once
#include <cstdint>

class ISoundDevice
{
public:
    virtual ~ISoundDevice() = default;

    // A handle for the sample in the file; 0 when it could not be loaded.
    virtual uint32_t load(const char* fileName) = 0;
    // Starts a sample at a volume (0..1) and returns the source that plays it.
    virtual int32_t play(uint32_t handle, float volume, bool loop) = 0;
    virtual void setPitch(int32_t source, float pitch) = 0;   // 1 is normal
    virtual void setEffectsVolume(float volume) = 0;          // 0..1
    virtual void setMusicVolume(float volume) = 0;            // 0..1
    virtual void setMusicFile(const char* fileName) = 0;
    virtual void stopMusic() = 0;
    virtual void startMusic() = 0;
    virtual void stopEffects() = 0;
};
