// The generator of one emitter instance: small, fast and the same on every
// platform, so that an effect replays identically from the same seed.
#pragma once

#include <cstdint>

namespace render
{
class ParticleRandom
{
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }

    // Any seed, zero included, gives a usable state.
    void Seed(uint32_t seed)
    {
        uint32_t z = seed + 0x9E3779B9u;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        mState = z ? z : 0x6D2B79F5u;
    }

    uint32_t Next()
    {
        uint32_t x = mState;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        mState = x;
        return x;
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float Signed() { return Unit() * 2.0f - 1.0f; }

private:
    uint32_t mState = 1;
};
} // namespace render
