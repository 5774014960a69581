// A layer that draws a particle emitter through its world transform, always
// with alpha blending (an emitter's intense lists still add their light). The
// layer's colour and alpha multiply the particles' colours. It may own its
// emitter instance, which then lives and dies with the layer.
#pragma once

#include "Quorrel/Core/Base/MaybeOwned.h"
#include "Quorrel/Core/Render/ParticleEmitterBase.h"
#include "Quorrel/Core/UI/Layer.h"

#include <memory>

namespace layer
{
class ParticlesLayer : public Layer
{
public:
    ParticlesLayer();
    explicit ParticlesLayer(render::ParticleEmitterBase* emitter, bool owns = false);
    // Owns the instance (ParticleSystem::CreateEmitter hands one out).
    explicit ParticlesLayer(std::unique_ptr<render::ParticleEmitterBase> emitter)
        : ParticlesLayer(emitter.release(), true)
    {
    }
    ~ParticlesLayer() override;

    void SetEmitter(render::ParticleEmitterBase* emitter, bool owns = false);
    render::ParticleEmitterBase* GetEmitter() const { return mEmitter.Get(); }

    QRResultEnum Draw(render::Graphics& graphics) override;

private:
    base::MaybeOwned<render::ParticleEmitterBase> mEmitter;
};
} // namespace layer
