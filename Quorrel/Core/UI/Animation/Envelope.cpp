/*
 * Evaluates an envelope, a curve of keys over time, at a time t. For times outside the keys,
 * Evaluate applies the pre or post behaviour, which may wrap t back into the key range with a
 * value offset. It then finds the span around t and interpolates it by the shape of the span's end
 * key. Hermite-style shapes take tangents from Outgoing and Incoming, built from neighbouring keys
 * and the p parameters; Bezier2D solves the curve's time by bisection. Reading a file checks that
 * key times never decrease.
 */
#include "Quorrel/Core/UI/Animation/Envelope.h"

#include <cmath>

namespace animation
{
namespace
{
// During the span search, t must exceed a key's time by more than this to pass it. So t just after
// a key still uses the span that ends at that key.
constexpr float kSpanTolerance = 0.0002f;
// Bisection stops once the curve's time is this close to t.
constexpr float kTimeTolerance = 0.0001f;

// Wraps t into [lo, hi]; periods is how many spans were taken off (negative
// before lo).
float Wrap(float t, float lo, float hi, float& periods)
{
    const float span = hi - lo;
    if (span == 0.0f)
    {
        periods = 0.0f;
        return lo;
    }
    // For lo 0, hi 2 and t 5: floor(5 / 2) = 2, so wrapped = 5 - 4 = 1 and periods = 2. For t -1:
    // floor(-0.5) = -1, so wrapped = 1 and periods = -1.
    const float wrapped = t - span * std::floor((t - lo) / span);
    // Rounded because the float division can land just off a whole number.
    periods = std::round((t - wrapped) / span);
    return wrapped;
}

float Hermite(float u, float& h2, float& h3, float& h4)
{
    const float u2 = u * u, u3 = u2 * u;
    h2 = 3.0f * u2 - 2.0f * u3;
    h3 = u3 - 2.0f * u2 + u;
    h4 = u3 - u2;
    return 1.0f - h2;
}

// A cubic Bezier in Bernstein form with control values a to d: s 0 gives a and s 1 gives d.
float Cubic(float a, float b, float c, float d, float s)
{
    const float r = 1.0f - s;
    return r * r * r * a + 3.0f * r * r * s * b + 3.0f * r * s * s * c + s * s * s * d;
}

// A divisor this small would blow the tangent up: it is taken as 1e-5.
float Ratio(float numerator, float divisor)
{
    if (std::fabs(divisor) <= 0.00001f)
        return numerator * 100000.0f;
    return numerator / divisor;
}
} // namespace

// The tangent leaving key k toward key k + 1, which needs k + 1 below the key count. With a
// previous key, the combined difference is scaled by this span's share of both spans. Keys at 0, 1
// and 3 give a factor of (3 - 1) / (3 - 0) = 2/3.
float Envelope::Outgoing(size_t k) const
{
    const EnvelopeKey& k0 = mKeys[k];
    const EnvelopeKey& k1 = mKeys[k + 1];
    const EnvelopeKey* prev = k > 0 ? &mKeys[k - 1] : nullptr;
    switch (k0.shape)
    {
    case kShapeTCB: {
        // Tension, continuity and bias come from the first three parameters. The first key has no
        // previous span, so only the forward difference counts.
        const float T = k0.p[0], C = k0.p[1], B = k0.p[2];
        const float b = (1 - T) * (1 - C) * (1 - B) * (k1.value - k0.value);
        if (!prev)
            return b;
        const float a = (1 - T) * (1 + C) * (1 + B) * (k0.value - prev->value);
        return (k1.time - k0.time) / (k1.time - prev->time) * (a + b);
    }
    case kShapeHermite:
    case kShapeBezier:
        // For Hermite and Bezier keys, p[1] is the outgoing tangent.
        return prev ? k0.p[1] * (k1.time - k0.time) / (k1.time - prev->time) : k0.p[1];
    case kShapeLinear:
        if (!prev)
            return k1.value - k0.value;
        return (k1.time - k0.time) / (k1.time - prev->time) * ((k1.value - k0.value) + (k0.value - prev->value));
    case kShapeBezier2D:
        // For 2D Bezier keys, p[2] and p[3] are the outgoing handle's time and value offsets;
        // their slope is scaled to this span's length.
        return Ratio(k0.p[3] * (k1.time - k0.time), k0.p[2]);
    default:
        return 0.0f;
    }
}

// The tangent arriving at key k1i from the key before it, which needs k1i of at least 1. The
// arriving key's own shape picks the formula, and the last key uses only the backward difference.
float Envelope::Incoming(size_t k1i) const
{
    const EnvelopeKey& k0 = mKeys[k1i - 1];
    const EnvelopeKey& k1 = mKeys[k1i];
    const EnvelopeKey* next = k1i + 1 < mKeys.size() ? &mKeys[k1i + 1] : nullptr;
    switch (k1.shape)
    {
    case kShapeTCB: {
        const float T = k1.p[0], C = k1.p[1], B = k1.p[2];
        const float a = (1 - T) * (1 - C) * (1 + B) * (k1.value - k0.value);
        if (!next)
            return a;
        const float b = (1 - T) * (1 + C) * (1 - B) * (next->value - k1.value);
        return (k1.time - k0.time) / (next->time - k0.time) * (b + a);
    }
    case kShapeHermite:
    case kShapeBezier:
        // For these shapes, p[0] is the incoming tangent.
        return next ? k1.p[0] * (k1.time - k0.time) / (next->time - k0.time) : k1.p[0];
    case kShapeLinear:
        if (!next)
            return k1.value - k0.value;
        return (k1.time - k0.time) / (next->time - k0.time) * ((k1.value - k0.value) + (next->value - k1.value));
    case kShapeBezier2D:
        return Ratio(k1.p[1] * (k1.time - k0.time), k1.p[0]);
    default:
        return 0.0f;
    }
}

// Interpolates a span as a Bezier curve in time and value. The first handle is the start key's own
// 2D handle when it has one. Otherwise it lies a third of the span along, at a third of that key's
// p[1] above its value. The second handle comes from the end key's p[0] and p[1].
float Envelope::Bezier2D(size_t k, float t) const
{
    const EnvelopeKey& k0 = mKeys[k];
    const EnvelopeKey& k1 = mKeys[k + 1];
    float x1, y1;
    if (k0.shape == kShapeBezier2D)
    {
        x1 = k0.time + k0.p[2];
        y1 = k0.value + k0.p[3];
    }
    else
    {
        x1 = k0.time + (k1.time - k0.time) / 3.0f;
        y1 = k0.value + k0.p[1] / 3.0f;
    }
    const float x2 = k1.time + k1.p[0];
    const float y2 = k1.value + k1.p[1];
    // The curve's time is assumed to grow with its parameter: bisection.
    float lo = 0.0f, hi = 1.0f, s = 0.5f;
    // At most 64 halvings; the last midpoint s is used for the value even if the tolerance was
    // never met.
    for (int i = 0; i < 64; ++i)
    {
        s = 0.5f * (lo + hi);
        const float x = Cubic(k0.time, x1, x2, k1.time, s);
        if (std::fabs(x - t) <= kTimeTolerance)
            break;
        if (x < t)
            lo = s;
        else
            hi = s;
    }
    return Cubic(k0.value, y1, y2, k1.value, s);
}

float Envelope::Evaluate(float t) const
{
    // An empty envelope gives 0, a single key gives its value at every time, and a NaN time gives
    // the first key's value.
    const size_t n = mKeys.size();
    if (n == 0)
        return 0.0f;
    if (n == 1 || std::isnan(t))
        return mKeys[0].value;

    const EnvelopeKey& first = mKeys.front();
    const EnvelopeKey& last = mKeys.back();
    float offset = 0.0f;

    if (t < first.time || t > last.time)
    {
        const bool before = t < first.time;
        const uint32_t behavior = before ? mPreBehavior : mPostBehavior;
        float periods = 0.0f;
        switch (behavior)
        {
        case kBehaviorReset:
            return 0.0f;
        case kBehaviorConstant:
            return before ? first.value : last.value;
        case kBehaviorRepeat:
            t = Wrap(t, first.time, last.time, periods);
            break;
        case kBehaviorOscillate:
            t = Wrap(t, first.time, last.time, periods);
            if (std::fmod(std::fabs(periods), 2.0f) == 1.0f)
                t = (last.time - first.time) - t;
            break;
        case kBehaviorOffsetRepeat:
            t = Wrap(t, first.time, last.time, periods);
            // Each whole period adds the change across the keys. For keys from value 1 at time 0
            // to value 4 at time 2, t 5 wraps to 1 with periods 2, which adds 3 * 2 = 6.
            offset = (last.value - first.value) * periods;
            break;
        case kBehaviorLinear:
            // Continues in a straight line from the end key with the end tangent's slope per unit
            // of that end span's time.
            if (before)
                return first.value + (t - first.time) * Outgoing(0) / (mKeys[1].time - first.time);
            return last.value + (t - last.time) * Incoming(n - 1) / (last.time - mKeys[n - 2].time);
        default:
            // Refused when a file is read; a hand-built curve holds its end value.
            return before ? first.value : last.value;
        }
    }

    size_t k = 0;
    // A linear scan for the span. k stops at n - 2, the last span, even when t lies past it.
    while (k + 2 < n && t > mKeys[k + 1].time + kSpanTolerance)
        ++k;
    const EnvelopeKey& k0 = mKeys[k];
    const EnvelopeKey& k1 = mKeys[k + 1];
    // Exact hits on a key return its value without interpolating.
    if (t == k0.time)
        return k0.value + offset;
    if (t == k1.time)
        return k1.value + offset;

    // u runs from 0 to 1 across the span: keys at 2 and 6 with t 3 give u 0.25.
    const float u = (t - k0.time) / (k1.time - k0.time);
    // The end key's shape decides how the span is drawn.
    switch (k1.shape)
    {
    case kShapeTCB:
    case kShapeHermite:
    case kShapeBezier: {
        float h2, h3, h4;
        const float h1 = Hermite(u, h2, h3, h4);
        return h1 * k0.value + h2 * k1.value + h3 * Outgoing(k) + h4 * Incoming(k + 1) + offset;
    }
    case kShapeLinear:
        return k0.value + (k1.value - k0.value) * u + offset;
    case kShapeStepped:
        return k0.value + offset;
    case kShapeBezier2D:
        return Bezier2D(k, t) + offset;
    default:
        // Shapes with no case here give only the repeat offset.
        return offset;
    }
}
} // namespace animation
