/*
 * Carries the drawing state of one screen or render-target pass and turns draw calls into draw
 * objects. Setters change colour, tint, blend mode, clip, shader or font and mark the state dirty,
 * so the next commit hands it to the render again. Lines and filled rectangles are built here from
 * the render's shared geometry caches. A Graphics on a render target may open its own frame, which
 * Finish closes and plays.
 */
#include "Quorrel/Core/Render/Graphics.h"

#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/QuadIndices.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/RenderTarget.h"
#include "Quorrel/Core/Render/SVertexGeom.h"
#include "Quorrel/Core/Render/Shader.h"
#include "Quorrel/Core/Render/ShaderTextured.h"
#include "Quorrel/Core/Render/Texture.h"

namespace render
{
Graphics::Graphics(Render& render) : mRender(render)
{
    // The screen pass starts with alpha blending, no target texture and the render's virtual scale
    // and offset.
    mGeomShader = render.GetGeomShader();
    mShader = render.GetTexturedShader();
    mState.mBlendMode = BlendMode::Alpha;
    mState.mTarget = nullptr;
    mState.mScaleX = render.GetVirtualScaleX();
    mState.mScaleY = render.GetVirtualScaleY();
    mState.mOffsetX = render.GetVirtualOffsetX();
    mState.mOffsetY = render.GetVirtualOffsetY();
}

Graphics::Graphics(RenderTarget& target) : mRender(target.GetTexture()->GetRender()), mTarget(&target)
{
    mGeomShader = mRender.GetGeomShader();
    mShader = mRender.GetTexturedShader();
    mState.mBlendMode = BlendMode::Alpha;
    mState.mTarget = target.GetTexture();
    mState.mScaleX = target.GetScaleX();
    mState.mScaleY = target.GetScaleY();
    mState.mOffsetX = target.GetOffsetX();
    mState.mOffsetY = target.GetOffsetY();
    // Inside a running frame the draws join it; otherwise this object opens a frame and takes on
    // ending it only when BeginFrame succeeds.
    if (!mRender.IsInFrame() && mRender.BeginFrame() == QR_OK)
        mFinish = true;
}

Graphics::~Graphics()
{
    QRIgnore(Finish()); // call Finish first to see its result
}

QRResultEnum Graphics::Finish()
{
    if (!mFinish)
        return QR_OK;
    // Cleared before ending, so a second call, or the destructor after an explicit call, does
    // nothing and returns QR_OK.
    mFinish = false;
    QRResultEnum result = mRender.EndFrame();
    // The commands are played even when EndFrame failed; an EndFrame error is returned ahead of
    // the play result.
    const QRResultEnum played = mRender.ExecuteCommands();
    return result != QR_OK ? result : played;
}

QRResultEnum Graphics::Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil)
{
    return mRender.RecordClear(mState, flags, r, g, b, a, depth, stencil);
}

void Graphics::SetColor(float r, float g, float b, float a)
{
    mColor = {r, g, b, a};
    // The packed form is what the vertex writers read, so it is packed once per change rather than
    // per draw.
    mPackedColor = PackColor(r, g, b, a);
    mStateDirty = true;
}

void Graphics::SetTint(float t)
{
    mTint = t;
    mPackedTint = PackTint(t);
    mStateDirty = true;
}

void Graphics::SetBlendMode(BlendMode mode)
{
    mState.mBlendMode = mode;
    mStateDirty = true;
}

void Graphics::SetClipRect(const math::Rect& rect)
{
    mState.mClipEnabled = true;
    mState.mClipRect = rect;
    mStateDirty = true;
}

void Graphics::ResetClip()
{
    mState.mClipEnabled = false;
    mStateDirty = true;
}

void Graphics::SetShaderMode(ShaderMode mode)
{
    // Choosing the current mode again leaves the state clean.
    if (mode == mShaderMode)
        return;
    mShaderMode = mode;
    // Mode Custom through this setter keeps whatever shader is set; only SetShader supplies one.
    if (mode == ShaderMode::Textured)
        mShader = mRender.GetTexturedShader();
    else if (mode == ShaderMode::Tinted)
        mShader = mRender.GetTintShader();
    mStateDirty = true;
}

void Graphics::SetShader(Shader* shader)
{
    mShaderMode = ShaderMode::Custom;
    mShader = shader ? shader : mRender.GetTexturedShader();
    mStateDirty = true;
}

void Graphics::SetFont(FontBase* font)
{
    mFont = font;
    mStateDirty = true;
}

DrawUntransformedParam<DrawTextParam> Graphics::DrawText(std::u16string_view text)
{
    // The draw object holds the view and the current font and draws when it is destroyed.
    return DrawUntransformedParam<DrawTextParam>(DrawTextParam(*this, text, mFont));
}

DrawUntransformedParam<DrawTextParam> Graphics::DrawText(std::u16string_view text, const TextLayoutSettings& layout,
                                                         float* outWidth, float* outHeight, math::BoundingBox* outBox)
{
    DrawTextParam p(*this, text, mFont);
    p.layout = layout;
    p.outWidth = outWidth;
    p.outHeight = outHeight;
    p.outBox = outBox;
    return DrawUntransformedParam<DrawTextParam>(std::move(p));
}

DrawUntransformedParam<DrawParticlesParam> Graphics::DrawParticles(ParticleEmitterBase& emitter)
{
    return DrawUntransformedParam<DrawParticlesParam>(DrawParticlesParam(*this, emitter));
}

DrawUntransformedParam<DrawCustomParam> Graphics::DrawLine(math::Point2 a, math::Point2 b)
{
    DrawCustomParam p(*this);
    Render::VertexCacheGeom* cache = mRender.GetVertexCacheGeom();
    SVertexGeom* v = nullptr;
    Render::VertexCacheGeom::Placement where;
    // Without a cache or room in it, the draw object is returned as constructed, without the
    // line's vertices or shader.
    if (cache && cache->Allocate(2, v, where) == QR_OK)
    {
        // Both ends sit at z 0 in the packed current colour; two vertices make one segment of a
        // line list.
        v[0] = {a.x, a.y, 0.0f, mPackedColor};
        v[1] = {b.x, b.y, 0.0f, mPackedColor};
        p.type = PrimitiveType::LineList;
        p.vertices = v;
        p.format = &SVertexGeom::Format();
        p.vertexBuffer = where.buffer;
        p.firstVertex = where.first;
        p.vertexCount = 2;
        p.shader = mGeomShader;
    }
    return DrawUntransformedParam<DrawCustomParam>(std::move(p));
}

DrawUntransformedParam<DrawCustomParam> Graphics::FillRect(float x, float y, float width, float height)
{
    DrawCustomParam p(*this);
    Render::VertexCacheGeom* cache = mRender.GetVertexCacheGeom();
    Render::IndexCache32* indexCache = mRender.GetIndexCache32();
    SVertexGeom* v = nullptr;
    uint32_t* idx = nullptr;
    Render::VertexCacheGeom::Placement where;
    Render::IndexCache32::Placement indexWhere;
    // The index cache is asked only after the vertices are placed, by short-circuit order.
    if (cache && indexCache && cache->Allocate(4, v, where) == QR_OK &&
        indexCache->Allocate(6, idx, indexWhere) == QR_OK)
    {
        // Corners run top-left, top-right, bottom-right, bottom-left: FillRect(10, 20, 30, 40)
        // gives (10, 20), (40, 20), (40, 60), (10, 60).
        v[0] = {x, y, 0.0f, mPackedColor};
        v[1] = {x + width, y, 0.0f, mPackedColor};
        v[2] = {x + width, y + height, 0.0f, mPackedColor};
        v[3] = {x, y + height, 0.0f, mPackedColor};
        // Indices are written from the quad's first vertex in the shared buffer, so they address
        // these four corners where they lie.
        WriteQuadIndices(idx, where.first);
        p.type = PrimitiveType::TriangleList;
        p.vertices = v;
        p.format = &SVertexGeom::Format();
        p.vertexBuffer = where.buffer;
        p.firstVertex = where.first;
        p.vertexCount = 4;
        p.indexBuffer = indexWhere.buffer;
        p.firstIndex = indexWhere.first;
        p.indexCount = 6;
        p.shader = mGeomShader;
    }
    return DrawUntransformedParam<DrawCustomParam>(std::move(p));
}
} // namespace render
