#include "Quorrel/Core/Base/Random.h"

#include <chrono>
#include <random>

namespace
{
std::mt19937& Generator()
{
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
} // namespace

void SeedRandom(uint32_t seed)
{
    Generator().seed(seed);
}

float random01()
{
    // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

float randomRange(float a, float b)
{
    return a + (b - a) * random01();
}
