/*
 * Checks Transform2D, which maps points through a chain of scale, rotate and translate steps, each
 * step applied after the ones before it. A table of fixed chains pins down that order. A short
 * case shows that tiny translations are skipped when mapping while the transform stays in its
 * cheap form. A randomized run compares 500 chains of one to four steps against a double-precision
 * 3 x 3 matrix product.
 */
#include "Quorrel/Core/Render/Transform2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace render::test
{
namespace
{
struct P
{
    float x, y;
};

// Apply works in place, so the copy p is mapped and returned.
P Map(const Transform2D& t, P p)
{
    t.Apply(p.x, p.y);
    return p;
}

// A quarter turn in radians, as a float.
constexpr float kHalfPi = 1.5707963f;

TEST(Transform2DTest, CompositionAppliesEachStepAfterThePreviousOnes)
{
    struct Case
    {
        const char* name;
        std::function<Transform2D()> make;
        P in;
        P out;
    };
    // Worked examples: scale then translate maps (3, 4) to (6, 8) and then (16, 8), while
    // translate then scale gives (13, 4) and then (26, 8). Rotate by kHalfPi sends (1, 0) to (0,
    // -1), so rotate then translate ends at (5, -1).
    const Case cases[] = {
        {"scale then translate", [] { return Transform2D::Transformed(2, 2).Translate(10, 0); }, {3, 4}, {16, 8}},
        {"translate then scale", [] { return Transform2D().Translate(10, 0).Scale(2, 2); }, {3, 4}, {26, 8}},
        {"rotate then translate", [] { return Transform2D().Rotate(kHalfPi).Translate(5, 0); }, {1, 0}, {5, -1}},
        {"translate then rotate", [] { return Transform2D().Translate(5, 0).Rotate(kHalfPi); }, {1, 0}, {0, -6}},
        {"scale then rotate", [] { return Transform2D::Transformed(2, 1).Rotate(kHalfPi); }, {1, 0}, {0, -2}},
        {"degrees", [] { return Transform2D().RotateDegrees(90); }, {1, 0}, {0, -1}},
        {"mirror", [] { return Transform2D::Transformed(-1, 1); }, {3, 4}, {-3, 4}},
        {"scale, move, scale", [] { return Transform2D::Transformed(2, 2).Translate(10, 0).Scale(3, 3); },
         {1, 1}, {36, 6}},
        {"rotate, move, rotate", [] { return Transform2D().Rotate(kHalfPi).Translate(5, 0).Rotate(kHalfPi); },
         {1, 0}, {-1, -5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const P got = Map(c.make(), c.in);
        EXPECT_NEAR(c.out.x, got.x, 1e-4f);
        EXPECT_NEAR(c.out.y, got.y, 1e-4f);
    }
}

TEST(Transform2DTest, CheapFormSkipsNegligibleTranslations)
{
    Transform2D t;
    t.Translate(0.0001f, -0.0001f);
    // The 0.0001 offset is skipped when mapping, so x stays exactly 1. It is still stored, though:
    // after adding 0.0002 the sum 0.0003 shows up in full.
    EXPECT_EQ(1.0f, Map(t, {1, 1}).x);
    t.Translate(0.0002f, 0.0f); // now 0.0003
    EXPECT_FLOAT_EQ(1.0003f, Map(t, {1, 1}).x);
    EXPECT_FALSE(t.IsGeneral());
}

// The cheap form and the matrix form must agree: any sequence of steps maps
// points as the product of the step matrices does.
TEST(Transform2DTest, CheapFormAgreesWithTheMatrixProduct)
{
    // The fixed seed makes every round repeatable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::uniform_int_distribution<int> op(0, 2);
    for (int round = 0; round < 500; ++round)
    {
        Transform2D t;
        // Reference: column-vector matrix, each step pre-multiplied.
        double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // Multiplies the step matrix on the left, so for a column vector the newest step is
        // applied last.
        auto pre = [&m](const double (&a)[3][3]) {
            double r[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    r[i][j] = a[i][0] * m[0][j] + a[i][1] * m[1][j] + a[i][2] * m[2][j];
            std::memcpy(m, r, sizeof(r));
        };
        const int steps = 1 + round % 4;
        for (int s = 0; s < steps; ++s)
        {
            const float a = value(rng), b = value(rng);
            switch (op(rng))
            {
            case 0:
            {
                t.Translate(a, b);
                const double tm[3][3] = {{1, 0, a}, {0, 1, b}, {0, 0, 1}};
                pre(tm);
                break;
            }
            case 1:
            {
                t.Rotate(a);
                const double c = std::cos(a), sn = std::sin(a);
                // sin sits in the top right so that a quarter turn sends (1, 0) to (0, -1),
                // matching Rotate.
                const double rm[3][3] = {{c, sn, 0}, {-sn, c, 0}, {0, 0, 1}};
                pre(rm);
                break;
            }
            default:
            {
                t.Scale(a, b);
                const double sm[3][3] = {{a, 0, 0}, {0, b, 0}, {0, 0, 1}};
                pre(sm);
                break;
            }
            }
        }
        const P in{value(rng), value(rng)};
        const P got = Map(t, in);
        const double ex = m[0][0] * in.x + m[0][1] * in.y + m[0][2];
        const double ey = m[1][0] * in.x + m[1][1] * in.y + m[1][2];
        // The 2e-3 tolerance absorbs float error over up to four steps, including translations the
        // cheap form skips.
        ASSERT_NEAR(ex, got.x, 2e-3) << "round " << round;
        ASSERT_NEAR(ey, got.y, 2e-3) << "round " << round;
    }
}
} // namespace
} // namespace render::test
