// NullSoundDevice.h: the silent sound back end of the desktop build. Files are named
// but never opened; every sample loads and nothing is ever heard.
#pragma once
#include "app/SoundDevice.h"

class NullSoundDevice : public ISoundDevice
{
public:
    uint32_t load(const char*) override { return 1; }
    int32_t play(uint32_t, float, bool) override { return 0; }
    void setPitch(int32_t, float) override {}
    void setEffectsVolume(float) override {}
    void setMusicVolume(float) override {}
    void setMusicFile(const char*) override {}
    void stopMusic() override {}
    void startMusic() override {}
    void stopEffects() override {}
};
