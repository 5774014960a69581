// The random generator of one level. The level seeds it when it starts, so the same
// seed and the same commands give the same play; nothing in the simulation draws
// from any other generator.
#pragma once

#include <cstdint>
#include <random>

class LevelRandom
{
public:
    void seed(uint32_t value)
    {
        mSeed = value;
        mGenerator.seed(value);
    }
    uint32_t seedValue() const { return mSeed; }

    // Uniform in [0, 1): 24 random bits fill a float's mantissa exactly, so the
    // result never rounds up to 1.
    float next01() { return static_cast<float>(mGenerator() >> 8) * (1.0f / 16777216.0f); }

    // The generator's whole state, for comparing two worlds.
    const std::mt19937& state() const { return mGenerator; }

private:
    uint32_t mSeed = 0;
    std::mt19937 mGenerator{0u};
};
