// MersenneTwister.h: the reproducible MT19937 generator (scenario set-up, model keystream).
#pragma once
#include <cstdint>

class MersenneTwister
{
public:
    explicit MersenneTwister(uint32_t seedValue);

    void seed(uint32_t s);
    void reload();
    uint32_t nextInt31() { return nextWord() >> 1; }            // 0 .. 2^31 - 1
    double nextDouble() { return nextWord() * (1.0 / 4294967296.0); }   // [0, 1)
    uint32_t nextWord();                                        // the tempered 32-bit output

private:
    static constexpr int stateSize = 624;
    uint32_t mtState[stateSize];
    uint32_t left = 1;
    uint32_t* next = nullptr;
};
