// The drawing state of a user-interface node: position, rotation and scale
// (3D, used as 2D with z 0), alpha, visibility, colour and tint, the world
// transform and the bounds kept for drawing and hit testing. Layer builds the
// tree on it.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <algorithm>
#include <limits>

namespace render
{
class Graphics;
}

namespace layer
{
// Axis-aligned box; empty (min +inf, max -inf) until grown.
struct Bounds3
{
    float minX = std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float minZ = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();
    float maxZ = -std::numeric_limits<float>::infinity();

    bool IsEmpty() const { return minX > maxX || minY > maxY; }
    void Reset() { *this = Bounds3(); }
    void Grow(float x, float y, float z)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        minZ = std::min(minZ, z);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        maxZ = std::max(maxZ, z);
    }
    void Union(const Bounds3& o)
    {
        if (o.IsEmpty())
            return;
        Grow(o.minX, o.minY, o.minZ);
        Grow(o.maxX, o.maxY, o.maxZ);
    }
    static Bounds3 Rect(float x, float y, float w, float h)
    {
        Bounds3 b;
        b.Grow(x, y, 0.0f);
        b.Grow(x + w, y + h, 0.0f);
        return b;
    }
};

class Drawable
{
public:
    Drawable() = default;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    virtual ~Drawable() = default;

    virtual QRResultEnum Draw(render::Graphics& graphics) = 0;
    virtual void OnDrawableHook() {}

protected:
    float mPosX = 0.0f, mPosY = 0.0f, mPosZ = 0.0f;
    float mRotX = 0.0f, mRotY = 0.0f, mRotZ = 0.0f;
    float mScaleX = 1.0f, mScaleY = 1.0f, mScaleZ = 1.0f;
    float mAlpha = 1.0f;
    bool mVisible = true;
    bool mHitTestable = true;
    bool mTransformChanged = false;
    bool mTinted = false;
    float mColorR = 1.0f, mColorG = 1.0f, mColorB = 1.0f, mColorA = 1.0f;
    float mTintAmount = 0.0f;
    bool mAdditive = false;
    math::Matrix4 mWorldTransform;
    bool mHasOwnBounds = false;
    Bounds3 mOwnBounds;
    Bounds3 mSubtreeBounds;
    bool mWorldBoundsValid = true;
    Bounds3 mWorldBounds;
};
} // namespace layer
