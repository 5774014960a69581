/*
 * Spreads a row of looping emitters over the line from (mX, mY) to the held unit. Each update
 * moves them to the unit's latest position, which follow supplies, and runs them faster. follow
 * with another id, unitGone or end clears the emitters, after which alive() is false.
 */
#include "td/View/TDBeamParticle.h"

#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "td/Sim/TDUnit.h"

#include <algorithm>
#include <cmath>

TDBeamParticle::TDBeamParticle(const std::u16string& effect, float x, float y, const TDUnit& unit)
    : mX(x), mY(y), mUnitX(unit.drawX), mUnitY(unit.drawY), mUnitId(unit.id)
{
    const float length = std::hypot(unit.drawX - x, unit.drawY - y);
    // A 95-pixel line gives 3 segments. A non-finite length falls back to 1, and the clamp lifts a
    // line under 30 pixels from 0 to 1.
    int count = std::isfinite(length) ? static_cast<int>(length / kSegment) : 1;
    count = std::clamp(count, 1, kMaxSegments);
    for (int i = 0; i < count; ++i)
    {
        auto e = render::ParticleSystem::Instance().CreateEmitter(effect);
        if (!e)
            break; // unknown effect: an empty beam ends at once
        e->SetLoopMode(1);
        e->SetState(render::ParticleEmitter::Playing);
        emitters.push_back(std::move(e));
    }
    place();
}

void TDBeamParticle::place()
{
    if (!mFollowing || emitters.empty())
        return;
    const float dx = mUnitX - mX;
    const float dy = mUnitY - mY;
    // atan2 gives radians, turned into degrees; a line running straight along +x gets direction
    // 90.
    const float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f + 90.0f;
    // The segments share the line evenly, each in the middle of its stretch.
    const float n = static_cast<float>(emitters.size());
    for (size_t i = 0; i < emitters.size(); ++i)
    {
        // With 3 segments, t is 1/6, 1/2 and 5/6 of the way to the unit.
        const float t = (static_cast<float>(i) + 0.5f) / n;
        emitters[i]->SetPosition(mX + dx * t, mY + dy * t, render::ParticleEmitter::MoveWithParticles);
        emitters[i]->SetDirection(angle);
    }
}

void TDBeamParticle::update(float dt)
{
    // Once ended, the emitters are already cleared, so nothing is left to place or run.
    if (!mFollowing)
        return;
    place();
    TDParticle::update(dt * kSpeedUp);
}

void TDBeamParticle::follow(const TDUnit* unit)
{
    // A unit with another id is not the one held, so the beam ends instead of jumping to it.
    if (!unit || unit->id != mUnitId)
    {
        end();
        return;
    }
    mUnitX = unit->drawX;
    mUnitY = unit->drawY;
}

void TDBeamParticle::unitGone(int32_t unitId)
{
    if (mFollowing && mUnitId == unitId)
        end();
}

void TDBeamParticle::end()
{
    mFollowing = false;
    // With the list empty, alive() reports false from now on.
    emitters.clear();
}
