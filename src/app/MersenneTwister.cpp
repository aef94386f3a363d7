// MersenneTwister.cpp: MT19937 seeding, twist and tempering.
#include "app/MersenneTwister.h"

namespace
{
// Produces the MT19937 sequence: seed fills the 624 words, reload renews them in place, and
// nextWord hands them out tempered. seed leaves left at 1, so the first draw reloads before next,
// still null, is followed.
constexpr int shiftM = 397;
constexpr uint32_t matrixA = 0x9908B0DFu;

uint32_t twist(uint32_t upper, uint32_t lower, uint32_t far)
{
    const uint32_t mixed = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
    return far ^ (mixed >> 1) ^ ((lower & 1u) ? matrixA : 0u);
}
}

MersenneTwister::MersenneTwister(uint32_t seedValue)
{
    seed(seedValue);
}

void MersenneTwister::seed(uint32_t s)
{
    mtState[0] = s;
    for (int i = 1; i < stateSize; ++i)
        mtState[i] = 1812433253u * (mtState[i - 1] ^ (mtState[i - 1] >> 30)) + uint32_t(i);
    left = 1;
    next = nullptr;
}

void MersenneTwister::reload()
{
    int i = 0;
    for (; i < stateSize - shiftM; ++i)
        mtState[i] = twist(mtState[i], mtState[i + 1], mtState[i + shiftM]);
    // The word 397 ahead now wraps round to one already renewed in this pass: i = 227 reads index
    // 0.
    for (; i < stateSize - 1; ++i)
        mtState[i] = twist(mtState[i], mtState[i + 1], mtState[i + shiftM - stateSize]);
    mtState[stateSize - 1] = twist(mtState[stateSize - 1], mtState[0], mtState[shiftM - 1]);
    left = stateSize;
    next = mtState;
}

uint32_t MersenneTwister::nextWord()
{
    // A reload serves 624 draws: the one that triggers it and the 623 after it.
    if (--left == 0)
        reload();
    uint32_t y = *next++;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
