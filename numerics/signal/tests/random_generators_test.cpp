#include "numerics/signal/random_generators.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int32_t mask = 123459876;

std::vector<float> draws(float (*generator)(), int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(generator());
    return values;
}

// ran1's definition over the standard library's minimal standard generator: 8 warm-up values,
// 32 more into the table from its end, then each value is shuffled through the table.
std::vector<float> shuffledMinimalStandard(int seed, int count)
{
    std::minstd_rand0 generator(static_cast<unsigned>(std::max(std::abs(seed), 1)));
    int32_t table[32];
    for (int j = 39; j >= 0; --j) {
        const int32_t value = static_cast<int32_t>(generator());
        if (j < 32) table[j] = value;
    }
    int32_t last = table[0];
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        const int j = last / (1 + (2147483647 - 1) / 32);
        last = table[j];
        table[j] = static_cast<int32_t>(generator());
        values.push_back(static_cast<float>(last / 2147483647.0));
    }
    return values;
}

}  // namespace

TEST(RandomGenerators, CongruentialSequence)
{
    _srand(1);
    EXPECT_EQ(_rand(), 16838);  // (1103515245 + 2345) >> 16 & 0x7FFF
    const int second = _rand();
    _srand(1);
    EXPECT_EQ(_rand(), 16838);
    EXPECT_EQ(_rand(), second);
    for (int i = 0; i < 1000; ++i) {
        const int value = _rand();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
    }
}

TEST(RandomGenerators, Ran0IsTheMinimalStandardGeneratorBehindAMask)
{
    for (int seed : {0, 1, 5, 99999}) {
        _srand(seed);
        std::minstd_rand0 reference(static_cast<unsigned>(seed ^ mask));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ran0(), static_cast<float>(reference() / 2147483647.0)) << seed << " " << i;
    }
}

TEST(RandomGenerators, Ran1FollowsItsSeed)
{
    for (int seed : {1, 5, -5, 0}) {
        _srand(seed);
        EXPECT_EQ(draws(ran1, 50), shuffledMinimalStandard(seed, 50)) << seed;
    }
    // A seeded run repeats, whatever was drawn before; different seeds give different runs.
    _srand(5);
    const std::vector<float> first = draws(ran1, 20);
    draws(ran0, 3);
    _srand(5);
    EXPECT_EQ(draws(ran1, 20), first);
    _srand(6);
    EXPECT_NE(draws(ran1, 20), first);
}

TEST(RandomGenerators, UniformValuesStayInsideTheOpenInterval)
{
    _srand(12345);
    for (int i = 0; i < 20000; ++i) {
        const float a = ran0();
        const float b = ran1();
        EXPECT_GT(a, 0.0f);
        EXPECT_LE(a, 0.9999999f);
        EXPECT_GT(b, 0.0f);
        EXPECT_LE(b, 0.9999999f);
    }
}
