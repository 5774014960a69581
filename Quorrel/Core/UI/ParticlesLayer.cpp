/*
 * Draws the layer's particle emitter, if one is set, under the layer's colour, world alpha and
 * tint. SetEmitter hands the pointer and its ownership flag to MaybeOwned, which backs GetEmitter
 * and the check at the top of Draw.
 */
#include "Quorrel/Core/UI/ParticlesLayer.h"

#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/ParticleEmitterBase.h"

namespace layer
{
ParticlesLayer::ParticlesLayer()
{
    mHasOwnBounds = true;
    mWorldBoundsValid = false;
}

ParticlesLayer::ParticlesLayer(render::ParticleEmitterBase* emitter, bool owns) : ParticlesLayer()
{
    SetEmitter(emitter, owns);
}

ParticlesLayer::~ParticlesLayer() = default;

void ParticlesLayer::SetEmitter(render::ParticleEmitterBase* emitter, bool owns)
{
    mEmitter.Reset(emitter, owns);
}

QRResultEnum ParticlesLayer::Draw(render::Graphics& graphics)
{
    // With no emitter, Draw returns before touching the Graphics, so it saves and restores no
    // state.
    if (!mEmitter)
        return QR_OK;
    // Passing true forces alpha blending even on an additive layer. The lambda receives the
    // world-transform param and draws the emitter through it, and DrawWithLayerState then restores
    // the Graphics' colour, tint, shader and blend.
    return DrawWithLayerState(graphics, true, [&](const render::DrawParam& transform) {
        render::DrawParticlesParam param(graphics, *mEmitter);
        return param.Draw(transform);
    });
}
} // namespace layer
