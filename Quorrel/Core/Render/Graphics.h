// The drawing context of one frame (or one render target): target, colour,
// tint, blend mode, clip, shader and font. Every draw call returns a draw
// object that draws when it goes out of scope. Usually lives on the stack.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawImageParam.h"
#include "Quorrel/Core/Render/DrawParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"
#include "Quorrel/Core/Render/RenderState.h"
#include "Quorrel/Core/Render/RenderTypes.h"

#include <string_view>

namespace render
{
class FontBase;
class Image;
class ParticleEmitterBase;
class Render;
class RenderTarget;
class Shader;

class Graphics : public base::NoCopy
{
public:
    // Draws on the screen.
    explicit Graphics(Render& render);
    // Draws into a render target; outside a frame it records and plays a frame of its own.
    explicit Graphics(RenderTarget& target);
    ~Graphics();

    // When this Graphics began the frame: ends it and plays it.
    QRResultEnum Finish();

    QRResultEnum Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil);

    void SetColor(float r, float g, float b, float a);
    const math::Point4& GetColor() const { return mColor; }
    // 0 = texture colours, 1 = the colour with the texture's alpha (tint shader).
    void SetTint(float t);
    float GetTint() const { return mTint; }
    void SetBlendMode(BlendMode mode);
    BlendMode GetBlendMode() const { return mState.mBlendMode; }
    // Logical pixels; enables clipping.
    void SetClipRect(const math::Rect& rect);
    void ResetClip();
    // Textured and Tinted select the matching built-in shader.
    void SetShaderMode(ShaderMode mode);
    ShaderMode GetShaderMode() const { return mShaderMode; }
    // Mode Custom; null selects the built-in textured shader.
    void SetShader(Shader* shader);
    Shader* GetShader() const { return mShader; }
    void SetFont(FontBase* font);
    FontBase* GetFont() const { return mFont; }

    DrawUntransformedParam<DrawImageParam> DrawImage(const Image& image);
    // The text must outlive the draw object (a temporary argument does when the
    // draw object is not kept beyond the statement).
    DrawUntransformedParam<DrawTextParam> DrawText(std::u16string_view text);
    DrawUntransformedParam<DrawTextParam> DrawText(std::u16string_view text, const TextLayoutSettings& layout,
                                                   float* outWidth = nullptr, float* outHeight = nullptr,
                                                   math::BoundingBox* outBox = nullptr);
    DrawUntransformedParam<DrawParticlesParam> DrawParticles(ParticleEmitterBase& emitter);
    // A line in the current colour, untextured.
    DrawUntransformedParam<DrawCustomParam> DrawLine(math::Point2 a, math::Point2 b);
    // A filled rectangle in the current colour, untextured.
    DrawUntransformedParam<DrawCustomParam> FillRect(float x, float y, float width, float height);

    // The render target's projection, else the render's default one.
    const math::Matrix4& GetProjection() const;
    Render& GetRender() const { return mRender; }
    RenderTarget* GetTarget() const { return mTarget; }

private:
    friend class GraphicsFriend;

    void Bind(VertexBufferImpl* vertices, IndexBufferImpl* indices, ShaderImpl* program)
    {
        // A change of buffer or program must reach the render even when the
        // state record is the same one as last time.
        if (vertices != mState.mVertexBuffer || indices != mState.mIndexBuffer || program != mState.mProgram)
        {
            mState.mVertexBuffer = vertices;
            mState.mIndexBuffer = indices;
            mState.mProgram = program;
            mStateDirty = true;
        }
    }
    QRResultEnum Commit();

    Render& mRender;
    RenderTarget* mTarget = nullptr;
    Shader* mGeomShader = nullptr;
    Shader* mShader = nullptr;
    RenderState mState;
    bool mStateDirty = true;
    FontBase* mFont = nullptr;
    ShaderMode mShaderMode = ShaderMode::Textured;
    math::Point4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    float mTint = 0.0f;
    uint32_t mPackedColor = 0xFFFFFFFF;
    uint32_t mPackedTint = 0x000000FF;
    bool mFinish = false;
};

inline Render& GraphicsFriend::RenderOf(Graphics& g)
{
    return g.mRender;
}
inline RenderState& GraphicsFriend::StateOf(Graphics& g)
{
    return g.mState;
}
inline Shader* GraphicsFriend::ShaderOf(Graphics& g)
{
    return g.mShader;
}
inline Shader* GraphicsFriend::GeomShaderOf(Graphics& g)
{
    return g.mGeomShader;
}
inline uint32_t GraphicsFriend::PackedColorOf(const Graphics& g)
{
    return g.mPackedColor;
}
inline uint32_t GraphicsFriend::PackedTintOf(const Graphics& g)
{
    return g.mPackedTint;
}
inline const math::Point4& GraphicsFriend::ColorOf(const Graphics& g)
{
    return g.mColor;
}
inline void GraphicsFriend::Bind(Graphics& g, VertexBufferImpl* vertices, IndexBufferImpl* indices, ShaderImpl* program)
{
    g.Bind(vertices, indices, program);
}
inline QRResultEnum GraphicsFriend::Commit(Graphics& g)
{
    return g.Commit();
}
} // namespace render
