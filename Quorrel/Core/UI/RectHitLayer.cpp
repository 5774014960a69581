/*
 * The constructor and SetRect store the rectangle and mark the own bounds stale, so they are
 * rebuilt from the new values.
 */
#include "Quorrel/Core/UI/RectHitLayer.h"

namespace layer
{
RectHitLayer::RectHitLayer(float x, float y, float width, float height) : mX(x), mY(y), mWidth(width), mHeight(height)
{
    mHasOwnBounds = true;
    mWorldBoundsValid = false;
}

void RectHitLayer::SetRect(float x, float y, float width, float height)
{
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    InvalidateBounds();
}
} // namespace layer
