// An off-screen picture that a Graphics can draw into and that can then be
// drawn like any image. It owns its texture and its own projection.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Render/Image.h"

#include <memory>

namespace render
{
class RenderTarget : public Image
{
public:
    explicit RenderTarget(std::unique_ptr<Texture> texture);
    ~RenderTarget() override;

    math::Matrix4& GetProjection() { return mProjection; }
    const math::Matrix4& GetProjection() const { return mProjection; }
    // Render targets draw in their own pixels.
    float GetScaleX() const { return 1.0f; }
    float GetScaleY() const { return 1.0f; }
    float GetOffsetX() const { return 0.0f; }
    float GetOffsetY() const { return 0.0f; }

private:
    std::unique_ptr<Texture> mOwnedTexture;
    math::Matrix4 mProjection;
};
} // namespace render
