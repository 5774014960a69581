#include "Quorrel/Core/UI/Animation/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using animation::Envelope;
using animation::EnvelopeKey;

namespace
{
EnvelopeKey K(float time, float value, uint32_t shape, std::initializer_list<float> p = {})
{
    EnvelopeKey k;
    k.time = time;
    k.value = value;
    k.shape = shape;
    int i = 0;
    for (float v : p)
        k.p[i++] = v;
    return k;
}

Envelope Make(std::vector<EnvelopeKey> keys, uint32_t pre = animation::kBehaviorConstant,
              uint32_t post = animation::kBehaviorConstant)
{
    Envelope e;
    e.mKeys = std::move(keys);
    e.mPreBehavior = pre;
    e.mPostBehavior = post;
    return e;
}

struct ShapeCase
{
    const char* what;
    Envelope env;
    float t;
    float expected;
};

// Values worked out by hand from the Hermite basis h1 = 1 - h2, h2 = 3u^2 - 2u^3,
// h3 = u^3 - 2u^2 + u, h4 = u^3 - u^2 (at u = 0.5: 0.5, 0.5, 0.125, -0.125;
// at u = 0.25: 0.84375, 0.15625, 0.140625, -0.046875).
TEST(Envelope, EachKeyShapeAgainstHandComputedValues)
{
    using namespace animation;
    const ShapeCase cases[] = {
        {"linear", Make({K(0, 0, kShapeLinear), K(2, 10, kShapeLinear)}), 0.5f, 2.5f},
        {"stepped holds the earlier key", Make({K(0, 0, kShapeStepped), K(2, 10, kShapeStepped)}), 1.9f, 0.0f},
        {"stepped at the later key", Make({K(0, 0, kShapeStepped), K(2, 10, kShapeStepped)}), 2.0f, 10.0f},
        // out = 10 (no key before), in = 1/2 * ((0 - 10) + 10) = 0: 0.5 * 10 + 0.125 * 10.
        {"TCB with a following key", Make({K(0, 0, kShapeTCB), K(1, 10, kShapeTCB), K(2, 0, kShapeTCB)}), 0.5f,
         6.25f},
        // Tension 1 flattens both tangents: 0.15625 * 10.
        {"TCB tension 1 eases", Make({K(0, 0, kShapeTCB, {1}), K(1, 10, kShapeTCB, {1})}), 0.25f, 1.5625f},
        // Continuity -1 doubles both tangents: out = in = (1)(2)(1) * 10 = 20, which cancel at
        // the middle: 5 + 0.125 * 20 - 0.125 * 20.
        {"TCB continuity", Make({K(0, 0, kShapeTCB, {0, -1}), K(1, 10, kShapeTCB, {0, -1})}), 0.5f, 5.0f},
        // Bias 1: out = (1)(1)(0) * 10 = 0 and in = (1)(1)(2) * 10 = 20: 0.15625 * 10 - 0.046875 * 20.
        {"TCB bias", Make({K(0, 0, kShapeTCB, {0, 0, 1}), K(1, 10, kShapeTCB, {0, 0, 1})}), 0.25f, 0.625f},
        // out = p1 of key 0 = 4, in = p0 of key 1 = 2: 5 + 0.5 - 0.25.
        {"Hermite", Make({K(0, 0, kShapeHermite, {0, 4}), K(1, 10, kShapeHermite, {2, 0})}), 0.5f, 5.25f},
        {"Bezier uses the same tangents", Make({K(0, 0, kShapeBezier, {0, 4}), K(1, 10, kShapeBezier, {2, 0})}),
         0.5f, 5.25f},
        // With a key before: out = 4 * (1 - 0) / (1 - (-1)) = 2: 0.5 * 0 + 0.5 * 10 + 0.125 * 2 - 0.125 * 2.
        {"Hermite tangent scaled by the neighbour span",
         Make({K(-1, 0, kShapeHermite), K(0, 0, kShapeHermite, {0, 4}), K(1, 10, kShapeHermite, {2, 0})}), 0.5f,
         5.0f},
        // Handles at a third of the span in time and level in value: time is linear in the
        // parameter, value = 3 s^2 (1 - s) * 10 + s^3 * 10 at s = 0.25.
        {"2D Bezier", Make({K(0, 0, kShapeBezier2D, {0, 0, 1.0f / 3, 0}), K(1, 10, kShapeBezier2D, {-1.0f / 3, 0})}),
         0.25f, 1.5625f},
        // A plain key before a 2D Bezier one lends a handle at a third of the span with p1 / 3 = 0.
        {"2D Bezier after a plain key", Make({K(0, 0, kShapeLinear), K(1, 10, kShapeBezier2D, {-1.0f / 3, 0})}),
         0.5f, 5.0f},
        {"unknown shape gives the offset alone", Make({K(0, 3, kShapeLinear), K(1, 10, 9)}), 0.5f, 0.0f},
    };
    for (const ShapeCase& c : cases)
        EXPECT_NEAR(c.expected, c.env.Evaluate(c.t), 2e-4f) << c.what;
}

struct BehaviorCase
{
    const char* what;
    uint32_t behavior;
    float t;
    float expected;
};

// Keys (0, 0) and (1, 10), linear between them; the same behaviour before and after.
TEST(Envelope, EachPreAndPostBehaviorAgainstHandComputedValues)
{
    using namespace animation;
    const BehaviorCase cases[] = {
        {"reset before", kBehaviorReset, -0.5f, 0.0f},
        {"reset after", kBehaviorReset, 1.5f, 0.0f},
        {"constant before", kBehaviorConstant, -0.5f, 0.0f},
        {"constant after", kBehaviorConstant, 1.5f, 10.0f},
        {"repeat after", kBehaviorRepeat, 1.25f, 2.5f},
        {"repeat before", kBehaviorRepeat, -0.75f, 2.5f},
        {"oscillate after, odd period mirrors", kBehaviorOscillate, 1.25f, 7.5f},
        {"oscillate after, even period repeats", kBehaviorOscillate, 2.25f, 2.5f},
        {"oscillate before, odd period mirrors", kBehaviorOscillate, -0.25f, 2.5f},
        {"offset repeat after adds a span of value", kBehaviorOffsetRepeat, 1.25f, 12.5f},
        {"offset repeat before takes one off", kBehaviorOffsetRepeat, -0.75f, -7.5f},
        {"offset repeat two periods on", kBehaviorOffsetRepeat, 2.5f, 25.0f},
        {"linear after extends the last slope", kBehaviorLinear, 1.5f, 15.0f},
        {"linear before extends the first slope", kBehaviorLinear, -0.5f, -5.0f},
    };
    for (const BehaviorCase& c : cases)
    {
        const Envelope env = Make({K(0, 0, kShapeLinear), K(1, 10, kShapeLinear)}, c.behavior, c.behavior);
        EXPECT_NEAR(c.expected, env.Evaluate(c.t), 1e-4f) << c.what;
    }
}

TEST(Envelope, EmptySingleExactKeyAndNanTimes)
{
    using namespace animation;
    EXPECT_EQ(0.0f, Envelope().Evaluate(3.0f));
    const Envelope one = Make({K(2, 7, kShapeTCB)}, kBehaviorReset, kBehaviorReset);
    EXPECT_EQ(7.0f, one.Evaluate(-100.0f));
    EXPECT_EQ(7.0f, one.Evaluate(100.0f));
    const Envelope three = Make({K(0, 1, kShapeTCB), K(1, 5, kShapeTCB), K(3, -2, kShapeTCB)});
    EXPECT_EQ(1.0f, three.Evaluate(0.0f));
    EXPECT_EQ(5.0f, three.Evaluate(1.0f));
    EXPECT_EQ(-2.0f, three.Evaluate(3.0f));
    // Not a number of seconds: the first key's value rather than garbage.
    EXPECT_EQ(1.0f, three.Evaluate(std::numeric_limits<float>::quiet_NaN()));
    // Two keys at the same time repeat without dividing by zero.
    const Envelope flat = Make({K(1, 4, kShapeLinear), K(1, 4, kShapeLinear)}, kBehaviorRepeat, kBehaviorRepeat);
    EXPECT_EQ(4.0f, flat.Evaluate(5.0f));
}
} // namespace
