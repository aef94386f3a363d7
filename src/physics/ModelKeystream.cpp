// ModelKeystream.cpp: a Mersenne Twister keystream, one output per byte.
#include "physics/ModelKeystream.h"

#include "app/MersenneTwister.h"

void applyModelKeystream(uint8_t* bytes, size_t length, uint32_t seed)
{
    MersenneTwister generator(seed);
    for (int skipped = 0; skipped < 7; ++skipped)
        generator.nextInt31();
    for (size_t i = 0; i < length; ++i)
    {
        const uint32_t k = generator.nextInt31();
        bytes[i] ^= uint8_t((k >> ((i % 16) + 8)) & 0xFFu);
    }
}
