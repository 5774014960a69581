// Maps window pixels to the logical screen: logical = scale x (offset + pixel).
// The application fills the factors from its screen setup.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"

namespace input
{
class CoordConverter
{
public:
    virtual ~CoordConverter() = default;

    virtual math::Point2 ToLogical(math::Point2 pixel) const
    {
        return {mScaleX * (mOffsetX + pixel.x), mScaleY * (mOffsetY + pixel.y)};
    }
    // The inverse of ToLogical (used to place injected input).
    math::Point2 ToPixel(math::Point2 logical) const
    {
        return {mScaleX != 0.0f ? logical.x / mScaleX - mOffsetX : 0.0f,
                mScaleY != 0.0f ? logical.y / mScaleY - mOffsetY : 0.0f};
    }
    // Orientation 1: (window height - y, x); 3: (y, window width - x); else unchanged.
    virtual math::Point2 Rotate(math::Point2 pos, int orientation) const;

    void SetConversion(float scaleX, float scaleY, float offsetX, float offsetY)
    {
        mScaleX = scaleX;
        mScaleY = scaleY;
        mOffsetX = offsetX;
        mOffsetY = offsetY;
    }
    void SetWindowSize(float width, float height)
    {
        mWindowWidth = width;
        mWindowHeight = height;
    }

protected:
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    float mWindowWidth = 0.0f;
    float mWindowHeight = 0.0f;
};
} // namespace input
