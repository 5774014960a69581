// The device state a draw needs, as a plain record: the Graphics keeps the one
// it wants, the Render keeps the one it last wrote into the command stream and
// the one requested by the last commit.
#pragma once

#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Render/RenderTypes.h"

namespace render
{
class Texture;
class ShaderImpl;
class VertexBufferImpl;
class IndexBufferImpl;

struct RenderState
{
    // Null for the back buffer.
    Texture* mTarget = nullptr;
    // Logical-to-physical mapping (1, 1 and 0, 0 for render targets).
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    ShaderImpl* mProgram = nullptr;
    VertexBufferImpl* mVertexBuffer = nullptr;
    // Null for non-indexed draws.
    IndexBufferImpl* mIndexBuffer = nullptr;
    BlendMode mBlendMode = BlendMode::Opaque;
    bool mClipEnabled = false;
    // Logical pixels.
    math::Rect mClipRect;
    bool mDepthTest = false;
    bool mDepthWrite = true;
};
} // namespace render
