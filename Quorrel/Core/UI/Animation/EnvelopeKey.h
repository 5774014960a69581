// One key of an animation curve, laid out as in the animation file (36 bytes):
// value, time in seconds, the shape of the curve arriving at this key, and
// six shape parameters (TCB: tension, continuity, bias; Hermite and Bezier:
// incoming and outgoing tangent; two-dimensional Bezier: time and value
// offsets of the incoming, then of the outgoing handle).
#pragma once

#include <cstdint>

namespace animation
{
enum KeyShape : uint32_t
{
    kShapeTCB = 0,
    kShapeHermite = 1,
    kShapeBezier = 2,
    kShapeLinear = 3,
    kShapeStepped = 4,
    kShapeBezier2D = 5,
};

enum EnvelopeBehavior : uint32_t
{
    kBehaviorReset = 0,
    kBehaviorConstant = 1,
    kBehaviorRepeat = 2,
    kBehaviorOscillate = 3,
    kBehaviorOffsetRepeat = 4,
    kBehaviorLinear = 5,
};

struct EnvelopeKey
{
    float value = 0.0f;
    float time = 0.0f;
    uint32_t shape = kShapeTCB;
    float p[6] = {0, 0, 0, 0, 0, 0};
};
static_assert(sizeof(EnvelopeKey) == 36);
} // namespace animation
