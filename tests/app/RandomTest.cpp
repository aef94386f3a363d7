// RandomTest.cpp: MT19937 against the standard library's reference, and the casual
// draws over the game's 15-bit generator.
#include "app/CasualRandom.h"
#include "app/FixedSeeds.h"
#include "app/MersenneTwister.h"
#include "app/RandomHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST(MersenneTwister, ReferenceValuesForTheDefaultSeed)
{
    // 5489 is also the default seed of std::mt19937. Each form of draw gets its own generator
    // because a draw moves the state on. All three show the same word: 3499211612 halved is
    // 1749605806, and divided by 2^32 it is 0.8147.
    MersenneTwister words(5489);
    EXPECT_EQ(words.nextWord(), 3499211612u);
    MersenneTwister ints(5489);
    EXPECT_EQ(ints.nextInt31(), 1749605806u);
    MersenneTwister doubles(5489);
    EXPECT_DOUBLE_EQ(doubles.nextDouble(), 0.8147236919030547);
}

TEST(MersenneTwister, MatchesStdMt19937AcrossSeveralReloads)
{
    // 2000 draws pass three regenerations of the state (at draws 1, 625 and 1249).
    const uint32_t seeds[] = { 0u, 1u, 5489u, programSeed, settingsKeySeed, 0xFFFFFFFFu };
    for (uint32_t seed : seeds)
    {
        SCOPED_TRACE(seed);
        MersenneTwister ours(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i)
        {
            const uint32_t expected = uint32_t(reference());
            // The three forms are mixed on one generator. Each must use up exactly one word, or
            // the two sequences would drift apart from that draw on.
            switch (i % 3)
            {
            case 0: ASSERT_EQ(ours.nextWord(), expected) << "draw " << i; break;
            case 1: ASSERT_EQ(ours.nextInt31(), expected >> 1) << "draw " << i; break;
            default:
            {
                const double value = ours.nextDouble();
                // Exact equality is justified: a 32-bit word fits in a double and dividing by a
                // power of two loses nothing. The largest result is (2^32 - 1) / 2^32, just below
                // 1.
                ASSERT_EQ(value, expected * (1.0 / 4294967296.0)) << "draw " << i;
                ASSERT_LT(value, 1.0);
            }
            }
        }
    }
}

TEST(MersenneTwister, ReseedingMidStreamStartsTheSequenceAgain)
{
    MersenneTwister ours(7);
    // 700 draws end inside the second block of 624 words, so seed has to reset the read position
    // as well as the state words.
    for (int i = 0; i < 700; ++i)
        ours.nextWord();
    ours.seed(programSeed);
    std::mt19937 reference(programSeed);
    for (int i = 0; i < 1300; ++i)
        ASSERT_EQ(ours.nextWord(), uint32_t(reference())) << "draw " << i;
}

namespace
{
// A seed whose first casualRand() is the wanted value; there is one among the
// first few hundred thousand for every 15-bit value.
uint32_t seedGiving(int wanted)
{
    // Plain search from 0. The winning seed's first value has already been drawn when this
    // returns, so callers must seed again with the result before they use it.
    for (uint32_t seed = 0; seed < (1u << 24); ++seed)
    {
        seedCasualRandom(seed);
        if (casualRand() == wanted)
            return seed;
    }
    // A failure cannot be fatal in a function that returns a value, so it is recorded and the
    // caller goes on with seed 0.
    ADD_FAILURE() << "no seed gives " << wanted;
    return 0;
}
}

TEST(CasualRandom, StaysInFifteenBitsAndRepeatsForASeed)
{
    seedCasualRandom(12345);
    int first[50];
    int highest = 0;
    for (int i = 0; i < 50; ++i)
        first[i] = casualRand();
    // These draws also move the generator far from its start, so the replay below passes only if
    // seeding restores the full state.
    for (int i = 0; i < 100000; ++i)
    {
        const int value = casualRand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, casualRandMax);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest, 32000);   // the whole range is reached, not just the low bits
    seedCasualRandom(12345);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(casualRand(), first[i]);
}

TEST(RandomHelpers, UnitReachesBothEndsExactly)
{
    // Forces the raw draw to its maximum. The unit value is 1.0 there, not just below it, so code
    // that scales it to an index must allow for the top end.
    seedCasualRandom(seedGiving(casualRandMax));
    EXPECT_EQ(randomUnit(), 1.0f);
    seedCasualRandom(seedGiving(0));
    EXPECT_EQ(randomUnit(), 0.0f);
    seedCasualRandom(seedGiving(0));
    EXPECT_EQ(randomSigned(), -1.0f);
    seedCasualRandom(seedGiving(casualRandMax));
    EXPECT_EQ(randomSigned(), 1.0f);
}

TEST(RandomHelpers, IntIsTheDrawModuloTheRange)
{
    seedCasualRandom(99);
    int draws[200];
    for (int& d : draws)
        d = casualRand();
    seedCasualRandom(99);
    for (int i = 0; i < 200; ++i)
    {
        // n runs from 1 to 17, and 1 must give 0. Replaying the same seed in step also shows that
        // randomInt uses one draw per call.
        const int32_t n = 1 + i % 17;
        ASSERT_EQ(randomInt(n), draws[i] % n);
    }
}

TEST(RandomHelpers, VectorDrawsZThenYThenX)
{
    seedCasualRandom(2024);
    // Separate statements fix the order of the draws; inside one argument list C++ would leave it
    // open.
    const float z = randomSigned();
    const float y = randomSigned();
    const float x = randomSigned();
    seedCasualRandom(2024);
    const irr::core::vector3df v = randomVector3();
    EXPECT_EQ(v.X, x);
    EXPECT_EQ(v.Y, y);
    EXPECT_EQ(v.Z, z);
    // If the first and last draws were equal, the checks above could not tell the order z, y, x
    // from its reverse.
    EXPECT_NE(v.X, v.Z);
}
