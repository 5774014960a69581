// The drawing context of one frame (or one render target): target, colour,
// tint, blend mode, clip, shader and font. Every draw call returns a draw
// object that draws when it goes out of scope. Usually lives on the stack.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/DrawImageParam.h"
#include "Quorrel/Core/Render/DrawParam.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/QuadIndices.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/RenderTarget.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Render/Shader.h"
#include "Quorrel/Core/Render/RenderState.h"
#include "Quorrel/Core/Render/RenderTypes.h"

#include <concepts>
#include <string>
#include <string_view>

namespace render
{
// The draw objects other than the image's: include their headers where they are drawn.
class DrawCustomParam;
class DrawParticlesParam;
class DrawTextParam;
struct TextLayoutSettings;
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

    DrawUntransformedParam<DrawImageParam> DrawImage(const Image& image)
    {
        return DrawUntransformedParam<DrawImageParam>(DrawImageParam(*this, image));
    }
    // The text must outlive the draw object, which draws when it goes: pass a named
    // string. A std::u16string temporary is refused at compile time (kept in a
    // variable, the draw object would read it after it died).
    DrawUntransformedParam<DrawTextParam> DrawText(std::u16string_view text);
    template <class Text, class... Rest>
        requires std::same_as<Text, std::u16string>
    void DrawText(Text&& temporary, Rest&&... rest) = delete;
    DrawUntransformedParam<DrawTextParam> DrawText(std::u16string_view text, const TextLayoutSettings& layout,
                                                   float* outWidth = nullptr, float* outHeight = nullptr,
                                                   math::BoundingBox* outBox = nullptr);
    DrawUntransformedParam<DrawParticlesParam> DrawParticles(ParticleEmitterBase& emitter);
    // A line in the current colour, untextured.
    DrawUntransformedParam<DrawCustomParam> DrawLine(math::Point2 a, math::Point2 b);
    // A filled rectangle in the current colour, untextured.
    DrawUntransformedParam<DrawCustomParam> FillRect(float x, float y, float width, float height);

    // The render target's projection, else the render's default one.
    const math::Matrix4& GetProjection() const
    {
        return mTarget ? mTarget->GetProjection() : mRender.GetProjection();
    }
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
    QRResultEnum Commit()
    {
        const QRResultEnum r = mRender.CommitState(mState, mStateDirty);
        mStateDirty = false;
        return r;
    }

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

// The image draw is the hot path of every frame: defined here so that it
// inlines into the caller together with its draw object.
inline DrawImageParam::DrawImageParam(Graphics& graphics, const Image& image) : mGraphics(&graphics), mImage(&image)
{
    srcRect = {0.0f, 0.0f, static_cast<float>(image.GetWidth()), static_cast<float>(image.GetHeight())};
}

inline QRResultEnum DrawImageParam::Draw(const DrawParam& transform)
{
    // The draw object's kind and offset are read before any call the compiler
    // cannot see into: it then knows them, drops the general-transform branch
    // and keeps the draw object out of memory altogether.
    const DrawParam::Kind kind = transform.GetKind();
    const float dx = transform.GetOffsetX();
    const float dy = transform.GetOffsetY();
    Graphics& g = *mGraphics;
    Render& render = RenderOf(g);
    Render::VertexCache2D* vertexCache = render.GetVertexCache2D();
    Render::IndexCache16* indexCache = render.GetIndexCache16();
    Shader* shader = ShaderOf(g);
    if (!vertexCache || !indexCache || !shader)
        return QR_ERROR;

    const Image& image = *mImage;
    const float w = srcRect.width;
    const float h = srcRect.height;
    const float ox = alignX == 1 ? -w : (alignX == 2 ? -w * 0.5f : 0.0f);
    const float oy = alignY == 1 ? -h : (alignY == 2 ? -h * 0.5f : 0.0f);

    const float pw = static_cast<float>(image.GetWidth());
    const float ph = static_cast<float>(image.GetHeight());
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    // The whole picture (the usual case) needs no division.
    if (srcRect.x != 0.0f || w != pw)
    {
        u0 = pw > 0.0f ? srcRect.x / pw : 0.0f;
        u1 = pw > 0.0f ? (srcRect.x + w) / pw : 0.0f;
    }
    if (srcRect.y != 0.0f || h != ph)
    {
        v0 = ph > 0.0f ? srcRect.y / ph : 0.0f;
        v1 = ph > 0.0f ? (srcRect.y + h) / ph : 0.0f;
    }
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    // An atlas region keeps coordinates in its own 0..1 space; map them into the
    // region of the shared texture.
    if (image.IsAtlas())
    {
        u0 = u0 * image.GetAtlasUScale() + image.GetAtlasUOffset();
        u1 = u1 * image.GetAtlasUScale() + image.GetAtlasUOffset();
        v0 = v0 * image.GetAtlasVScale() + image.GetAtlasVOffset();
        v1 = v1 * image.GetAtlasVScale() + image.GetAtlasVOffset();
    }

    // The buffers are taken only now: the picture's fields above are then read
    // before any call the compiler cannot see into, so that for the usual whole,
    // unflipped picture the coordinates fold into constants.
    SVertex2D* v = nullptr;
    Render::VertexCache2D::Placement vertexPlace;
    if (vertexCache->Allocate(4, v, vertexPlace) != QR_OK)
        return QR_ERROR;
    uint16_t* idx = nullptr;
    Render::IndexCache16::Placement indexPlace;
    if (indexCache->Allocate(6, idx, indexPlace) != QR_OK)
        return QR_ERROR;

    // The draw is queued first and the quad written last: the queued draw does
    // not read the vertices, and nothing read afterwards can alias them.
    Bind(g, vertexPlace.buffer, indexPlace.buffer, shader->GetProgram());
    if (QRResultEnum r = Commit(g); r != QR_OK)
        return r;
    shader->SetTexture(image.GetTexture());
    shader->SetProjection(&g.GetProjection());
    const QRResultEnum submitted =
        render.SubmitIndexedDraw(PrimitiveType::TriangleList, indexPlace.first, 2, vertexPlace.first, 4);

    const uint32_t diff = PackedColorOf(g);
    const uint32_t spec = PackedTintOf(g);
    WriteQuadIndices(idx, vertexPlace.first);

    if (kind == DrawParam::Kind::Transform2D)
    {
        v[0] = {ox, oy, 0.0f, 1.0f, diff, spec, u0, v0};
        v[1] = {ox + w, oy, 0.0f, 1.0f, diff, spec, u1, v0};
        v[2] = {ox + w, oy + h, 0.0f, 1.0f, diff, spec, u1, v1};
        v[3] = {ox, oy + h, 0.0f, 1.0f, diff, spec, u0, v1};
        transform.TransformVertices(v, SVertex2D::Format(), 4);
        FinishVertices(v, 4);
    }
    else
    {
        // A translation (0, 0 for untransformed draws) and the half-pixel shift go
        // straight into the corners, in the same order of operations.
        const float xl = (ox + dx) - 0.5f;
        const float xr = ((ox + w) + dx) - 0.5f;
        const float yt = (oy + dy) - 0.5f;
        const float yb = ((oy + h) + dy) - 0.5f;
        v[0] = {xl, yt, 0.0f, 1.0f, diff, spec, u0, v0};
        v[1] = {xr, yt, 0.0f, 1.0f, diff, spec, u1, v0};
        v[2] = {xr, yb, 0.0f, 1.0f, diff, spec, u1, v1};
        v[3] = {xl, yb, 0.0f, 1.0f, diff, spec, u0, v1};
    }
    return submitted;
}
} // namespace render
