// CasualRandom.cpp: a linear congruential generator yielding 15-bit numbers.
#include "app/CasualRandom.h"

namespace
{
uint32_t casualState = 1;
}

void seedCasualRandom(uint32_t seed)
{
    casualState = seed;
}

int casualRand()
{
    casualState = casualState * 1103515245u + 12345u;
    return int((casualState >> 16) & 0x7FFF);
}
