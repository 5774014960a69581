// The process-wide random generator: random01() is uniform in [0, 1) and
// advances the generator on every call. Seeded from the clock at start unless
// SeedRandom fixes the sequence (deterministic runs).
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
float random01();
// a + (b - a) x random01().
float randomRange(float a, float b);
