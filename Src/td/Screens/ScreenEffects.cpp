/*
 * Owns the emitters it started in one vector; update and draw visit them in start order, and clear
 * releases them all at once.
 */
#include "td/Screens/ScreenEffects.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"

ScreenEffects::ScreenEffects() = default;
ScreenEffects::~ScreenEffects() = default;

bool ScreenEffects::start(std::string_view name, float x, float y)
{
    // A name the particle system cannot make returns false and stores nothing.
    auto emitter = render::ParticleSystem::Instance().CreateEmitter(base::ToWide(name));
    if (!emitter)
        return false;
    emitter->SetLoopMode(1);
    emitter->SetPosition(x, y);
    emitter->SetState(render::ParticleEmitter::Playing);
    mEmitters.push_back(std::move(emitter));
    return true;
}

void ScreenEffects::update(float dt)
{
    for (auto& emitter : mEmitters)
        QRIgnore(emitter->Update(dt));
}

void ScreenEffects::draw(render::Graphics& graphics)
{
    for (auto& emitter : mEmitters)
        graphics.DrawParticles(*emitter);
}

void ScreenEffects::clear()
{
    mEmitters.clear();
}
