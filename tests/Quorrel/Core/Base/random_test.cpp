/*
 * Checks that SeedRandom makes random01 repeat the same sequence within [0, 1) and that a
 * different seed changes it. randomRange(a, b) maps the same draw r to a + (b - a) * r.
 */
#include "Quorrel/Core/Base/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SeedFixesTheSequenceAndStaysInRange)
{
    SeedRandom(42);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(random01());
    SeedRandom(42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(random01(), first[i]);
    for (float v : first)
    {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    SeedRandom(43);
    EXPECT_NE(random01(), first[0]);

    SeedRandom(7);
    const float r = random01();
    SeedRandom(7);
    EXPECT_FLOAT_EQ(randomRange(10.0f, 20.0f), 10.0f + 10.0f * r);
}
