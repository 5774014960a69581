// A 2D affine transform for draw objects. Simple cases (translate, then scale
// or rotate, then translate) are kept in a cheap form applied with a few adds
// and multiplies; anything else switches to a 3 x 3 matrix. Each operation
// applies after the transform so far.
#pragma once

#include <cstdint>

namespace render
{
class VertexFormat;

class Transform2D
{
public:
    Transform2D() = default;

    // Moves by (dx, dy) after the transform so far.
    Transform2D& Translate(float dx, float dy);
    // Rotates by a radians after the transform so far (rows (cos, sin), (-sin, cos)).
    Transform2D& Rotate(float a);
    Transform2D& RotateDegrees(float degrees) { return Rotate(degrees * 3.1415927f / 180.0f); }
    // Scales after the transform so far.
    Transform2D& Scale(float sx, float sy);

    // A fresh transform that scales by (sx, sy).
    static Transform2D Transformed(float sx, float sy)
    {
        Transform2D t;
        t.Scale(sx, sy);
        return t;
    }

    void Apply(float& x, float& y) const;
    // Maps the positions of count vertices laid out as format describes (z unchanged).
    void Apply(void* vertices, const VertexFormat& format, uint32_t count) const;

    bool IsGeneral() const { return mGeneral; }
    // The matrix form (rebuilt from the cheap form when stale): x' = m[0][0] x + m[0][1] y + m[0][2].
    const float (&GetMatrix() const)[3][3];

private:
    void Rebuild() const;
    void SwitchToGeneral();
    // M = A x M.
    void PreMultiply(const float (&a)[3][3]);
    bool UsesMatrix() const { return mGeneral || mHasRotation; }

    mutable float mM[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float mTx = 0.0f, mTy = 0.0f;
    float mPx = 0.0f, mPy = 0.0f;
    float mSx = 1.0f, mSy = 1.0f;
    float mAngle = 0.0f;
    mutable bool mStale = true;
    bool mGeneral = false;
    bool mHasRotation = false;
    bool mHasScale = false;
};
} // namespace render
