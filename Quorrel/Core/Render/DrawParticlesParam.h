// Payload of a particle draw: the emitter and optional outputs (particles
// drawn, bounding boxes before and after the draw object's transform). The
// emitter writes each particle list and submits it through SubmitList.
#pragma once

#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/BufferDoubleCache.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"

namespace render
{
class DrawParam;
class IndexBufferImpl;
class ParticleEmitterBase;
class Texture;
class VertexBufferImpl;
struct SVertex2D;

class DrawParticlesParam : public GraphicsFriend
{
public:
    DrawParticlesParam(Graphics& graphics, ParticleEmitterBase& emitter);

    QRResultEnum Draw(const DrawParam& transform);

    // For emitters: quads particles written at vertices (4 each) with their
    // 32-bit indices (6 each). Grows the boxes, transforms, submits with the
    // atlas texture and the Graphics' current blend mode.
    QRResultEnum SubmitList(SVertex2D* vertices, uint32_t quads, const BufferPlacement<VertexBufferImpl>& vertexPlace,
                            const BufferPlacement<IndexBufferImpl>& indexPlace, Texture* atlas);

    Graphics& GetGraphics() const { return *mGraphics; }
    ParticleEmitterBase& GetEmitter() const { return *mEmitter; }

    int* outCount = nullptr;
    math::BoundingBox* outBoxBefore = nullptr;
    math::BoundingBox* outBoxAfter = nullptr;

private:
    Graphics* mGraphics;
    ParticleEmitterBase* mEmitter;
    const DrawParam* mTransform = nullptr;
    int mCount = 0;
};
} // namespace render
