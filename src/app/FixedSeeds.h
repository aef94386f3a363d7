// FixedSeeds.h: the program's fixed 32-bit start values. Stored files depend on them:
// the options file's keys and the scrambled model file. Never change them.
#pragma once
#include <cstdint>

// Seeds the application's Mersenne Twister, reseeds the physics engine's generator
// before every run, starts the high-score keys and the model file's keystream.
constexpr uint32_t programSeed = 0x4B564C31u;

// Start value of the hashes that key the named settings.
constexpr uint32_t settingsKeySeed = 0x9E3779B9u;
