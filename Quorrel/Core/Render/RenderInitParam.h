// What the application asks of the renderer at start-up and on a mode switch:
// back-buffer size, window mode, projection and the virtual-screen mapping.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"

#include <cstdint>

namespace render
{
struct RenderInitParam
{
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    bool mWindowed = true;
    // Build the default projection from width and height; otherwise use mProjection.
    bool mUseOrtho = true;
    math::Matrix4 mProjection;
    // Logical-to-physical mapping of the screen.
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
};
} // namespace render
