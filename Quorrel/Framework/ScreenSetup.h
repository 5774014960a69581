// How the fixed logical screen fits a window or a monitor: window placement,
// back-buffer size, letterbox or pillarbox bars, the logical-to-pixel
// transforms and the pixel-to-logical conversion for input, and whether the
// frame is drawn at logical resolution into a render target and scaled up.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/App/MonitorInfo.h"

#include <cstdint>

namespace framework
{
struct ScreenSetup
{
    int32_t windowPosX = 0;
    int32_t windowPosY = 0;
    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
    uint32_t clientWidth = 0;
    uint32_t clientHeight = 0;
    bool windowed = false;
    // Logical to back-buffer pixels (identity when a render target is used).
    math::Matrix4 transform;
    float inverseScale[2] = {1.0f, 1.0f};
    float inverseOffset[2] = {0.0f, 0.0f};
    bool doesNotFit = false;
    bool useRenderTarget = false;
    uint32_t renderTargetWidth = 0;
    uint32_t renderTargetHeight = 0;
    // Logical to render-target pixels.
    math::Matrix4 renderTargetTransform;
    float renderTargetScale[2] = {1.0f, 1.0f};
    float renderTargetOffset[2] = {0.0f, 0.0f};

    // Pixel to logical: logical = scale x (offset + pixel).
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float visibleLogicalWidth = 0.0f;
    float visibleLogicalHeight = 0.0f;
    // Logical x of the left edge of the view.
    float viewLeft = 0.0f;
    bool barsNeeded = false;
    bool barsAtSides = false;
    // Top and bottom, or left and right. Pixels with a render target, else logical.
    math::Rect bars[2];
    float targetScaleX = 1.0f;
    float targetScaleY = 1.0f;
    float targetCenterX = 0.0f;
    float targetCenterY = 0.0f;
};

// The logical screen: the design area and the wide area centred on it.
struct LogicalScreen
{
    uint32_t designWidth = 1024;
    uint32_t designHeight = 768;
    uint32_t wideWidth = 1366;

    // The wide area in design coordinates: it starts left of the design area.
    math::Rect WideArea() const
    {
        const float left = (static_cast<float>(designWidth) - static_cast<float>(wideWidth)) * 0.5f;
        return {left, 0.0f, static_cast<float>(wideWidth), static_cast<float>(designHeight)};
    }
};

// Fills setup for the monitor. A windowed request gets a centred window of
// the wide size (plus frameWidth x frameHeight of decorations) when it fits the
// work area, else doesNotFit and the fullscreen result.
void ComputeScreenSetup(const app::MonitorInfo& monitor, const LogicalScreen& screen, bool windowed, ScreenSetup& setup,
                        uint32_t frameWidth = 0, uint32_t frameHeight = 0);
} // namespace framework
