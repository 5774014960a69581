/*
 * Passes each call on to every emitter of the list in turn, and reads the effect's life from the
 * emitters' states.
 */
#include "td/View/TDParticle.h"

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"

TDParticle::~TDParticle() = default;

void TDParticle::update(float dt)
{
    for (auto& e : emitters)
        e->Update(dt);
}

void TDParticle::draw(render::Graphics& graphics)
{
    for (auto& e : emitters)
        graphics.DrawParticles(*e);
}

bool TDParticle::alive() const
{
    // An effect whose emitters failed to load, or a cleared beam, counts as dead.
    if (emitters.empty())
        return false;
    for (const auto& e : emitters)
        if (e->GetState() == render::ParticleEmitter::Stopped)
            return false;
    return true;
}

void TDParticle::moveTo(float x, float y)
{
    for (auto& e : emitters)
        e->SetPosition(x, y);
}

void TDParticle::finish()
{
    // Finishing emitters keep alive() true until one of them reports Stopped.
    for (auto& e : emitters)
        e->SetState(render::ParticleEmitter::Finishing);
}
