// A keyed curve: keys in time order, and what happens before the first key
// and after the last one (reset, constant, repeat, oscillate, offset repeat,
// linear). Evaluate follows the usual scene-envelope rules: Hermite
// interpolation with TCB, Hermite or Bezier tangents, linear and stepped
// spans, and two-dimensional Bezier spans solved for time.
#pragma once

#include "Quorrel/Core/UI/Animation/EnvelopeKey.h"

#include <cstddef>
#include <vector>

namespace animation
{
class Envelope
{
public:
    float Evaluate(float t) const;

    uint32_t mPreBehavior = kBehaviorConstant;
    uint32_t mPostBehavior = kBehaviorConstant;
    std::vector<EnvelopeKey> mKeys;

private:
    // Key k's tangent leaving towards key k + 1, and key k + 1's arriving.
    float Outgoing(size_t k) const;
    float Incoming(size_t k1) const;
    float Bezier2D(size_t k, float t) const;
};
} // namespace animation
