// An invisible clickable rectangle (layout boxes, hot spots).
#pragma once

#include "Quorrel/Core/UI/Layer.h"

namespace layer
{
class RectHitLayer : public Layer
{
public:
    RectHitLayer(float x = 0.0f, float y = 0.0f, float width = 0.0f, float height = 0.0f);

    void SetRect(float x, float y, float width, float height);
    void UpdateOwnBounds() override { mOwnBounds = Bounds3::Rect(mX, mY, mWidth, mHeight); }
    bool HitLocal(float, float) const override { return true; }

    float mX, mY, mWidth, mHeight;
};
} // namespace layer
