// What Graphics::DrawParticles needs from a particle emitter: an operation
// that writes its particle quads through the payload. The particle system
// implements it.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

namespace render
{
class DrawParam;
class DrawParticlesParam;
class Graphics;

class ParticleEmitterBase
{
public:
    virtual ~ParticleEmitterBase() = default;

    // Writes the quads of every particle list into the SVertex2D and 32-bit index
    // caches, passes each list through DrawParticlesParam::SubmitList and fills
    // the payload's outputs.
    virtual QRResultEnum DrawParticles(Graphics& graphics, DrawParticlesParam& payload,
                                       const DrawParam& transform) = 0;
};
} // namespace render
