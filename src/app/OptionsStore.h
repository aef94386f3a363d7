// OptionsStore.h: everything the game remembers between runs (volumes, local high
// scores, named settings) and its file "qvoptions.dat" in the save folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

// FNV-1 over bytes (multiply by the 32-bit prime, then XOR the byte). Names are never
// stored, only these keys, so the start values in FixedSeeds.h must never change.
void fnv1Step(uint32_t& hash, uint8_t byte);
void hashBytes(uint32_t& hash, const void* bytes, size_t length);
uint32_t hashBytesFrom(uint32_t start, const void* bytes, size_t length);

class OptionsStore
{
public:
    static constexpr uint32_t defaultEffectsVolume = 9;
    static constexpr uint32_t defaultMusicVolume = 3;
    static constexpr uint32_t maxVolume = 9;
    static constexpr int32_t maxEntriesPerTable = 32767;   // the file's signed 16-bit counts

    OptionsStore();

    // 0..9 each; callers read and write them in place. The sound manager gets them
    // divided by 9.
    uint32_t& getEffectsVolume() { return effectsVolume; }
    uint32_t& getMusicVolume() { return musicVolume; }

    // The high score stored under a name (a scenario's scene path), inserting 0 for
    // a new name. A null or empty name gets a shared scratch slot reset to
    // 0xFFFFFFFF on every such call; whatever is written there is not kept.
    uint32_t& highScore(const char* name);
    // The setting stored under a name, inserting the default for a new name. A null
    // or empty name gets a shared scratch slot reset to INT32_MIN on every call.
    int32_t& setting(const char* name, int32_t defaultValue);

    // Reads the options file into the store. False, with the store unchanged, when
    // there is no file or it is not a version 1 options file. Volumes are clamped to
    // 0..9; a file cut short keeps its complete entries only.
    bool load();
    // Writes the whole store to the options file through a temporary file that is
    // flushed to disk and renamed over it, so the old file survives any failure.
    // False on failure, after one line on standard error.
    bool save() const;

private:
    uint32_t effectsVolume = defaultEffectsVolume;
    uint32_t musicVolume = defaultMusicVolume;
    std::map<uint32_t, uint32_t> highScores;   // key: hash of the scene path
    std::map<uint32_t, int32_t> settings;      // key: hash of the setting's name
};
