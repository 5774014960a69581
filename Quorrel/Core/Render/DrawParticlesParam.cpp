/*
 * Drives one particle draw. Draw clears the optional outputs, keeps the transform only while the
 * emitter's DrawParticles runs, and copies the quad tally to outCount afterwards. The emitter
 * calls SubmitList once per filled list. Each call widens the before-box from the raw positions,
 * applies the kept transform, widens the after-box, then binds the buffers and issues one indexed
 * triangle-list draw through the GraphicsFriend accessors. A SubmitList made outside Draw leaves
 * the vertices untransformed.
 */
#include "Quorrel/Core/Render/DrawParticlesParam.h"

#include "Quorrel/Core/Render/DrawParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/ParticleEmitterBase.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Render/Shader.h"

namespace render
{
DrawParticlesParam::DrawParticlesParam(Graphics& graphics, ParticleEmitterBase& emitter)
    : mGraphics(&graphics), mEmitter(&emitter)
{
}

QRResultEnum DrawParticlesParam::Draw(const DrawParam& transform)
{
    // Held only for this call and cleared at once afterwards, so a later stray SubmitList cannot
    // use a dangling transform.
    mTransform = &transform;
    mCount = 0;
    if (outBoxBefore)
        outBoxBefore->Reset();
    if (outBoxAfter)
        outBoxAfter->Reset();
    const QRResultEnum result = mEmitter->DrawParticles(*mGraphics, *this, transform);
    mTransform = nullptr;
    if (outCount)
        *outCount = mCount;
    return result;
}

QRResultEnum DrawParticlesParam::SubmitList(SVertex2D* vertices, uint32_t quads,
                                            const BufferPlacement<VertexBufferImpl>& vertexPlace,
                                            const BufferPlacement<IndexBufferImpl>& indexPlace, Texture* atlas)
{
    Graphics& g = *mGraphics;
    Shader* shader = ShaderOf(g);
    if (!shader)
        return QR_ERROR;
    if (quads == 0)
        return QR_OK;
    // Four vertices per quad: for example 10 quads give 40 vertices, drawn as 20 triangles from 60
    // indices.
    const uint32_t count = quads * 4;
    // The before-box must be grown first, because TransformVertices rewrites the same array in
    // place.
    if (outBoxBefore)
        for (uint32_t i = 0; i < count; ++i)
            outBoxBefore->Grow(vertices[i].x, vertices[i].y);
    if (mTransform)
        mTransform->TransformVertices(vertices, SVertex2D::Format(), count);
    if (outBoxAfter)
        for (uint32_t i = 0; i < count; ++i)
            outBoxAfter->Grow(vertices[i].x, vertices[i].y);
    FinishVertices(vertices, count);
    // The tally counts quads (one per particle), summed over every list of this Draw.
    mCount += static_cast<int>(quads);
    Bind(g, vertexPlace.buffer, indexPlace.buffer, shader->GetProgram());
    if (QRResultEnum r = Commit(g); r != QR_OK)
        return r;
    shader->SetTexture(atlas);
    shader->SetProjection(&g.GetProjection());
    return RenderOf(g).SubmitIndexedDraw(PrimitiveType::TriangleList, indexPlace.first, 2 * quads, vertexPlace.first,
                                         count);
}
} // namespace render
