// CasualRandom.h: the 15-bit generator behind every casual random draw (sounds, effects).
#pragma once
#include <cstdint>

// Same contract as the C runtime's rand() as the game was tuned for: 0..32767.
// glibc's rand() reaches 2^31-1, so the game keeps its own.
constexpr int casualRandMax = 32767;

void seedCasualRandom(uint32_t seed);
int casualRand();
