// A layer that draws a particle emitter through its world transform, always
// with alpha blending.
#pragma once

#include "Quorrel/Core/Base/MaybeOwned.h"
#include "Quorrel/Core/UI/Layer.h"

namespace render
{
class ParticleEmitterBase;
}

namespace layer
{
class ParticlesLayer : public Layer
{
public:
    ParticlesLayer();
    explicit ParticlesLayer(render::ParticleEmitterBase* emitter, bool owns = false);
    ~ParticlesLayer() override;

    void SetEmitter(render::ParticleEmitterBase* emitter, bool owns = false);
    render::ParticleEmitterBase* GetEmitter() const { return mEmitter.Get(); }

    QRResultEnum Draw(render::Graphics& graphics) override;

private:
    base::MaybeOwned<render::ParticleEmitterBase> mEmitter;
};
} // namespace layer
