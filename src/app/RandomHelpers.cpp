// RandomHelpers.cpp: casual draws shaped from the 15-bit generator.
#include "app/RandomHelpers.h"

#include "app/CasualRandom.h"

#include <cassert>

// Scales casualRand draws to integers, unit floats and vectors; randomSigned stretches randomUnit,
// so 0.25 becomes -0.5.
int32_t randomInt(int32_t n)
{
    assert(n > 0 && "randomInt needs a positive range");
    if (n <= 0)
        return 0;
    return casualRand() % n;
}

float randomUnit()
{
    return float(casualRand() / double(casualRandMax));
}

float randomSigned()
{
    return 2.0f * randomUnit() - 1.0f;
}

irr::core::vector3df randomVector3()
{
    // Separate statements fix the order of the draws, which constructor arguments would leave
    // unspecified.
    const float z = randomSigned();
    const float y = randomSigned();
    const float x = randomSigned();
    return irr::core::vector3df(x, y, z);
}
