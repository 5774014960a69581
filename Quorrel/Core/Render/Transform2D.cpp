/*
 * Keeps a transform in a cheap form (pre-translation mTx/mTy, then either a rotation angle or
 * scale factors, then post-translation mPx/mPy) for as long as the operations fit that order, and
 * otherwise as the matrix mM, which takes each new step by pre-multiplying. mStale marks mM as out
 * of date with the cheap form, and Rebuild refreshes it on demand, including from const getters,
 * which is why mM and mStale are mutable.
 */
#include "Quorrel/Core/Render/Transform2D.h"

#include "Quorrel/Core/Render/VertexFormat.h"

#include <cmath>
#include <cstring>

namespace render
{
namespace
{
// Translations whose components are both at most this in magnitude are skipped by the cheap Apply.
constexpr float kMinOffset = 0.0002f;

bool Significant(float x, float y)
{
    return std::fabs(x) > kMinOffset || std::fabs(y) > kMinOffset;
}

// Computes into a temporary so that out may alias a or b, as PreMultiply passes mM as both.
void Multiply(const float (&a)[3][3], const float (&b)[3][3], float (&out)[3][3])
{
    float r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    std::memcpy(out, r, sizeof(r));
}

void RotationMatrix(float a, float (&out)[3][3])
{
    const float c = std::cos(a), s = std::sin(a);
    const float r[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    std::memcpy(out, r, sizeof(r));
}
} // namespace

void Transform2D::PreMultiply(const float (&a)[3][3])
{
    Multiply(a, mM, mM);
}

// Composes T(mP) x R x T(mT): with angle a and mTx 1, the point (0, 0) moves to (1, 0), rotates to
// (cos a, -sin a), then gets mP added.
void Transform2D::Rebuild() const
{
    float m[3][3] = {{1, 0, mTx}, {0, 1, mTy}, {0, 0, 1}};
    if (mHasScale)
    {
        m[0][0] = mSx;
        m[1][1] = mSy;
    }
    else if (mHasRotation)
    {
        float r[3][3];
        RotationMatrix(mAngle, r);
        Multiply(r, m, m);
    }
    if (mPx != 0.0f || mPy != 0.0f)
    {
        const float t[3][3] = {{1, 0, mPx}, {0, 1, mPy}, {0, 0, 1}};
        Multiply(t, m, m);
    }
    std::memcpy(mM, m, sizeof(m));
    mStale = false;
}

void Transform2D::SwitchToGeneral()
{
    // Rebuild must come first: once mGeneral is set, GetMatrix stops rebuilding, so the cheap
    // state has to be folded into mM now.
    if (!mGeneral && mStale)
        Rebuild();
    mGeneral = true;
}

const float (&Transform2D::GetMatrix() const)[3][3]
{
    if (!mGeneral && mStale)
        Rebuild();
    return mM;
}

Transform2D& Transform2D::Translate(float dx, float dy)
{
    if (mGeneral)
    {
        const float t[3][3] = {{1, 0, dx}, {0, 1, dy}, {0, 0, 1}};
        PreMultiply(t);
        return *this;
    }
    mStale = true;
    // After a rotation or scale, a move belongs to the post-translation; before either, it joins
    // the pre-translation.
    if (mHasRotation || mHasScale)
    {
        mPx += dx;
        mPy += dy;
    }
    else
    {
        mTx += dx;
        mTy += dy;
    }
    return *this;
}

// The cheap form holds one rotation or one scale between the two translations.
// A rotation or scale that comes after the post-translation would have to move
// that translation too, so it goes to the matrix form instead.
Transform2D& Transform2D::Rotate(float a)
{
    if (!mGeneral && !mHasScale && mPx == 0.0f && mPy == 0.0f)
    {
        mAngle += a;
        mHasRotation = true;
        mStale = true;
        return *this;
    }
    SwitchToGeneral();
    float r[3][3];
    RotationMatrix(a, r);
    PreMultiply(r);
    return *this;
}

Transform2D& Transform2D::Scale(float sx, float sy)
{
    // Stays cheap only with no rotation and both translations zero; most negative factors also go
    // to the matrix form.
    if (!mGeneral && !mHasRotation && mTx == 0.0f && mTy == 0.0f && mPx == 0.0f && mPy == 0.0f &&
        (sx >= 0.0f || sx * mSx == -1.0f) && sy >= 0.0f)
    {
        mSx *= sx;
        mSy *= sy;
        mHasScale = true;
        mStale = true;
        return *this;
    }
    SwitchToGeneral();
    const float s[3][3] = {{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}};
    PreMultiply(s);
    return *this;
}

void Transform2D::Apply(float& x, float& y) const
{
    if (UsesMatrix())
    {
        const float(&m)[3][3] = GetMatrix();
        const float nx = m[0][0] * x + m[0][1] * y + m[0][2];
        const float ny = m[1][0] * x + m[1][1] * y + m[1][2];
        x = nx;
        y = ny;
        return;
    }
    // Cheap order is pre-translate, scale, post-translate; a rotation never gets here because
    // UsesMatrix sends it to the matrix path.
    if (Significant(mTx, mTy))
    {
        x += mTx;
        y += mTy;
    }
    if (mHasScale)
    {
        x *= mSx;
        y *= mSy;
    }
    if (Significant(mPx, mPy))
    {
        x += mPx;
        y += mPy;
    }
}

void Transform2D::Apply(void* vertices, const VertexFormat& format, uint32_t count) const
{
    // Starts at the position element; only its first two floats are read and written, through
    // memcpy, so the vertex data need not be float-aligned.
    uint8_t* p = static_cast<uint8_t*>(vertices) + format.GetPosition().offset;
    const uint32_t stride = format.GetStride();
    for (uint32_t i = 0; i < count; ++i, p += stride)
    {
        float xy[2];
        std::memcpy(xy, p, sizeof(xy));
        Apply(xy[0], xy[1]);
        std::memcpy(p, xy, sizeof(xy));
    }
}
} // namespace render
